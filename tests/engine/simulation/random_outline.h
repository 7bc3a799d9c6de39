// Seeded random outlines for the tables' property tests: chains of 2 to 8 points of straight
// spans (tapers, cylinders, faces) and convex and concave arcs, every one a function of x within
// the bar, some parted off at their last point. Every number is written in hundredths, so that
// the outline's text and the simulation's own finished work are made of the same numbers.
#pragma once

#include "finished_outline.h"

#include <random>
#include <string>
#include <vector>

namespace globturn::simulation {

struct RandomOutline {
    double BarDiameter = 0;
    std::vector<OutlinePoint> Points;
    bool PartOff = false;

    std::string Text() const { return OutlineText(Points); }
    FinishedOutline Work() const { return {0.5 * BarDiameter, Points, PartOff}; }
};

RandomOutline MakeRandomOutline(std::mt19937_64& random);

} // namespace globturn::simulation
