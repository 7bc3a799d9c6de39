// What the cuts leave above the finished work, step by step. Each row answers for the places
// along the outline between the previous row's contact(s) and its own (its step); what is left is
// measured from the finished work, normal to it, and counts for the step that holds its nearest
// place on the outline, so that contacts on a face, where x stands still, still part the steps.
//
// What is left of the bar is a function of x below the tools' undersides, and of its points over
// one x the top stands farthest from the work: the top of the material alone is measured.
#pragma once

#include "outline_simulation.h"
#include "plane.h"

#include <cstddef>
#include <vector>

namespace globturn::simulation {

// Places along the outline, both ends included.
struct Along {
    double From = 0;
    double To = 0;
};

// A point of what is left, its height above the finished work and its nearest place on it.
struct LeftPoint {
    double Height = 0;
    Point At;
    double S = 0;
};

class LeftoverMap {
public:
    // steps[i]: the places row i answers for; none for a row that answers for none.
    LeftoverMap(const OutlineSimulation& sim, std::vector<std::vector<Along>> steps);

    // The highest of what is left within the row's step; height 0 where nothing is.
    LeftPoint Left(std::size_t row) const;
    // The highest of it that the stretch's tool could still take (tool_reach.h, by `margin`),
    // looked for only above `least`; height 0 where none is.
    LeftPoint Reachable(std::size_t row, double margin, double least = 0) const;
    // A point of what is left outside every step, more than `least` above the work, that a tool
    // could still take: the highest of those tried (the highest few, and some spread along the
    // axis); height 0 where none is.
    LeftPoint Unanswered(double margin, double least) const;

private:
    bool Takes(const LeftPoint& point, double margin) const;
    void Count(const LeftPoint& point);

    // Every row's places, by where they begin, and the farthest any of them up to each reaches.
    struct Indexed {
        Along Places;
        std::size_t Row;
    };

    const OutlineSimulation& sim_;
    std::vector<Indexed> byStart_;
    std::vector<double> farthest_;
    std::vector<std::vector<LeftPoint>> left_; // by row, highest first
    std::vector<LeftPoint> outside_;           // highest first
};

} // namespace globturn::simulation
