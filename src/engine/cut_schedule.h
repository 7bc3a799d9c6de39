// The stepped cuts that turn a ball from round bar: one row per cut from the pole towards the
// equator, with the depth, the increments, the work diameter and both dial readings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace globturn {

// An error that ends a rebuild; its message is what the user reads.
class CutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view InvalidOperationMessage = "Invalid floating point operation";
inline constexpr std::string_view DivisionByZeroMessage = "Floating point division by zero";
inline constexpr std::string_view OverflowMessage = "Floating point overflow";

// The most cuts one report holds. A smaller increment would take longer to show than a
// machinist waits, and an increment too small to move the tool would never end.
inline constexpr std::int32_t MaxCuts = 50'000;

// Told of the square root of a negative number ("sqrt: DOMAIN error"); the schedule then ends.
using MathErrorHandler = std::function<void(const std::string& message)>;

// The numeric inputs of one computation, read afresh at each rebuild.
struct CutJob {
    double BarDiameter = 0;
    double BallDiameter = 0;
    double LongitudinalFeed = 0;
    double LongOrigin = 0;
    double CrossOrigin = 0;
    bool LongPositiveFeed = true;
    bool CrossPositiveFeed = true;
    double LongDistPerDiv = 0;
    std::int32_t LongDivPerTurn = 100;
    double CrossDistPerDiv = 0;
    std::int32_t CrossDivPerTurn = 100;
};

// One computed cut. The turn counts are whole numbers kept as doubles: a travel of billions of
// turns is still counted, and the report writes them in a decimal form anyway.
struct CutRow {
    std::int32_t N = 0;
    double XF = 0;
    double DX = 0;
    double YF = 0;
    double DY = 0;
    double WD = 0;
    double XT = 0;
    double XD = 0;
    double YT = 0;
    double YD = 0;
};

// Hands out the rows one at a time, each complete before the next is computed.
class CutScheduler {
public:
    CutScheduler(const CutJob& job, MathErrorHandler onMathError);

    // The next row, or nothing once the schedule has ended. Throws CutError for an arithmetic
    // fault, a dial with fewer than one division per turn, or a schedule past MaxCuts.
    std::optional<CutRow> Next();

private:
    CutJob job_;
    MathErrorHandler onMathError_;
    double ballRadius_;
    double barRadius_;
    double position_ = 0;
    std::int32_t cutNumber_ = 0;
    double previousPosition_ = 0;
    double previousDepth_ = 0;
    bool ended_ = false;
};

// A dial reading: whole turns of the handle and the divisions shown on its ring.
struct DialReading {
    double Turns = 0;
    double Divisions = 0;
};

// Turns `travel` (in divisions) into complete turns and the remainder, exactly as subtracting
// one turn at a time would, without the time that takes.
DialReading CountTurns(double travel, double divisionsPerTurn);

} // namespace globturn
