#include "ball_outline.h"

#include "arithmetic_faults.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace globturn {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the radicand needs long double with a 64-bit significand (x86-64 extended)");

// Values of this magnitude or more round to infinity when stored as a double: the largest
// double plus half its unit in the last place.
constexpr long double DoubleOverflowThreshold = 0x1.fffffffffffff8p1023L;
static_assert(static_cast<long double>(DBL_MAX) < DoubleOverflowThreshold);

double RoundToDouble(long double value) {
    if (std::fabs(value) >= DoubleOverflowThreshold) {
        Fault(OverflowMessage);
    }
    return static_cast<double>(value);
}

} // namespace

double ExtendedRadicand(double x, double ballRadius) {
    const long double offset = static_cast<long double>(x) - ballRadius;
    return RoundToDouble(static_cast<long double>(ballRadius) * ballRadius - offset * offset);
}

std::optional<double> OutlineRadius(double x, double ballRadius) {
    const double radicand = ExtendedRadicand(x, ballRadius);
    if (radicand < 0) {
        return std::nullopt;
    }
    return std::sqrt(radicand);
}

} // namespace globturn
