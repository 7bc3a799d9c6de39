#include "cut_csv.h"

#include "neck.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {
namespace {

// A field as RFC 4180 wants it: quoted, with its quotes doubled, only when it holds the field
// separator, a quote or a line end. The table's cells never do; an odd decimal separator might.
void AppendField(std::string& record, std::string_view field, char fieldSeparator) {
    if (field.find_first_of(std::string{fieldSeparator, '"', '\r', '\n'}) == std::string::npos) {
        record += field;
        return;
    }
    record += '"';
    for (const char c : field) {
        record += c;
        if (c == '"') {
            record += '"';
        }
    }
    record += '"';
}

std::vector<const ColumnCell*> ShownCells(const ShownColumns& columns) {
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

// Beyond a ball's two halves a spreadsheet is told each row's stretch by name.
bool NamesStretches(const CutSchedule& schedule) {
    const auto ballsOwn = [](const CutStretch& stretch) {
        return (stretch.Kind == StretchKind::Flank && stretch.Number == 1) || stretch.SecondHalf;
    };
    return !std::all_of(schedule.Stretches.begin(), schedule.Stretches.end(), ballsOwn) ||
           std::any_of(schedule.Rows.begin(), schedule.Rows.end(),
                       [](const CutRow& row) { return row.Roughing; });
}

// "flank 1", "valley 2", "part off"; a roughing pass's "valley 2 roughing".
std::string StretchName(const CutSchedule& schedule, const CutRow& row) {
    const CutStretch& stretch = schedule.Stretches.at(static_cast<std::size_t>(row.Stretch));
    std::string name;
    switch (stretch.Kind) {
    case StretchKind::Flank:
        name = "flank " + std::to_string(stretch.Number);
        break;
    case StretchKind::Valley:
        name = "valley " + std::to_string(stretch.Number);
        break;
    case StretchKind::PartOff:
        name = "part off";
        break;
    }
    return row.Roughing ? name + " roughing" : name;
}

class CsvTextSink : public CutReportSink {
public:
    std::string text;
    void AppendLine(std::string_view record) override {
        text += record;
        text += "\r\n";
    }
};

} // namespace

char CsvFieldSeparator(char decimalSeparator) {
    return decimalSeparator == ',' ? ';' : ',';
}

void WriteCutCsv(const CutSchedule& schedule, const ShownColumns& columns, char decimalSeparator,
                 CutReportSink& sink) {
    const char separator = CsvFieldSeparator(decimalSeparator);
    const std::vector<const ColumnCell*> cells = ShownCells(columns.ForJob(schedule.Job));
    const bool stretches = NamesStretches(schedule);
    // With a second half a spreadsheet is told which tool cuts each row: 1 the facing tool's
    // half, 2 the parting tool's.
    const bool halves = NeckRadius(schedule.Job).has_value();
    std::string record = "N";
    if (halves) {
        record += separator;
        record += "Half";
    }
    if (stretches) {
        record += separator;
        record += "Stretch";
    }
    for (const ColumnCell* cell : cells) {
        record += separator;
        AppendField(record, cell->Name, separator);
    }
    sink.AppendLine(record);
    for (const CutRow& row : schedule.Rows) {
        record = std::to_string(row.N);
        if (halves) {
            record += separator;
            record += row.Half == CutHalf::First ? '1' : '2';
        }
        if (stretches) {
            record += separator;
            AppendField(record, StretchName(schedule, row), separator);
        }
        for (const ColumnCell* cell : cells) {
            record += separator;
            AppendField(record, CellText(*cell, row, schedule.Job.LengthPlaces, decimalSeparator),
                        separator);
        }
        sink.AppendLine(record);
    }
}

std::string CutCsvText(const CutSchedule& schedule, const ShownColumns& columns,
                       char decimalSeparator) {
    CsvTextSink sink;
    WriteCutCsv(schedule, columns, decimalSeparator, sink);
    return std::move(sink.text);
}

} // namespace globturn
