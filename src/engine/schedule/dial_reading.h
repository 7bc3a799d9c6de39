// The readings of the two feed dials: whole turns of the handle and the divisions on the ring.
#pragma once

#include <cstdint>

namespace globturn {

struct DialReading {
    double Turns = 0;
    double Divisions = 0;
};

// Turns `travel` (in divisions) into complete turns and the remainder, exactly as subtracting
// one turn at a time would, without the time that takes.
DialReading CountTurns(double travel, double divisionsPerTurn);

// How a dial counts: its ring, its origin and its direction.
struct DialSetting {
    std::int32_t DivisionsPerTurn = 100;
    double DistancePerDivision = 0;
    double Origin = 0;
    bool Positive = true;
    // The cross ring wraps a reading that lands exactly on a full turn; the longitudinal ring
    // keeps it (100.0, not 0.0).
    bool WrapAtFullTurn = false;
    const char* Name = ""; // "Longitudinal", "Cross feed": names the dial in its error
};

// The reading that puts the tool `distance` from the origin. Throws CutError for a distance per
// division of 0, a travel beyond the doubles or fewer than one division per turn.
DialReading ReadDial(double distance, const DialSetting& dial);

// The same for a distance the dial reads as a whole division: the rounding of the division taken
// off, the reading written whole.
DialReading ReadWholeDial(double distance, const DialSetting& dial);

// The reading for a travel already in divisions.
DialReading ReadTravel(double travel, const DialSetting& dial);

} // namespace globturn
