// The report's text as the printed run sheet reads it: the header block, the column header line,
// the cut rows and what follows the last row. The text may have been edited by hand, so it is
// read back from its lines rather than taken from the schedule.
#pragma once

#include "cut_job.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {

struct TableLine {
    std::string Text;
    bool IsCut = false;  // a cut number, then as many cells as the column header names
    bool Edited = false; // a cut row whose cells are not the computed table's
};

struct ReadReport {
    // Whether a column header line was found: "N" then known cell names, blanks between.
    bool Recognised = false;
    // The lines before the column header line; every line when none was found.
    std::vector<std::string> Header;
    std::string ColumnHeader;
    // From after the column header to the last cut row: the rows and any line typed among them.
    std::vector<TableLine> Table;
    // After the last cut row: the largest-leftover line and its blank, or anything typed there.
    std::vector<std::string> After;
};

// Reads `text`, its lines separated by "\n".
ReadReport RecogniseReport(std::string_view text);

// Marks Edited every cut row of `report` that differs from the row of the same number in
// `computed` (the text written for the schedule): a cell of another value, a column the computed
// table has not, or a number it has not. Blanks between the cells do not count. Gives whether
// any row is marked.
bool MarkEditedRows(ReadReport& report, const ReadReport& computed);

// Printed under a table with rows marked edited.
inline constexpr std::string_view EditedRowsNote =
    "Rows marked edited differ from the computed table.";

// "Longitudinal feed: positive", "Cross feed: negative": the directions the report header does
// not state, without which a saved sheet cannot be read right.
std::array<std::string, 2> FeedDirectionLines(const CutJob& job);

} // namespace globturn
