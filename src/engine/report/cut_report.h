// The report: a header block describing the job and one monospaced line per cut, written from a
// computed schedule.
#pragma once

#include "cut_schedule.h"
#include "input_fields.h"
#include "report_columns.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {

// Where the report's lines go: standard output, a text, or a test's list.
class CutReportSink {
public:
    virtual ~CutReportSink() = default;
    virtual void AppendLine(std::string_view line) = 0;
};

// Writes the report of `schedule`: nothing when it holds no table; otherwise the title, the
// job's parameters, the legend, the column header and one line per row computed, whether or not
// the schedule was complete.
void WriteCutReport(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                    CutReportSink& sink);

// How many lines come before the first row's: row N of the schedule is the report's line
// (that count + N). 0 when the schedule holds no table.
std::size_t ReportHeaderLineCount(const CutSchedule& schedule, const ShownColumns& columns);

// The line before the second half's first row begins so: the run sheet marks it with a band.
inline constexpr std::string_view SecondHalfLineStart = "Second half: ";

// Where the second half's rows begin: the index of its first row. Nothing without a second half.
std::optional<std::size_t> SecondHalfStart(const CutSchedule& schedule);

// The rows before which the report has a line of its own, naming the stretch they begin and its
// tool: every stretch's first, but the facing tool's that opens the table. In order.
std::vector<std::size_t> StretchLineRows(const CutSchedule& schedule);

// A roughing pass's row ends so.
inline constexpr std::string_view RoughingMark = "  roughing";

// The report's line of row `row`, given the header's line count.
std::size_t ReportLineOfRow(const CutSchedule& schedule, std::size_t headerLines, std::size_t row);

// Runs two tasks and returns once both are done, perhaps side by side on two threads: the
// engine keeps no thread of its own, the caller lends them.
using RunTogether = std::function<void(const std::function<void()>&, const std::function<void()>&)>;

// From this many rows on a second thread saves more than it costs.
inline constexpr std::size_t RowsWorthTwoThreads = 4096;

// The same report as one text, its lines separated by "\n" (none after the last). Given a way to
// run two tasks together, a large table's rows are written in two halves side by side.
std::string CutReportText(const CutSchedule& schedule, const ShownColumns& columns,
                          char decimalSeparator, const RunTogether& together = {});

// The line that says why an error ended the table (the rows before it are the table): the
// fault's message with its full stop, the square root's as it is. Nothing for a table that ended
// as it should, or is none.
std::optional<std::string> ErrorLine(const CutSchedule& schedule);

// Reads the texts, computes the schedule and writes its report into `sink`: what the window and
// globturn-table do at every rebuild. Gives the schedule, whose End says how it ended.
CutSchedule BuildCutTable(const CutInputs& inputs, const ShownColumns& columns,
                          char decimalSeparator, CutReportSink& sink);

} // namespace globturn
