// Dial readings. The turns are counted from the travel alone, then the origin is applied once,
// so it never changes the count.
#include "dial_reading.h"

#include "arithmetic_faults.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace globturn {
namespace {

constexpr double TwoPow53 = 9007199254740992.0;

// Where every subtraction of one turn is exact, the remainder is fmod's and the count follows.
DialReading ExactTurns(double travel, double divisionsPerTurn) {
    const double remainder = std::fmod(travel, divisionsPerTurn);
    return {(travel - remainder) / divisionsPerTurn, remainder};
}

} // namespace

DialReading CountTurns(double travel, double divisionsPerTurn) {
    if (!(travel >= divisionsPerTurn)) {
        return {0, travel};
    }
    if (travel < TwoPow53) {
        return ExactTurns(travel, divisionsPerTurn);
    }
    // Above 2^53 one subtraction may round. Within one binade every step after the first takes
    // off the same amount, so a binade is crossed in a few steps of arithmetic; a step that
    // takes off nothing means the subtraction would never end, and the closed form serves.
    std::uint64_t count = 0;
    double current = travel;
    while (current >= TwoPow53) {
        int exponent = 0;
        std::frexp(current, &exponent);
        const double binadeStart = std::ldexp(1.0, exponent - 1);
        const int ulpExponent = exponent - DBL_MANT_DIG;

        const double first = current - divisionsPerTurn;
        if (first == current) {
            return ExactTurns(travel, divisionsPerTurn);
        }
        ++count;
        current = first;
        if (current < binadeStart) {
            continue;
        }
        const double second = current - divisionsPerTurn;
        if (second == current) {
            return ExactTurns(travel, divisionsPerTurn);
        }
        ++count;
        if (second < binadeStart) {
            current = second;
            continue;
        }
        // Both in the binade: whole multiples of its ulp, held exactly in 64-bit integers.
        const auto step = static_cast<std::uint64_t>(std::ldexp(current - second, -ulpExponent));
        const auto above =
            static_cast<std::uint64_t>(std::ldexp(second - binadeStart, -ulpExponent));
        const std::uint64_t steps = above / step;
        count += steps;
        const auto units = static_cast<std::uint64_t>(std::ldexp(second, -ulpExponent));
        current = std::ldexp(static_cast<double>(units - steps * step), ulpExponent);
    }
    DialReading rest = ExactTurns(current, divisionsPerTurn);
    rest.Turns += static_cast<double>(count);
    return rest;
}

DialReading ReadDial(double distance, const DialSetting& dial) {
    return ReadTravel(Divide(distance, dial.DistancePerDivision), dial);
}

DialReading ReadWholeDial(double distance, const DialSetting& dial) {
    double travel = Divide(distance, dial.DistancePerDivision);
    // The reading is Origin + travel (or Origin − travel): where that is all but whole, the
    // division's rounding is taken off, so that the turns count the travel the dial shows.
    const double base = dial.Positive ? -dial.Origin : dial.Origin;
    const double whole = std::nearbyint(travel - base);
    if (std::fabs(travel - base - whole) <= 1e-6 && std::isfinite(whole)) {
        travel = whole + base;
    }
    DialReading reading = ReadTravel(travel, dial);
    const double divisions = std::nearbyint(reading.Divisions);
    if (std::fabs(reading.Divisions - divisions) <= 1e-6) {
        reading.Divisions = divisions;
    }
    return reading;
}

DialReading ReadTravel(double travel, const DialSetting& dial) {
    if (dial.DivisionsPerTurn < 1) {
        throw CutError(std::string(dial.Name) + " divisions per turn must be at least 1");
    }
    const double turn = dial.DivisionsPerTurn;
    DialReading reading = CountTurns(travel, turn);
    double q = reading.Divisions;
    if (dial.Positive) {
        q = CheckedResult(dial.Origin + q);
        if (q > turn || (dial.WrapAtFullTurn && q == turn)) {
            q = q - turn;
        }
    } else {
        q = CheckedResult(dial.Origin - q);
        if (q < 0) {
            q = q + turn;
        }
    }
    reading.Divisions = q;
    return reading;
}

} // namespace globturn
