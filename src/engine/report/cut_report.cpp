// The report driver: header block, legend, column header, then one line per row. The columns
// come from their table; the shown cells are gathered once, so a row is one short loop.
#include "cut_report.h"

#include "error_text.h"
#include "fixed_cell.h"
#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace globturn {
namespace {

constexpr int CutNumberWidth = 3;
constexpr int ParameterPrecision = 15;
constexpr int ParameterDigits = 4;

// A cell of the table as this report writes it: its decimals and width settled.
struct ShownCell {
    std::string_view name;
    double CutRow::*value;
    int places;
    int width;
};

std::vector<ShownCell> ShownCellsOf(const ShownColumns& columns, const CutJob& job) {
    std::vector<ShownCell> cells;
    const std::span<const ReportColumn> all = ReportColumns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!columns.IsShown(i)) {
            continue;
        }
        for (const ColumnCell& cell : all[i].Cells) {
            if (cell.Name.empty()) {
                continue;
            }
            const int places = CellPlaces(cell, job.LengthPlaces);
            const int width = cell.Places == LengthPlaces ? LengthCellDigits + places : CellWidth;
            cells.push_back({cell.Name, cell.Value, places, width});
        }
    }
    return cells;
}

double HeaderValue(const InputField& field, const CutJob& job) {
    if (const auto* decimal = std::get_if<double CutJob::*>(&field.Target)) {
        return job.**decimal;
    }
    if (const auto* integer = std::get_if<std::int32_t CutJob::*>(&field.Target)) {
        return job.**integer;
    }
    return job.*std::get<bool CutJob::*>(field.Target) ? 1 : 0;
}

// A length typed as a fraction keeps its text in the header: 1/64 says more than 0.015625.
const std::string* FractionTextOf(const InputField& field, const CutJob& job) {
    const auto* length = std::get_if<double CutJob::*>(&field.Target);
    for (const FractionText& typed : job.FractionTexts) {
        if (length != nullptr && typed.Length == *length) {
            return &typed.Text;
        }
    }
    return nullptr;
}

void AppendHeaderBlock(const CutJob& job, const ShownColumns& columns,
                       const std::vector<ShownCell>& cells, char separator, CutReportSink& sink) {
    sink.AppendLine("Incremental Sphere Turning Data");
    std::string line;
    for (const InputField& field : InputFields()) {
        if (!HeaderShows(field, job)) {
            continue;
        }
        line.assign(field.HeaderPrefix);
        if (field.Kind == InputKind::Flag) {
            sink.AppendLine(line);
            continue;
        }
        if (field.Kind == InputKind::Choice) {
            line += field.Choices[ChosenIndex(field, job)].InHeader();
            sink.AppendLine(line);
            continue;
        }
        if (const std::string* typed = FractionTextOf(field, job)) {
            line += *typed;
        } else {
            AppendFloatToStrF(line, HeaderValue(field, job), FloatFormat::General,
                              ParameterPrecision, ParameterDigits, separator);
        }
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
    line = "  N";
    for (const ShownCell& cell : cells) {
        line.append(static_cast<std::size_t>(cell.width) - cell.name.size(), ' ');
        line += cell.name;
    }
    sink.AppendLine(line);
}

// "Largest leftover = 0.050 at cut 1": the largest value as its cells write it, and the first
// cut that shows it. Rounding never reverses an order, so the largest value writes the largest
// text; only the rows within a last place or so of it can write the same. A band that no cut
// closed and that stands higher than any step is the largest leftover: "after cut K", the last
// cut before it.
void AppendLargestLine(const std::vector<CutRow>& rows, const ReportColumn& column, int places,
                       const std::optional<UncutBand>& band, char separator, CutReportSink& sink) {
    const ColumnCell& cell = column.Cells[0];
    double largest = rows.front().*cell.Value;
    for (const CutRow& row : rows) {
        largest = std::max(largest, row.*cell.Value);
    }
    sink.AppendLine("");
    if (band && cell.Value == &CutRow::LH && band->Leftover > largest) {
        sink.AppendLine(
            std::string(column.LargestLine) + " = " +
            FloatToStrF(band->Leftover, FloatFormat::Fixed, CellPrecision, places, separator) +
            " after cut " + std::to_string(band->AfterCut));
        return;
    }
    const std::string text =
        FloatToStrF(largest, FloatFormat::Fixed, CellPrecision, places, separator);
    const double lastPlace = std::pow(10.0, -places);
    std::int32_t at = 0;
    for (const CutRow& row : rows) {
        const double value = row.*cell.Value;
        if (largest - value < 2 * lastPlace &&
            FloatToStrF(value, FloatFormat::Fixed, CellPrecision, places, separator) == text) {
            at = row.N;
            break;
        }
    }
    sink.AppendLine(std::string(column.LargestLine) + " = " + text + " at cut " +
                    std::to_string(at));
}

// After the rows of a complete table of at least two cuts, a line for each shown column that
// names its largest value.
void AppendLargestLines(const CutSchedule& schedule, const ShownColumns& columns, char separator,
                        CutReportSink& sink) {
    if (schedule.Rows.size() < 2) {
        return;
    }
    const std::span<const ReportColumn> all = ReportColumns();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (columns.IsShown(i) && !all[i].LargestLine.empty()) {
            const int places = CellPlaces(all[i].Cells[0], schedule.Job.LengthPlaces);
            AppendLargestLine(schedule.Rows, all[i], places, schedule.Band, separator, sink);
        }
    }
}

