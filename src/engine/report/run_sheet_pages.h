// What goes on which page of the printed run sheet, in lines of its monospaced font: the header
// block, the feed directions and the picture on the first page, then the table with its column
// header at the top of every page that holds rows. The painter draws the pages; the heading and
// the page number around them are its own.
#pragma once

#include "run_sheet_text.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {

enum class SheetItemKind {
    Text,         // a line of the header block, a feed direction, or text not recognised
    Picture,      // the profile picture, Lines high
    ColumnHeader, // the table's column header line
    Cut,          // a cut row: a tick box at its left
    TableText,    // a line typed among the rows
    Closing,      // after the last row: the largest-leftover line; kept together
};

struct SheetItem {
    SheetItemKind Kind = SheetItemKind::Text;
    std::string Text;
    int Lines = 1;
    bool Edited = false; // a cut row marked "edited" in the margin
};

// What the sheet holds besides the report's text.
struct SheetParts {
    std::span<const std::string> FeedLines;
    std::span<const std::string> Procedure; // how to cut, after the feed directions
    int PictureLines = 0;
    // False when the page cannot hold the table at a readable size: the sheet says so in its
    // place.
    bool TableFits = true;
};

// Stands where a table too wide for the page would be.
inline constexpr std::string_view TableTooWideLine =
    "The table is too wide for this page even at 6 points: choose a wider paper, landscape or "
    "fewer columns.";

// Whether the item stands in the table's column, right of the tick boxes.
bool InTable(SheetItemKind kind);

// The sheet's items in order: the header block (its trailing blanks dropped), a blank and the
// feed directions, a blank and the picture when `pictureLines` > 0, a blank, then the table.
// Text not recognised as a report follows the feed directions and the picture as plain lines.
std::vector<SheetItem> RunSheetItems(const ReadReport& report,
                                     std::span<const std::string> feedLines, int pictureLines);

// As above, with the cutting procedure after the feed directions and a blank; rows marked edited
// carry the mark and the table is followed by a blank and EditedRowsNote; a table that does not
// fit gives its place to TableTooWideLine, the lines after its rows following as plain text.
std::vector<SheetItem> RunSheetItems(const ReadReport& report, const SheetParts& parts);

using SheetPage = std::vector<SheetItem>;

// The items on pages of `linesPerPage` lines. A page that continues the table's rows starts with
// the column header; the column header never ends a page without a row below it; the closing
// lines stay together and with the last row, where a page holds them; a later page never starts
// with a blank line. Every page holds at least one item, so an item too tall for a page has one
// of its own. There is always at least one page.
std::vector<SheetPage> PaginateRunSheet(std::span<const SheetItem> items, int linesPerPage);

// Whether paper in the territory (its two-letter code, "US") is US Letter rather than A4.
bool UsesLetterPaper(std::string_view territoryCode);

} // namespace globturn
