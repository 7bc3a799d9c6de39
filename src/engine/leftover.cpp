#include "leftover.h"

#include <cmath>

namespace globturn {

// √((R − x₀)² + r₁²) − R cancels badly when the step is small beside the ball. With both contacts
// on the ball, (R − x₀)² + r₁² − R² = (x₁ − x₀)(2R − x₁ − x₀), so the difference is that product
// over the sum √(...) + R, which loses nothing. The quotient comes first so that no product
// overflows before the division, and hypot keeps the root from overflowing.
double SharpCornerLeftover(const Contact& previous, const Contact& current, double ballRadius) {
    const double fromPrevious = ballRadius - previous.X;
    const double fromCurrent = ballRadius - current.X;
    const double corner = std::hypot(fromPrevious, current.R);
    return (current.X - previous.X) / (corner + ballRadius) * (fromPrevious + fromCurrent);
}

} // namespace globturn