// A line below the table that puts a number of the job into words: "<before><value><after>".
void AppendJobLine(std::string_view before, double value, std::string_view after, char separator,
                   CutReportSink& sink) {
    std::string line(before);
    AppendFloatToStrF(line, value, FloatFormat::General, ParameterPrecision, ParameterDigits,
                      separator);
    line += after;
    sink.AppendLine("");
    sink.AppendLine(line);
}

// What the second half's last cuts leave that the rows do not say: a rounded corner cannot cut
// the inside corner where the neck meets the ball, so it leaves a fillet of its own radius
// there; the cut that parts the work off says what it is.
void AppendNeckLines(const CutSchedule& schedule, char separator, CutReportSink& sink) {
    const CutJob& job = schedule.Job;
    if (schedule.Rows.empty() || schedule.Rows.back().Half != CutHalf::Second) {
        return;
    }
    if (job.CornerRadius > 0) {
        AppendJobLine("The neck meets the ball in a radius of ", job.CornerRadius,
                      ", the tool's corner.", separator, sink);
    }
    if (job.NeckLength > 0) {
        AppendJobLine("The last cut parts the work off at the neck's far end, ", job.NeckLength,
                      " from where the neck meets the ball.", separator, sink);
    }
}

// Before the second half's first row: the tool changes, and its readings are for another edge.
void AppendSecondHalfLine(const CutJob& job, char separator, CutReportSink& sink) {
    std::string line(SecondHalfLineStart);
    line += "the parting tool, ";
    AppendFloatToStrF(line, job.ToolWidth, FloatFormat::General, ParameterPrecision,
                      ParameterDigits, separator);
    line += " wide; XF reads its chuck-side edge";
    sink.AppendLine(line);
}

// Writes the rows. Nearly every row's cells all take the quick fixed form: such a row is laid out
// in one buffer with fixed-size copies and handed on whole, which takes a third off the time a
// large table takes. A row with a cell the quick form cannot settle is written cell by cell.
class RowWriter {
public:
    RowWriter(const std::vector<ShownCell>& cells, char separator)
        : cells_(cells), separator_(separator),
          quick_(std::all_of(cells.begin(), cells.end(),
                             [](const ShownCell& cell) {
                                 return static_cast<std::size_t>(cell.width) <= CellPadding;
                             }) &&
                 cells.size() <= MaxQuickCells) {}

