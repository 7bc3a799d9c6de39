// Where the tool's reference corner stands for a cut that touches the ball at a given point,
// and what the cut leaves: the position along the bed, the depth and the work diameter.
#pragma once

#include "cut_job.h"

namespace globturn {

// Where a cut touches the ball: the axial position from the pole and the ball's radius there.
struct Contact {
    double X = 0;
    double R = 0;
};

struct ToolPosition {
    double XF = 0; // along the bed from the end face
    double YF = 0; // depth from the bar's surface
    double WD = 0; // work diameter the cut leaves
};

// The tool as the job gives it: what placing it and drawing it need.
struct ToolGeometry {
    double BarRadius = 0;
};

ToolGeometry ToolFor(const CutJob& job);

// The sharp corner stands on the contact point itself.
ToolPosition PlaceTool(const Contact& contact, const ToolGeometry& tool);

} // namespace globturn
