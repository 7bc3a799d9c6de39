// A flank cut with the facing tool: its flat runs from its chuck-side corner towards the end of
// the bar, each traverse out past the end face. Each cut stands where the plan puts its corner
// along the bed, its flat as low as the outline lets it there.
#pragma once

#include "outline_geometry.h"
#include "stretch_cuts.h"
#include "stretches.h"

#include <vector>

namespace globturn {

// The leftover of the step from one facing cut to the next, further along and no lower: how far
// the material they leave between them stands from the finished work at its highest.
double FacingLeftover(const OutlineGeometry& geometry, double previousXF, double previousB,
                      double currentXF, double currentB, double rho);

// The same for cuts set off the work (at whole divisions): their outlines may stand highest
// elsewhere than where they meet, so the material between the two cuts' touches is measured all
// along.
double FacingLeftoverAlong(const OutlineGeometry& geometry, const PlacedCut& previous,
                           const PlacedCut& current, double rho);

// Where the flank's first and last cuts stand: the tool touching the flank's lowest point, then
// its highest, each along the outline's normal there.
struct FlankEnds {
    double First = 0;
    double Last = 0;
};
FlankEnds FlankEndsOf(const OutlineGeometry& geometry, const Stretch& flank, double rho);

// The flank's cuts as the plan places them, from its lowest point to its highest. Throws CutError
// past the room the plan has.
std::vector<PlacedCut> FacingCuts(const OutlineGeometry& geometry, const Stretch& flank, double rho,
                                  const StretchPlan& plan);

} // namespace globturn
