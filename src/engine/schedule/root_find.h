// Roots of the smooth, steadily rising functions the plans place their cuts by.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace globturn {

// The root of a rising function between `low` (where it is below 0) and `high` (above 0), by
// regula falsi with the Illinois correction: a few evaluations for the smooth functions the plans
// meet, and never more than a fixed number. Gives the low side's last point, where the function
// is still at most 0, or a point where it is within `tolerance` of 0; from the high side, the
// first point where it is at least 0 and within `tolerance` of it, or the high side's last.
template <typename Function>
double RisingRootBetween(Function function, double low, double high, double atLow, double atHigh,
                         double tolerance, bool highSide = false) {
    int side = 0;
    const double scale = std::max(std::fabs(low), std::fabs(high));
    for (int i = 0; i < 200 && high - low > 4 * std::numeric_limits<double>::epsilon() * scale;
         ++i) {
        double x = (low * atHigh - high * atLow) / (atHigh - atLow);
        if (!(x > low && x < high)) {
            x = 0.5 * (low + high);
        }
        const double value = function(x);
        if (highSide ? value >= 0 && value <= tolerance : std::fabs(value) <= tolerance) {
            return x;
        }
        if (value < 0) {
            low = x;
            atLow = value;
            if (side < 0) {
                atHigh *= 0.5;
            }
            side = -1;
        } else {
            high = x;
            atHigh = value;
            if (side > 0) {
                atLow *= 0.5;
            }
            side = 1;
        }
    }
    return highSide ? high : low;
}

// The same root from its high side: the first point found where the function is at least 0.
template <typename Function>
double RisingRootFromAbove(Function function, double low, double high, double atLow, double atHigh,
                           double tolerance) {
    return RisingRootBetween(function, low, high, atLow, atHigh, tolerance, true);
}

} // namespace globturn