    void Write(const CutRow& row, CutReportSink& sink) {
        if (quick_) {
            if (const std::optional<std::size_t> length = QuickRow(row)) {
                sink.AppendLine(std::string_view(buffer_.data(), *length));
                return;
            }
        }
        sink.AppendLine(CellByCell(row));
    }

private:
    static constexpr std::size_t CellPadding = 16; // the widest cell's blanks, written at once
    static constexpr std::size_t MaxQuickCells = 32;
    static constexpr std::size_t NumberRoom = 16; // the cut number and its blanks
    static constexpr std::size_t Capacity =
        NumberRoom + MaxQuickCells * (CellPadding + FixedCellCapacity);

    std::optional<std::size_t> QuickRow(const CutRow& row) {
        char* out = buffer_.data();
        std::memset(out, ' ', NumberRoom);
        char number[NumberRoom];
        const char* const numberEnd = std::to_chars(number, number + NumberRoom, row.N).ptr;
        const auto numberLength = static_cast<std::size_t>(numberEnd - number);
        if (numberLength < CutNumberWidth) {
            out += CutNumberWidth - numberLength;
        }
        // Whole rooms are copied: the bytes past the text are written over by the next cell or
        // lie past the line's end.
        std::memcpy(out, number, NumberRoom);
        out += numberLength;
        for (const ShownCell& cell : cells_) {
            char text[FixedCellCapacity];
            const std::optional<std::size_t> length =
                FormatFixedCell(text, row.*cell.value, CellPrecision, cell.places, separator_);
            if (!length) {
                return std::nullopt;
            }
            // A cell that fills its width would run into the one before: one blank parts them.
            const std::size_t width = static_cast<std::size_t>(cell.width);
            const std::size_t padding = *length < width ? width - *length : 1;
            std::memset(out, ' ', CellPadding);
            std::memcpy(out + padding, text, FixedCellCapacity);
            out += padding + *length;
        }
        return static_cast<std::size_t>(out - buffer_.data());
    }

    const std::string& CellByCell(const CutRow& row) {
        line_.clear();
        AppendPadInteger(line_, CutNumberWidth, row.N);
        for (const ShownCell& cell : cells_) {
            const std::size_t start = line_.size();
            AppendPadDecimal(line_, cell.width, FloatFormat::Fixed, CellPrecision, cell.places,
                             row.*cell.value, separator_);
            if (line_[start] != ' ') { // the blank that parts a cell filling its width
                line_.insert(start, 1, ' ');
            }
        }
        return line_;
    }

    const std::vector<ShownCell>& cells_;
    char separator_;
    bool quick_;
    std::array<char, Capacity> buffer_;
    std::string line_;
};

class CountingSink : public CutReportSink {
public:
    std::size_t lines = 0;
    void AppendLine(std::string_view) override { ++lines; }
};

class TextSink : public CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view line) override {
        if (!first_) {
            text += '\n';
        }
        text += line;
        first_ = false;
    }
    // Lines written apart, each after its "\n".
    void AppendLines(std::string_view lines) {
        text += lines;
        first_ = first_ && lines.empty();
    }

private:
    bool first_ = true;
};

// Rows written apart from the rest of the report: every line after a "\n", as it follows the
// header's.
class FollowingLinesSink : public CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view line) override {
        text += '\n';
        text += line;
    }
};

// The rows [from, to), with the second half's line before its first row.
void WriteRows(const CutSchedule& schedule, const std::vector<ShownCell>& cells,
               char decimalSeparator, std::size_t from, std::size_t to, CutReportSink& sink) {
    RowWriter rows(cells, decimalSeparator);
    const std::optional<std::size_t> secondHalf = SecondHalfStart(schedule);
    for (std::size_t i = from; i < to; ++i) {
        if (secondHalf == i) {
            AppendSecondHalfLine(schedule.Job, decimalSeparator, sink);
        }
        rows.Write(schedule.Rows[i], sink);
    }
}

// A rounded corner cannot cut the inside corner where a shaft meets the ball either: its flat
// turns the shaft, its corner leaves a fillet of its own radius there.
void AppendShaftLine(const CutSchedule& schedule, char separator, CutReportSink& sink) {
    const CutJob& job = schedule.Job;
    if (job.Form == WorkForm::BallOnShaft && job.CornerRadius > 0 && !schedule.Rows.empty()) {
        AppendJobLine("The shaft meets the ball in a radius of ", job.CornerRadius,
                      ", the tool's corner.", separator, sink);
    }
}

