// Reads the cut table back from a report's plain text: the column header, the rows as numbers,
// a line that parts the rows (the second half's heading) and the lines below the table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {

// One row of the table: the cut number and the cells in the header's order.
struct ReadRow {
    long N = 0;
    std::vector<double> Cells;
};

// "Largest leftover = 0.654 at cut 1" or "... after cut 14".
struct LargestLine {
    std::string Name; // "Largest leftover"
    double Value = 0;
    long Cut = 0;
    bool After = false; // "after cut K": the band past the last cut, not a cut's own
};

struct ReadTable {
    std::vector<std::string> Columns; // the header's names after "N": "XF", "YF", "XT", "XD", ...
    std::vector<ReadRow> Rows;
    // The rows before the first line that stands between two rows (such as "Second half: ...");
    // nothing when the rows run on unbroken.
    std::optional<std::size_t> RowsBeforeBreak;
    std::vector<std::string> LinesBelow; // after the last row, blank lines left out
    std::vector<LargestLine> Largest;    // those among LinesBelow

    // The column's place among Columns; nothing when the table does not show it.
    std::optional<std::size_t> Column(std::string_view name) const;
    // The row's cell of that column; throws std::out_of_range when the table does not show it.
    double Cell(const ReadRow& row, std::string_view name) const;
};

// Reads the table of a report text (lines separated by "\n"), the decimal separator '.' or ','.
// The header is the first line of "N" and column names alone; a row is a line of a whole number
// and one number per column. Nothing is read when the text holds no header.
ReadTable ReadReportTable(std::string_view text, char decimalSeparator = '.');

} // namespace globturn
