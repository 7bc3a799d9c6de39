// How the table is cut at the lathe, stretch by stretch, as the run sheet says it: which tool, when
// it changes and is touched off, which rows are roughing passes, and where each traverse stops.
// The facts only: the window puts them into words of the user's language.
#pragma once

#include "cut_schedule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace globturn {

// How a run of rows of one stretch is cut.
enum class RowMotion : std::uint8_t {
    OutPastTheEnd, // the facing tool traverses out towards the end of the bar, past the end face
    ToStop,        // the valley tool traverses towards the chuck to XS
    Plunge,        // the valley tool feeds in and back out, no traverse
};

// Consecutive rows of a stretch cut alike.
struct ProcedureRows {
    std::int32_t First = 0; // the rows' numbers, N
    std::int32_t Last = 0;
    bool Roughing = false;
    RowMotion Motion = RowMotion::OutPastTheEnd;
    // Where every traverse of the run stops, when they all stop at one place: XS, ST and SD as
    // the table writes them; empty where the rows stop each at its own.
    std::string StopXS;
    std::string StopTurns;
    std::string StopDivisions;
};

struct ProcedureStretch {
    StretchKind Kind = StretchKind::Flank;
    int Number = 1;
    bool SecondHalf = false; // a ball's second half
    CutHalf Tool = CutHalf::First;
    std::string ToolWidth; // the valley tool's, as the report's header writes it
    // Its tool is not the one the stretch before left in the toolpost: change it and touch it off.
    bool ChangesTool = false;
    bool PartsOff = false; // its last row parts the work off
    std::vector<ProcedureRows> Rows;
};

// The stretches of the schedule's table in order, each with its rows in runs.
std::vector<ProcedureStretch> CuttingProcedure(const CutSchedule& schedule, char decimalSeparator);

} // namespace globturn
