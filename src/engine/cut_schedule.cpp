// The cut schedule. Faults are detected from the operands and results of the few operations
// that can raise them, so the schedule ends at the very operation that would trap.
#include "cut_schedule.h"
#include "extended_radicand.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace globturn {
namespace {

constexpr double TwoPow53 = 9007199254740992.0;

[[noreturn]] void Fault(std::string_view message) {
    throw CutError(std::string(message));
}

double CheckedResult(double value) {
    if (std::isinf(value)) {
        Fault(OverflowMessage);
    }
    return value;
}

double Divide(double dividend, double divisor) {
    if (divisor == 0) {
        Fault(dividend == 0 ? InvalidOperationMessage : DivisionByZeroMessage);
    }
    return CheckedResult(dividend / divisor);
}

std::string SqrtDomainMessage() {
    constexpr std::string_view function = "sqrt";
    constexpr std::string_view kind = "DOMAIN";
    return std::string(function) + ": " + std::string(kind) + " error";
}

// Where every subtraction of one turn is exact, the remainder is fmod's and the count follows.
DialReading ExactTurns(double travel, double divisionsPerTurn) {
    const double remainder = std::fmod(travel, divisionsPerTurn);
    return {(travel - remainder) / divisionsPerTurn, remainder};
}

// Reads the dial for a travel in divisions: whole turns, then the origin applied once. The
// longitudinal ring keeps a reading that lands exactly on a full turn; the cross ring wraps it.
DialReading ReadDial(double travel, std::int32_t divisionsPerTurn, double origin, bool positive,
                     bool wrapAtFullTurn, const char* dialName) {
    if (divisionsPerTurn < 1) {
        throw CutError(std::string(dialName) + " divisions per turn must be at least 1");
    }
    const double turn = divisionsPerTurn;
    DialReading reading = CountTurns(travel, turn);
    double q = reading.Divisions;
    if (positive) {
        q = CheckedResult(origin + q);
        if (q > turn || (wrapAtFullTurn && q == turn)) {
            q = q - turn;
        }
    } else {
        q = CheckedResult(origin - q);
        if (q < 0) {
            q = q + turn;
        }
    }
    reading.Divisions = q;
    return reading;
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

CutScheduler::CutScheduler(const CutJob& job, MathErrorHandler onMathError)
    : job_(job), onMathError_(std::move(onMathError)), ballRadius_(0.5 * job.BallDiameter),
      barRadius_(0.5 * job.BarDiameter) {}

std::optional<CutRow> CutScheduler::Next() {
    if (ended_ || position_ > ballRadius_) {
        ended_ = true;
        return std::nullopt;
    }
    const double x = position_;
    const double radius = ballRadius_;

    // With a 64-bit significand, rounded once to double; too large for a double is an overflow.
    const double radicand = CheckedResult(ExtendedRadicand(x, radius));
    if (radicand < 0) {
        ended_ = true;
        if (onMathError_) {
            onMathError_(SqrtDomainMessage());
        }
        return std::nullopt;
    }
    const double outlineRadius = std::sqrt(radicand);

    CutRow row;
    row.N = cutNumber_;
    row.XF = x;
    row.YF = barRadius_ - outlineRadius;
    row.WD = 2 * outlineRadius;
    if (row.YF < 0) {
        ended_ = true;
        return std::nullopt;
    }
    if (cutNumber_ > 0) {
        row.DX = x - previousPosition_;
        row.DY = row.YF - previousDepth_;
    }

    const DialReading longitudinal =
        ReadDial(Divide(x, job_.LongDistPerDiv), job_.LongDivPerTurn, job_.LongOrigin,
                 job_.LongPositiveFeed, false, "Longitudinal");
    const DialReading cross =
        ReadDial(Divide(row.YF, job_.CrossDistPerDiv), job_.CrossDivPerTurn, job_.CrossOrigin,
                 job_.CrossPositiveFeed, true, "Cross feed");
    row.XT = longitudinal.Turns;
    row.XD = longitudinal.Divisions;
    row.YT = cross.Turns;
    row.YD = cross.Divisions;

    if (cutNumber_ >= MaxCuts) {
        ended_ = true;
        throw CutError("The table would hold more than " + std::to_string(MaxCuts) +
                       " cuts; enter a larger Longitudinal Feed Increment");
    }

    previousPosition_ = x;
    previousDepth_ = row.YF;
    ++cutNumber_;
    // Repeated addition, never N x increment: the accumulated rounding decides whether a last
    // cut lands exactly on the equator. It cannot overflow: x <= R and the increment <= R
    // after the first row.
    position_ = x + job_.LongitudinalFeed;
    return row;
}

} // namespace globturn
