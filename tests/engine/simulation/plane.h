// Points in the plane of the work and the extremes a search finds, shared by the simulations of
// the cuts: x along the bed from the end of the bar, y the radius from the axis.
#pragma once

namespace globturn::simulation {

struct Point {
    double X = 0;
    double Y = 0;
};

// The greatest (or least) value of a quantity over a stretch of the axis, and where.
struct Extreme {
    double Value = 0;
    double X = 0;
};

} // namespace globturn::simulation
