#include "leftover.h"

#include <cfloat>
#include <cmath>

namespace globturn {

namespace {

// The corner's distance from the centre. hypot avoids the overflow and underflow of the squares
// but takes several times as long, and every row of every table pays for it; it is kept for
// the sizes where the plain sum fails.
double Distance(double axial, double radial) {
    const double sum = axial * axial + radial * radial;
    if (sum >= DBL_MIN && sum <= DBL_MAX) {
        return std::sqrt(sum);
    }
    return std::hypot(axial, radial);
}

} // namespace

// √((R − x₀)² + r₁²) − R cancels badly when the step is small beside the ball. With both contacts
// on the ball, (R − x₀)² + r₁² − R² = (x₁ − x₀)(2R − x₁ − x₀), so the difference is that product
// over the sum √(...) + R, which loses nothing. The axial distances' sum is divided first: the
// quotient lies between 0 and 2, so the step times it neither overflows nor vanishes where the
// step itself does not.
double SharpCornerLeftover(const Contact& previous, const Contact& current, double ballRadius) {
    const double fromPrevious = ballRadius - previous.X;
    const double fromCurrent = ballRadius - current.X;
    const double corner = Distance(fromPrevious, current.R);
    return (current.X - previous.X) * ((fromPrevious + fromCurrent) / (corner + ballRadius));
}

} // namespace globturn
