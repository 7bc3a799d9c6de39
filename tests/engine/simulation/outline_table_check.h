// A table of any outline checked against the simulation of its cuts, from the printed rows and
// the job's own numbers alone: nothing cut into the work beyond rounding, no row deeper than the
// depth of cut into the material standing before it, each row's LH and the footer what its step
// leaves, the plans kept where the tools can reach, and no ring left anywhere a tool could take it.
//
// Each row answers for a step: the places along the outline between the previous row's
// contact(s) in its stretch and its own; a stretch's first row from where the stretch begins (a
// valley's first layer from both its tops). Roughing passes and the part-off answer for none.
#pragma once

#include "finished_outline.h"
#include "report_table_reader.h"

#include <optional>
#include <string>
#include <vector>

namespace globturn::simulation {

// The job as its options give it.
struct OutlineJob {
    double BarDiameter = 20;
    std::vector<OutlinePoint> Points;
    bool PartOff = false;
    double FacingCorner = 0; // --corner-radius
    double ToolWidth = 0;    // --tool-width
    double ValleyCorner = 0; // --valley-corner-radius, or the facing tool's corner
    std::string Plan = "increment";
    double Leftover = 0; // the leftover plan's E
    int Cuts = 0;        // the number-of-cuts plan's N
    std::optional<double> DepthOfCut;
    int Places = 3;
};

// How much of what is left LH and the footer count.
enum class LeftoverCounts {
    All,       // all of it
    Reachable, // only what the stretch's tool could take
    Either,    // anything from what a tool could take to all of it
};

// The readings the tables may still settle either way.
struct OutlineRules {
    LeftoverCounts Leftover = LeftoverCounts::Either;
    // Whether the part-off plunge, too, keeps within the depth of cut.
    bool PartOffWithinDepth = false;
};

// How near the measures must come, for a job printed to so many places.
struct OutlineTolerances {
    double Cut;      // below the work, past the depth of cut
    double Leftover; // between a printed leftover and what is left, past the plan's
    double Ring;     // what may stand outside every step that a tool could take
    double Margin;   // by how much a tool must hold a point to take it (tool_reach.h)
    static OutlineTolerances ForPlaces(int places);
};

struct TableFinding {
    std::string Check;
    std::string Detail;
};

// Throws std::invalid_argument where the job's points make no outline.
std::vector<TableFinding> CheckOutlineTable(const OutlineJob& job, const ReadTable& table,
                                            const OutlineRules& rules = {});

} // namespace globturn::simulation