void WriteFooter(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                 CutReportSink& sink) {
    if (schedule.End == ScheduleEnd::Complete) {
        AppendLargestLines(schedule, columns, decimalSeparator, sink);
        AppendShaftLine(schedule, decimalSeparator, sink);
        AppendNeckLines(schedule, decimalSeparator, sink);
    }
}

} // namespace

void WriteCutReport(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                    CutReportSink& sink) {
    if (schedule.End == ScheduleEnd::NoTable) {
        return;
    }
    if (schedule.End == ScheduleEnd::NoForm) {
        // The line in place of the table says which input makes no form, and why.
        sink.AppendLine(FormProblem(schedule.Job, decimalSeparator).value_or(""));
        return;
    }
    const std::vector<ShownCell> cells = ShownCellsOf(columns, schedule.Job);
    AppendHeaderBlock(schedule.Job, columns, cells, decimalSeparator, sink);

    WriteRows(schedule, cells, decimalSeparator, 0, schedule.Rows.size(), sink);
    WriteFooter(schedule, columns, decimalSeparator, sink);
}

std::optional<std::size_t> SecondHalfStart(const CutSchedule& schedule) {
    for (std::size_t i = 0; i < schedule.Rows.size(); ++i) {
        if (schedule.Rows[i].Half == CutHalf::Second) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t ReportLineOfRow(const CutSchedule& schedule, std::size_t headerLines, std::size_t row) {
    const std::optional<std::size_t> secondHalf = SecondHalfStart(schedule);
    return headerLines + row + (secondHalf && row >= *secondHalf ? 1 : 0);
}

std::size_t ReportHeaderLineCount(const CutSchedule& schedule, const ShownColumns& columns) {
    // The header written for the same job without its rows, so the count cannot drift from it.
    CutSchedule header;
    header.Job = schedule.Job;
    header.End = schedule.End;
    CountingSink sink;
    WriteCutReport(header, columns, DefaultDecimalSeparator, sink);
    return sink.lines;
}

std::string CutReportText(const CutSchedule& schedule, const ShownColumns& columns,
                          char decimalSeparator, const RunTogether& together) {
    TextSink sink;
    const std::size_t rowCount = schedule.Rows.size();
    if (!together || rowCount < RowsWorthTwoThreads || MakesNoTable(schedule.End)) {
        WriteCutReport(schedule, columns, decimalSeparator, sink);
        return std::move(sink.text);
    }
    const std::vector<ShownCell> cells = ShownCellsOf(columns, schedule.Job);
    AppendHeaderBlock(schedule.Job, columns, cells, decimalSeparator, sink);
    const std::size_t middle = rowCount / 2;
    FollowingLinesSink first;
    FollowingLinesSink second;
    together([&] { WriteRows(schedule, cells, decimalSeparator, 0, middle, first); },
             [&] { WriteRows(schedule, cells, decimalSeparator, middle, rowCount, second); });
    sink.text.reserve(sink.text.size() + first.text.size() + second.text.size() + 256);
    sink.AppendLines(first.text);
    sink.AppendLines(second.text);
    WriteFooter(schedule, columns, decimalSeparator, sink);
    return std::move(sink.text);
}

std::optional<std::string> ErrorLine(const CutSchedule& schedule) {
    switch (schedule.End) {
    case ScheduleEnd::Fault:
        return WithFullStop(schedule.Message);
    case ScheduleEnd::SquareRootDomain:
        return schedule.Message;
    case ScheduleEnd::NoTable:
    case ScheduleEnd::NoForm:
    case ScheduleEnd::Complete:
        break;
    }
    return std::nullopt;
}

CutSchedule BuildCutTable(const CutInputs& inputs, const ShownColumns& columns,
                          char decimalSeparator, CutReportSink& sink) {
    CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, decimalSeparator));
    WriteCutReport(schedule, columns, decimalSeparator, sink);
    return schedule;
}

} // namespace globturn
