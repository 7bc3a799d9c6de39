/*
 * Turns a dial's setting into a grid of distances one division apart and snaps distances to it.
 * The constructor fixes the step and the offset once; the snapping methods turn a distance into a
 * count, round that, and turn it back. An unusable dial or a distance that is not finite gives the
 * input back unchanged.
 */
#include "whole_readings.h"

#include <algorithm>
#include <cmath>

namespace globturn {

WholeReadings::WholeReadings(const DialSetting& dial, double scale) {
    const double perDivision = std::fabs(dial.DistancePerDivision / scale);
    usable_ = perDivision > 0 && std::isfinite(perDivision) && std::isfinite(dial.Origin) &&
              dial.DivisionsPerTurn >= 1;
    if (!usable_) {
        return;
    }
    step_ = perDivision;
    // A dial counting up reads whole where travel + origin is whole, one counting down where
    // travel − origin is; travel runs with distance where the distance per division is above 0.
    const bool travelRuns = dial.DistancePerDivision > 0;
    const double base = dial.Positive ? -dial.Origin : dial.Origin;
    const double signedBase = travelRuns ? base : -base;
    // floor, unlike truncation, keeps the fraction from 0 up to 1 for negative bases: counting up
    // from origin 2.25 with travel running, −2.25 + 3 = 0.75.
    offset_ = signedBase - std::floor(signedBase);
}

double WholeReadings::CountAt(double distance) const {
    return distance / step_ - offset_;
}

double WholeReadings::DistanceOf(double count) const {
    return (count + offset_) * step_;
}

double WholeReadings::AtOrAbove(double distance) const {
    if (!usable_ || !std::isfinite(distance)) {
        return distance;
    }
    const double count = CountAt(distance);
    const double nearest = std::nearbyint(count);
    // Without the tolerance a count of 3.0000000001 would go up to 4, a whole division too far. It
    // grows with the count, as rounding error does.
    if (std::fabs(count - nearest) <= 1e-9 * std::max(1.0, std::fabs(count))) {
        return DistanceOf(nearest);
    }
    return DistanceOf(std::ceil(count));
}

double WholeReadings::AtOrBelow(double distance) const {
    if (!usable_ || !std::isfinite(distance)) {
        return distance;
    }
    const double count = CountAt(distance);
    const double nearest = std::nearbyint(count);
    // The same tolerance on the other side: 2.9999999999 is 3, not 2.
    if (std::fabs(count - nearest) <= 1e-9 * std::max(1.0, std::fabs(count))) {
        return DistanceOf(nearest);
    }
    return DistanceOf(std::floor(count));
}

double WholeReadings::Nearest(double distance) const {
    if (!usable_ || !std::isfinite(distance)) {
        return distance;
    }
    return DistanceOf(std::nearbyint(CountAt(distance)));
}

} // namespace globturn
