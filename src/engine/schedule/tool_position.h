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

// Which half of the ball a cut shapes: the first from the pole to the equator, with the tool's
// chuck-side corner; the second from the equator towards the chuck, with its tailstock-side
// corner.
enum class CutHalf { First, Second };

struct ToolPosition {
    double XF = 0; // along the bed from the end face
    double YF = 0; // depth from the bar's surface
    double WD = 0; // work diameter the cut leaves
};

// The tool that shapes the ball, as the job gives it: what placing it and drawing it need. The
// dials were set with the tool touching the end face and the bar's surface, so their readings
// are for the imaginary sharp corner of the square end.
struct ToolGeometry {
    double BarRadius = 0;
    double BallRadius = 0;
    double CornerRadius = 0; // 0: a sharp corner
    double Width = 0;        // of a parting tool: its tailstock-side corner shapes the second half
};

ToolGeometry ToolFor(const CutJob& job);

// The radius of the band a cut that touches the ball at `contact` leaves: the contact's own for a
// sharp corner; with a rounded corner, the corner's lowest point, below the contact by
// ρ·(1 − r/R) (at the pole, ρ below the axis).
double BandRadius(const Contact& contact, const ToolGeometry& tool);

// The sharp corner stands on the contact point itself; a rounded corner touches the ball along
// the ball's normal there, so its imaginary sharp corner stands further along and deeper. In the
// second half the tailstock-side corner touches; the dials, set with the chuck-side face on the
// end face, read the tool's width further along.
ToolPosition PlaceTool(const Contact& contact, const ToolGeometry& tool,
                       CutHalf half = CutHalf::First);

} // namespace globturn
