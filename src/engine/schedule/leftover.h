// The material a cut leaves for the file: how far the steps between two cuts stand outside the
// ball.
#pragma once

#include "tool_position.h"

namespace globturn {

// The greatest distance, measured from the ball's centre, by which the material left between
// two consecutive cuts stands outside a ball of radius `ballRadius`. Both cuts touch the ball
// (at `previous`, then at `current`), and the sharp corner leaves a square step whose outer
// corner, at (previous.X, current.R), stands highest. Never negative for contacts on the ball;
// finite wherever the contacts are.
double SharpCornerLeftover(const Contact& previous, const Contact& current, double ballRadius);

// Where the material left between two cuts stands highest, and which parts of the two cuts'
// outlines meet there: the current cut's flat against the previous cut's rounded corner or
// against its side, or the two rounded corners against each other.
enum class LeftoverMeeting { FlatAgainstCorner, FlatAgainstSide, CornerAgainstSide, Corners };

struct LeftoverPeak {
    double X = 0;
    double Y = 0;
    LeftoverMeeting Meeting = LeftoverMeeting::FlatAgainstSide;
};

// Where the material two facing cuts leave stands highest: the earlier at (previousXF,
// previousB), the later further along and no lower, their chuck-side corners rounded to ρ (0:
// sharp, the earlier cut's side meeting the later one's flat).
LeftoverPeak FacingCutsMeet(double previousXF, double previousB, double currentXF, double currentB,
                            double rho);

// For a tool whose corner has a radius: each cut removes everything beyond its flat at its band
// radius (towards the pole) and beyond its rounded corner, a quarter circle about
// (XF − ρ, b + ρ), then its side at XF. The material the two cuts leave stands highest where
// their outlines meet.
LeftoverPeak RoundedCornerPeak(const Contact& previous, const Contact& current,
                               const ToolGeometry& tool);

// The leftover between two consecutive cuts of the first half that touch the ball at `previous`
// and then `current`, for the tool as it is: the sharp corner's, or the rounded corner's, which
// is never more (its cut removes all that the sharp corner's removes at the same contact).
double Leftover(const Contact& previous, const Contact& current, const ToolGeometry& tool);

// What stands above the ball between the first half's last cut, touching at `last`, and the end
// of the first half at `endX` (the equator, or where the ball leaves a thinner bar), when no cut
// closes that band: the uncut bar from the cut's side on (from where its rounded corner rises
// through the bar's surface, where it does), or, where the cut's rounded corner reaches past the
// end, the corner at the end. Measured as the leftover between two cuts is.
double UncutBandLeftover(const Contact& last, double endX, const ToolGeometry& tool);

} // namespace globturn
