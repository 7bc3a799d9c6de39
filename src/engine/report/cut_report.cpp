// The report driver: header block, legend, column header, then one line per row. The columns
// come from their table; the shown cells are gathered once, so a row is one short loop.
#include "cut_report.h"

#include "error_text.h"
#include "fixed_cell.h"
#include "neck.h"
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
    if (const auto* optional = std::get_if<std::optional<double> CutJob::*>(&field.Target)) {
        return (job.**optional).value_or(0);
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
        if (field.Kind == InputKind::Points) {
            line += job.OutlineText;
        } else if (const std::string* typed = FractionTextOf(field, job)) {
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
// names its largest value; a table of one cut that leaves a band says how much all the same.
void AppendLargestLines(const CutSchedule& schedule, const ShownColumns& columns, char separator,
                        CutReportSink& sink) {
    if (schedule.Rows.size() < 2 && !(schedule.Rows.size() == 1 && schedule.Band)) {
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
    if (schedule.Rows.empty() || schedule.Rows.back().Half != CutHalf::Second || !NeckRadius(job)) {
        return;
    }
    if (job.CornerRadius > 0) {
        // The neck cut: the last that does not part the work off. Where its corner meets the
        // ball above the bar's surface, the ball never reaches the fillet: the corner rounds the
        // neck into the bar.
        const auto neckCut = std::find_if(schedule.Rows.rbegin(), schedule.Rows.rend(),
                                          [](const CutRow& row) { return row.WD > 0; });
        const bool onTheBall =
            neckCut != schedule.Rows.rend() && neckCut->Touches.R <= 0.5 * job.BarDiameter;
        AppendJobLine(onTheBall ? "The neck meets the ball in a radius of "
                                : "The neck meets the bar in a radius of ",
                      job.CornerRadius, ", the tool's corner.", separator, sink);
    }
    if (job.NeckLength > 0) {
        AppendJobLine("The last cut parts the work off at the neck's far end, ", job.NeckLength,
                      " from where the neck meets the ball.", separator, sink);
    }
}

void AppendToolWidth(std::string& line, const CutJob& job, char separator) {
    line += "the parting tool, ";
    AppendFloatToStrF(line, job.ToolWidth, FloatFormat::General, ParameterPrecision,
                      ParameterDigits, separator);
    line += " wide; XF reads its chuck-side edge";
}

// Before a stretch's first row, unless it begins the table with the facing tool: the tool
// changes, and its readings are for another edge.
void AppendStretchLine(const CutSchedule& schedule, const CutStretch& stretch, char separator,
                       CutReportSink& sink) {
    const CutJob& job = schedule.Job;
    std::string line;
    switch (stretch.Kind) {
    case StretchKind::Flank:
        line = "Flank " + std::to_string(stretch.Number) +
               ": the facing tool; XF reads its chuck-side corner";
        break;
    case StretchKind::Valley:
        line = stretch.SecondHalf ? std::string(SecondHalfLineStart)
                                  : "Valley " + std::to_string(stretch.Number) + ": ";
        AppendToolWidth(line, job, separator);
        break;
    case StretchKind::PartOff:
        line = "Part off: ";
        AppendToolWidth(line, job, separator);
        break;
    }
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
        if (quick_ && !row.Roughing) {
            if (const std::optional<std::size_t> length = QuickRow(row)) {
                sink.AppendLine(std::string_view(buffer_.data(), *length));
                return;
            }
        }
        CellByCell(row);
        if (row.Roughing) {
            line_ += RoughingMark;
        }
        sink.AppendLine(line_);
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

// The rows [from, to), with each stretch's line before its first row.
void WriteRows(const CutSchedule& schedule, const std::vector<ShownCell>& cells,
               char decimalSeparator, std::size_t from, std::size_t to, CutReportSink& sink) {
    RowWriter rows(cells, decimalSeparator);
    const std::vector<std::size_t> lines = StretchLineRows(schedule);
    auto next = std::lower_bound(lines.begin(), lines.end(), from);
    for (std::size_t i = from; i < to; ++i) {
        if (next != lines.end() && *next == i) {
            const CutRow& row = schedule.Rows[i];
            AppendStretchLine(schedule, schedule.Stretches[static_cast<std::size_t>(row.Stretch)],
                              decimalSeparator, sink);
            ++next;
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

// What a tool could not reach, stretch by stretch, and where a drawn outline is parted off.
void AppendOutlineLines(const CutSchedule& schedule, char separator, CutReportSink& sink) {
    const CutJob& job = schedule.Job;
    const auto number = [&](double value) {
        std::string text;
        AppendFloatToStrF(text, value, FloatFormat::Fixed, ParameterPrecision, job.LengthPlaces,
                          separator);
        return text;
    };
    for (const CutStretch& stretch : schedule.Stretches) {
        if (!stretch.Left) {
            continue;
        }
        sink.AppendLine("");
        sink.AppendLine("Valley " + std::to_string(stretch.Number) +
                        ": the parting tool cannot reach further; it leaves " +
                        number(stretch.Left->Height) + " at " + number(stretch.Left->Where.X) +
                        ".");
    }
    if (schedule.Finished.PartedOff && job.NeckLength <= 0 && !schedule.Rows.empty()) {
        sink.AppendLine("");
        sink.AppendLine(
            "The last cut parts the work off at its last point, " +
            number(schedule.Finished.Spans.empty() ? 0 : schedule.Finished.Spans.back().X1) +
            " from the end of the bar.");
    }
}

void WriteFooter(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                 CutReportSink& sink) {
    if (schedule.End == ScheduleEnd::Complete) {
        AppendLargestLines(schedule, columns, decimalSeparator, sink);
        AppendShaftLine(schedule, decimalSeparator, sink);
        AppendNeckLines(schedule, decimalSeparator, sink);
        AppendOutlineLines(schedule, decimalSeparator, sink);
    }
}

} // namespace

void WriteCutReport(const CutSchedule& schedule, const ShownColumns& chosen, char decimalSeparator,
                    CutReportSink& sink) {
    const ShownColumns columns = chosen.ForJob(schedule.Job);
    if (schedule.End == ScheduleEnd::NoTable) {
        return;
    }
    if (schedule.End == ScheduleEnd::NoForm) {
        // The line in place of the table says which input makes no form, and why.
        sink.AppendLine(NoTableLine(schedule.Job, decimalSeparator).value_or(""));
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

std::vector<std::size_t> StretchLineRows(const CutSchedule& schedule) {
    std::vector<std::size_t> rows;
    for (const CutStretch& stretch : schedule.Stretches) {
        const bool opensTheTable = stretch.FirstRow == 0 && stretch.Kind == StretchKind::Flank;
        if (!opensTheTable && stretch.FirstRow < schedule.Rows.size() &&
            (rows.empty() || rows.back() != stretch.FirstRow)) {
            rows.push_back(stretch.FirstRow);
        }
    }
    return rows;
}

std::size_t ReportLineOfRow(const CutSchedule& schedule, std::size_t headerLines, std::size_t row) {
    const std::vector<std::size_t> lines = StretchLineRows(schedule);
    const auto before = std::upper_bound(lines.begin(), lines.end(), row) - lines.begin();
    return headerLines + row + static_cast<std::size_t>(before);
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

std::string CutReportText(const CutSchedule& schedule, const ShownColumns& chosen,
                          char decimalSeparator, const RunTogether& together) {
    const ShownColumns columns = chosen.ForJob(schedule.Job);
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
