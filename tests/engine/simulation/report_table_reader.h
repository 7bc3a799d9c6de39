// Reads the cut table back from a report's plain text: the column header, the rows as numbers
// (a roughing pass marked by the word after its cells), the lines that part the rows into
// stretches (a valley's or the second half's heading, a later flank's) and the lines below the
// table.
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
    bool Roughing = false;   // the line ends with "roughing"
    std::size_t Stretch = 0; // its stretch among ReadTable::Stretches
};

// The tool a stretch's rows are cut with.
enum class ReadTool {
    Facing, // the rows before any heading, and a flank's ("Flank <k>: ...")
    Valley, // a valley's ("Valley <k>: ...") and the second half's ("Second half: ...")
};

// A run of rows under one heading, or the rows before any.
struct ReadStretch {
    ReadTool Tool = ReadTool::Facing;
    std::string Heading; // the line before its first row; empty for the rows before any
    long Number = 0;     // k of "Valley <k>: " or "Flank <k>: "; 0 for the others
    std::size_t FirstRow = 0;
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
    std::vector<ReadStretch> Stretches; // in the table's order
    // The rows before the first line that stands between two rows (such as "Second half: ...");
    // nothing when the rows run on unbroken.
    std::optional<std::size_t> RowsBeforeBreak;
    std::vector<std::string> LinesBelow; // after the last row, blank lines left out
    std::vector<LargestLine> Largest;    // those among LinesBelow

    // The column's place among Columns; nothing when the table does not show it.
    std::optional<std::size_t> Column(std::string_view name) const;
    // The row's cell of that column; throws std::out_of_range when the table does not show it.
    double Cell(const ReadRow& row, std::string_view name) const;
    ReadTool ToolOf(const ReadRow& row) const { return Stretches[row.Stretch].Tool; }
};

// Reads the table of a report text (lines separated by "\n"), the decimal separator '.' or ','.
// The header is the first line of "N" and column names alone; a row is a line of a whole number
// and one number per column, and perhaps the word "roughing". A heading is a line between the
// header and a row that begins "Second half: ", "Valley <k>: " or "Flank <k>: ". Nothing is read
// when the text holds no header.
ReadTable ReadReportTable(std::string_view text, char decimalSeparator = '.');

} // namespace globturn
