// The finished ball's outline: its radius at an axial position measured from the pole.
#pragma once

#include <optional>

namespace globturn {

// The ball's radius at `x`, from the radicand R·R − (x − R)·(x − R) evaluated with a 64-bit
// significand (another evaluation would give other depths on the last cuts); nothing where the
// radicand is negative (before the pole or past the far end), which the square root reports as
// its domain error. Throws CutError when the radicand overflows.
std::optional<double> OutlineRadius(double x, double ballRadius);

} // namespace globturn
