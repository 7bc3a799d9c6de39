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
    bool IsCut = false; // a cut number, then as many cells as the column header names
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

// "Longitudinal feed: positive", "Cross feed: negative": the directions the report header does
// not state, without which a saved sheet cannot be read right.
std::array<std::string, 2> FeedDirectionLines(const CutJob& job);

} // namespace globturn
