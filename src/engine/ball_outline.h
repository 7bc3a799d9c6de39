// The finished ball's outline: its radius at an axial position measured from the pole.
#pragma once

#include <optional>

namespace globturn {

// R·R − (x − R)·(x − R), evaluated with a 64-bit significand and rounded once to double: another
// evaluation would give other depths on the last cuts. Throws CutError when it overflows.
double ExtendedRadicand(double x, double ballRadius);

// The ball's radius at `x`, or nothing where the radicand is negative (before the pole or past
// the far end), which the square root reports as its domain error.
std::optional<double> OutlineRadius(double x, double ballRadius);

} // namespace globturn
