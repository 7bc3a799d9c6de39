// What the plans place in a stretch, before the dials read it: each cut's tool where the plan
// puts it, what it touches, and the leftover of the step it turns.
#pragma once

#include "cut_job.h"
#include "outline_geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace globturn {

struct PlacedCut {
    double XF = 0;          // the tool's reference corner along the bed as the dials read it
    double XS = 0;          // where its traverse stops: the end face for the facing tool
    double B = 0;           // its flat's height from the axis
    Point Touches;          // where it touches the outline: the end-side flank in a valley
    Point TouchesChuckSide; // a valley layer's touch on its chuck-side flank
    double Leftover = 0;    // of the step from the stretch's cut before; 0 for its first
};

// How every stretch is stepped, as the job asks.
struct StretchPlan {
    CutPlanKind Kind = CutPlanKind::EqualSteps;
    double Step = 0;          // EqualSteps: along the bed
    double Leftover = 0;      // EqualLeftover: the most a step may leave
    std::int32_t Cuts = 0;    // NumberOfCuts: for each stretch
    std::size_t MostCuts = 0; // the room left in the table; a plan past it throws CutError
    std::string TooMany;      // what it then says
};

StretchPlan StretchPlanOf(const CutJob& job, std::size_t mostCuts);

// What a valley's deepest layer leaves where the tool cannot reach: how much, and where.
struct Unreached {
    double Height = 0;
    Point Where;
};

} // namespace globturn
