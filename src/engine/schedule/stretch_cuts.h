// What the plans place in a stretch, before the dials read it: each cut's tool where the plan
// puts it, what it touches, and the leftover of the step it turns.
#pragma once

#include "cut_job.h"
#include "outline_geometry.h"
#include "whole_readings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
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

// Readings a dial can be set to: both dials' whole divisions, and the flat's height for them.
struct WholeDivisionGrid {
    WholeReadings Long;
    WholeReadings Cross; // on the depth YF, as the dial moves it
    double BarRadius = 0;

    // The flat's height at or above b (shallower) whose cross reading is whole, or at or below it.
    double LevelAtOrAbove(double b) const { return BarRadius - Cross.AtOrBelow(BarRadius - b); }
    double LevelAtOrBelow(double b) const { return BarRadius - Cross.AtOrAbove(BarRadius - b); }
    double NearestLevel(double b) const { return BarRadius - Cross.Nearest(BarRadius - b); }
};

// How every stretch is stepped, as the job asks.
struct StretchPlan {
    CutPlanKind Kind = CutPlanKind::EqualSteps;
    double Step = 0;          // EqualSteps: along the bed
    double Leftover = 0;      // EqualLeftover: the most a step may leave
    std::int32_t Cuts = 0;    // NumberOfCuts: for each stretch
    std::size_t MostCuts = 0; // the room left in the table; a plan past it throws CutError
    std::string TooMany;      // what it then says
    std::string TooCoarse;    // what a whole division longer than a stretch says
    int Places = 3;           // the table's decimals: what is finer says nothing
    // Set: every cut at whole divisions of both dials, its flat as deep as that lets it stand
    // off the work.
    std::optional<WholeDivisionGrid> Whole;
    // Requested: the plan stops at its next cut, throwing ScheduleStopped.
    std::stop_token Stop;
};

// Thrown where a schedule is stopped before its end: its caller wants the table no more.
struct ScheduleStopped {};

StretchPlan StretchPlanOf(const CutJob& job, std::size_t mostCuts, std::stop_token stop = {});

// What a valley's deepest layer leaves where the tool cannot reach: how much, and where.
struct Unreached {
    double Height = 0;
    Point Where;
};

} // namespace globturn
