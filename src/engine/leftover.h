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

} // namespace globturn
