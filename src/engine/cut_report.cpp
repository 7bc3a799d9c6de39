// The report driver: header block, legend, column header, then one line per row. The columns
// come from their table; the shown cells are gathered once, so a row is one short loop.
#include "cut_report.h"

#include "number_text.h"

#include <vector>

namespace globturn {
namespace {

constexpr int CutNumberWidth = 3;
constexpr int ParameterPrecision = 15;
constexpr int ParameterDigits = 4;

// The member pointer, places and width are copied out of the column table once, so writing a row
// consults neither that table nor the shown flags.
struct ShownCell {
    double CutRow::*value;
    int places;
    int width;
};

// The header names and the row values both come from this one list, which keeps them in the same
// order. The pointers refer to the cells behind ReportColumns() and own nothing. An index must
// mean the same column to the table and to IsShown.
std::vector<const ColumnCell*> ShownCellsOf(const ShownColumns& columns) {
    std::vector<const ColumnCell*> cells;
    const std::span<const ReportColumn> all = ReportColumns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!columns.IsShown(i)) {
            continue;
        }
        for (const ColumnCell& cell : all[i].Cells) {
            if (!cell.Name.empty()) {
                cells.push_back(&cell);
            }
        }
    }
    return cells;
}

// Tries the target as a decimal, then as an integer, and takes what is left as a flag, given as 1
// or 0. A target of another type makes std::get throw std::bad_variant_access.
double HeaderValue(const InputField& field, const CutJob& job) {
    if (const auto* decimal = std::get_if<double CutJob::*>(&field.Target)) {
        return job.**decimal;
    }
    if (const auto* integer = std::get_if<std::int32_t CutJob::*>(&field.Target)) {
        return job.**integer;
    }
    return job.*std::get<bool CutJob::*>(field.Target) ? 1 : 0;
}

void AppendHeaderBlock(const CutJob& job, const ShownColumns& columns,
                       const std::vector<const ColumnCell*>& cells, char separator,
                       CutReportSink& sink) {
    sink.AppendLine("Incremental Sphere Turning Data");
    std::string line;
    for (const InputField& field : InputFields()) {
        if (field.HeaderPrefix.empty()) {
            continue;
        }
        line.assign(field.HeaderPrefix);
        AppendFloatToStrF(line, HeaderValue(field, job), FloatFormat::General, ParameterPrecision,
                          ParameterDigits, separator);
        sink.AppendLine(line);
    }
    sink.AppendLine("");
    sink.AppendLine("N = cut number");
    const std::span<const ReportColumn> all = ReportColumns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!columns.IsShown(i)) {
            continue;
        }
        for (const std::string_view legend : all[i].Legend) {
            if (!legend.empty()) {
                sink.AppendLine(legend);
            }
        }
    }
    sink.AppendLine("");
    sink.AppendLine("");
    // Three characters, matching CutNumberWidth, so the names that follow stand over the padded
    // values of the rows.
    line = "  N";
    for (const ColumnCell* cell : cells) {
        // Right-aligns the name in its cell. A name must not be longer than CellWidth: the
        // subtraction is unsigned and would wrap to a huge count.
        line.append(static_cast<std::size_t>(CellWidth) - cell->Name.size(), ' ');
        line += cell->Name;
    }
    sink.AppendLine(line);
}

class CountingSink : public CutReportSink {
public:
    std::size_t lines = 0;
    void AppendLine(std::string_view) override { ++lines; }
};

class TextSink : public CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view line) override {
        // The break goes before each line but the first, so the text has no trailing one. A flag
        // is used because an empty first line would leave the text empty: "" then "a" must give a
        // break and "a".
        if (!first_) {
            text += '\n';
        }
        text += line;
        first_ = false;
    }

private:
    bool first_ = true;
};

} // namespace

void WriteCutReport(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                    CutReportSink& sink) {
    // Only this ending leaves the sink untouched. A schedule that ended in a fault still gets its
    // header and the rows computed before it.
    if (schedule.End == ScheduleEnd::NoTable) {
        return;
    }
    const std::vector<const ColumnCell*> cells = ShownCellsOf(columns);
    AppendHeaderBlock(schedule.Job, columns, cells, decimalSeparator, sink);

    std::vector<ShownCell> rowCells;
    rowCells.reserve(cells.size());
    for (const ColumnCell* cell : cells) {
        rowCells.push_back({cell->Value, cell->Places, CellWidth});
    }
    std::string line;
    for (const CutRow& row : schedule.Rows) {
        line.clear();
        AppendPadInteger(line, CutNumberWidth, row.N);
        for (const ShownCell& cell : rowCells) {
            AppendPadDecimal(line, cell.width, FloatFormat::Fixed, CellPrecision, cell.places,
                             row.*cell.value, decimalSeparator);
        }
        sink.AppendLine(line);
    }
}

std::size_t ReportHeaderLineCount(const CutSchedule& schedule, const ShownColumns& columns) {
    // The header written for the same job without its rows, so the count cannot drift from it.
    CutSchedule header;
    header.Job = schedule.Job;
    // The ending is carried over because a schedule without a table writes no header and must
    // count 0 lines.
    header.End = schedule.End;
    CountingSink sink;
    WriteCutReport(header, columns, DefaultDecimalSeparator, sink);
    return sink.lines;
}

std::string CutReportText(const CutSchedule& schedule, const ShownColumns& columns,
                          char decimalSeparator) {
    TextSink sink;
    WriteCutReport(schedule, columns, decimalSeparator, sink);
    // The text is a member of the local sink, not a local itself, so without the move it would be
    // copied.
    return std::move(sink.text);
}

CutSchedule BuildCutTable(const CutInputs& inputs, const ShownColumns& columns,
                          char decimalSeparator, CutReportSink& sink) {
    // The whole schedule is computed before the first line is written.
    CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, decimalSeparator));
    WriteCutReport(schedule, columns, decimalSeparator, sink);
    return schedule;
}

} // namespace globturn
