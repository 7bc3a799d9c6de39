#include "cut_csv.h"

#include "neck.h"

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
    const std::vector<const ColumnCell*> cells = ShownCells(columns);
    // With a second half a spreadsheet is told which tool cuts each row: 1 the facing tool's
    // half, 2 the parting tool's.
    const bool halves = NeckRadius(schedule.Job).has_value();
    std::string record = "N";
    if (halves) {
        record += separator;
        record += "Half";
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
