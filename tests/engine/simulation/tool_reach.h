// Whether a tool could still take the material at a point: some place of the tool that cuts
// nothing of the finished work holds the point. What no place of a tool holds (the inside corner
// where two spans meet, a cove narrower than the valley tool, a concave radius smaller than a
// corner) the tool cannot reach, and no plan can be asked to take.
//
// A tool is fed in from above, so at each place it stands as deep as the work under it lets it
// (FinishedOutline::HighestUnder). To hold the point by `margin` the place must stand at least
// that far below it and reach at least that far past it along the bed either way: a rounding of
// the printed positions then decides nothing.
#pragma once

#include "finished_outline.h"
#include "plane.h"

namespace globturn::simulation {

// The facing tool, its chuck-side corner of radius `corner` at its side XF, its flat running back
// past the end of the bar.
bool FacingToolTakes(const FinishedOutline& work, double corner, Point p, double margin);

// The valley tool, `width` wide, both bottom corners of radius `corner` (at most half the width).
bool ValleyToolTakes(const FinishedOutline& work, double width, double corner, Point p,
                     double margin);

} // namespace globturn::simulation
