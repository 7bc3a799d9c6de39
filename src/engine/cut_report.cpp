// The report driver: header block, legend, column header, then one line per row. The columns
// come from their table; the shown cells are gathered once, so a row is one short loop.
#include "cut_report.h"

#include "number_text.h"

#include <vector>

namespace globturn {
namespace {

constexpr int CellPrecision = 9;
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
            if (cell.Places == LengthPlaces) {
                cells.push_back(
                    {cell.Name, cell.Value, job.LengthPlaces, LengthCellDigits + job.LengthPlaces});
            } else {
                cells.push_back({cell.Name, cell.Value, cell.Places, CellWidth});
            }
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

void AppendHeaderBlock(const CutJob& job, const ShownColumns& columns,
                       const std::vector<ShownCell>& cells, char separator, CutReportSink& sink) {
    sink.AppendLine("Incremental Sphere Turning Data");
    std::string line;
    for (const InputField& field : InputFields()) {
        if (field.HeaderPrefix.empty() || (field.InHeader && !field.InHeader(job))) {
            continue;
        }
        line.assign(field.HeaderPrefix);
        if (field.Kind == InputKind::Flag) {
            sink.AppendLine(line);
            continue;
        }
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
    line = "  N";
    for (const ShownCell& cell : cells) {
        line.append(static_cast<std::size_t>(cell.width) - cell.name.size(), ' ');
        line += cell.name;
    }
    sink.AppendLine(line);
}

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

private:
    bool first_ = true;
};

} // namespace

void WriteCutReport(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                    CutReportSink& sink) {
    if (schedule.End == ScheduleEnd::NoTable) {
        return;
    }
    const std::vector<ShownCell> cells = ShownCellsOf(columns, schedule.Job);
    AppendHeaderBlock(schedule.Job, columns, cells, decimalSeparator, sink);

    std::string line;
    for (const CutRow& row : schedule.Rows) {
        line.clear();
        AppendPadInteger(line, CutNumberWidth, row.N);
        for (const ShownCell& cell : cells) {
            const std::size_t start = line.size();
            AppendPadDecimal(line, cell.width, FloatFormat::Fixed, CellPrecision, cell.places,
                             row.*cell.value, decimalSeparator);
            // A cell that fills its width would run into the one before: one blank parts them.
            if (line[start] != ' ') {
                line.insert(start, 1, ' ');
            }
        }
        sink.AppendLine(line);
    }
}

std::string CutReportText(const CutSchedule& schedule, const ShownColumns& columns,
                          char decimalSeparator) {
    TextSink sink;
    WriteCutReport(schedule, columns, decimalSeparator, sink);
    return std::move(sink.text);
}

CutSchedule BuildCutTable(const CutInputs& inputs, const ShownColumns& columns,
                          char decimalSeparator, CutReportSink& sink) {
    CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, decimalSeparator));
    WriteCutReport(schedule, columns, decimalSeparator, sink);
    return schedule;
}

} // namespace globturn
