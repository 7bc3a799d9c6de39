/*
 * Gives the ball's radius at an axial position, checking the radicand for overflow before its sign
 * is tested.
 */
#include "ball_outline.h"

#include "arithmetic_faults.h"
#include "extended_radicand.h"

#include <cmath>

namespace globturn {

std::optional<double> OutlineRadius(double x, double ballRadius) {
    const double radicand = CheckedResult(ExtendedRadicand(x, ballRadius));
    if (radicand < 0) {
        return std::nullopt;
    }
    return std::sqrt(radicand);
}

} // namespace globturn
