// The places a dial reads whole divisions at: a dial reads Origin + travel (or Origin − travel,
// counting down), the travel in divisions, so the travels that read whole stand one division
// apart, offset by the origin's fraction.
#pragma once

#include "dial_reading.h"

#include <cstdint>

namespace globturn {

class WholeReadings {
public:
    // `scale`: how many times the distance the dial is moved (2 for a cross dial graduated on
    // the diameter).
    WholeReadings(const DialSetting& dial, double scale = 1);

    // Whether the dial has whole readings to give: a distance per division that is a number
    // above 0.
    bool Usable() const { return usable_; }
    // The distance from one whole reading to the next.
    double Step() const { return step_; }

    // The whole reading's distance at or above `distance`, at or below it, or nearest it. A
    // distance within rounding of a whole reading is that reading.
    double AtOrAbove(double distance) const;
    double AtOrBelow(double distance) const;
    double Nearest(double distance) const;

    // The whole readings counted from the origin's: the count at a whole reading's distance, and
    // the distance of a count.
    double CountAt(double distance) const;
    double DistanceOf(double count) const;

private:
    double step_ = 0;   // positive
    double offset_ = 0; // the count at distance 0, between 0 and 1
    bool usable_ = false;
};

} // namespace globturn
