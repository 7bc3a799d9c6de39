// The radicand in integers: the exact sums and products of doubles, each rounded to 64
// significant bits as x87 extended precision rounds them, so every platform gives the same
// depths.
#include "extended_radicand.h"
#include "uint128.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace globturn {
namespace {

// System V's x86-64 ABI starts every thread with the x87 at 64-bit precision; Windows' starts
// threads at 53 bits, so there a long double evaluation would depend on who set up the thread.
#if defined(_WIN32)
constexpr bool LongDoubleIsExtended = false;
#else
constexpr bool LongDoubleIsExtended = std::numeric_limits<long double>::digits == 64;
#endif

constexpr std::uint64_t TopBit64 = std::uint64_t{1} << 63;

// A non-negative number Significand x 2^Exponent with the top bit of Significand set, as the
// extended format keeps it; zero when Significand is 0.
struct Extended {
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

bool IsZero(const Extended& value) {
    return value.Significand == 0;
}

// |value| of a finite double, exactly.
Extended FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        if (fraction == 0) {
            return {};
        }
        const int shift = std::countl_zero(fraction);
        return {fraction << shift, -1074 - shift};
    }
    return {(fraction | (std::uint64_t{1} << 52)) << 11, biased - 1075 - 11};
}

// value x 2^exponent rounded to 64 bits, to nearest, ties to even. Bit 0 of value may be a
// sticky bit: one that stands for nonzero bits below it and lies strictly between the exact
// value and its truncation, so it decides the rounding as they would.
Extended Round(UInt128 value, int exponent) {
    const int top = value.TopBit();
    if (top < 0) {
        return {};
    }
    // A sticky bit comes only with a top bit at 126 or 127: it moves up one place at most.
    value = value << (127 - top);
    exponent -= 127 - top;
    std::uint64_t kept = value.High;
    if (value.Low > TopBit64 || (value.Low == TopBit64 && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) {
            return {TopBit64, exponent + 65};
        }
    }
    return {kept, exponent + 64};
}

Extended Square(const Extended& value) {
    if (IsZero(value)) {
        return {};
    }
    return Round(MultiplyFull(value.Significand, value.Significand), 2 * value.Exponent);
}

bool Less(const Extended& a, const Extended& b) {
    if (IsZero(a) || IsZero(b)) {
        return IsZero(a) && !IsZero(b);
    }
    if (a.Exponent != b.Exponent) {
        return a.Exponent < b.Exponent;
    }
    return a.Significand < b.Significand;
}

// significand x 2^64, shifted right by `distance` places; the bits that fall off leave a
// sticky bit.
UInt128 Aligned(std::uint64_t significand, int distance) {
    if (distance == 0) {
        return {significand, 0};
    }
    if (distance < 64) {
        return {significand >> distance, significand << (64 - distance)};
    }
    if (distance == 64) {
        return {0, significand};
    }
    if (distance < 128) {
        const bool lost = (significand << (128 - distance)) != 0;
        return {0, (significand >> (distance - 64)) | (lost ? 1 : 0)};
    }
    return {0, 1};
}

// large ± small, rounded; large >= small. The larger sits in the upper half of 128 bits, so
// the lower half is zero there and a sticky bit of the smaller stays strictly inside.
Extended AddOrSubtract(const Extended& large, const Extended& small, bool subtract) {
    if (IsZero(small)) {
        return large;
    }
    const UInt128 upper{large.Significand, 0};
    const UInt128 lower = Aligned(small.Significand, large.Exponent - small.Exponent);
    const int exponent = large.Exponent - 64;
    if (subtract) {
        return Round(upper - lower, exponent);
    }
    const UInt128 sum = upper + lower;
    if (sum < upper) {
        // Carried out of 128 bits: halve, keeping the dropped bit as a sticky bit.
        const UInt128 halved = (sum >> 1) | UInt128{TopBit64, sum.Low & 1};
        return Round(halved, exponent + 1);
    }
    return Round(sum, exponent);
}

struct SignedExtended {
    Extended Magnitude;
    bool Negative = false;
};

SignedExtended Difference(const Extended& a, const Extended& b) {
    if (Less(a, b)) {
        return {AddOrSubtract(b, a, true), true};
    }
    return {AddOrSubtract(a, b, true), false};
}

// The rounding to double, denormals included; infinity beyond the largest double.
double ToDouble(const Extended& value, bool negative) {
    const std::uint64_t sign = negative ? TopBit64 : 0;
    if (IsZero(value)) {
        return std::bit_cast<double>(sign);
    }
    const int biased = value.Exponent + 63 + 1023;
    // Denormals keep fewer bits: none below 2^-1074.
    const int dropped = biased >= 1 ? 11 : 11 + 1 - biased;
    std::uint64_t kept = 0;
    if (dropped < 64) {
        kept = value.Significand >> dropped;
        const std::uint64_t rest = value.Significand & ((std::uint64_t{1} << dropped) - 1);
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        if (rest > half || (rest == half && (kept & 1) != 0)) {
            ++kept; // a carry into the exponent is what the encoding wants
        }
    } else if (dropped == 64 && value.Significand != TopBit64) {
        kept = 1; // above half the least denormal; exactly half is a tie, to the even zero
    }
    constexpr std::uint64_t Infinity = 0x7FF0'0000'0000'0000;
    if (biased >= 2047) {
        return std::bit_cast<double>(sign | Infinity);
    }
    // The significand's implicit bit adds one to the exponent field: start one lower. A carry
    // from the largest double gives exactly the infinity's bits.
    const std::uint64_t exponentField = biased >= 1 ? static_cast<std::uint64_t>(biased - 1) : 0;
    return std::bit_cast<double>(sign | ((exponentField << 52) + kept));
}

} // namespace

const bool RadicandUsesLongDouble = LongDoubleIsExtended;

double ExtendedRadicand(double x, double radius) {
    if constexpr (LongDoubleIsExtended) {
        // Each operation rounds to 64 bits in the x87; the conversion rounds to double.
        const long double offset = static_cast<long double>(x) - radius;
        return static_cast<double>(static_cast<long double>(radius) * radius - offset * offset);
    } else {
        return ExtendedRadicandInIntegers(x, radius);
    }
}

double ExtendedRadicandInIntegers(double x, double radius) {
    if (!std::isfinite(x) || !std::isfinite(radius)) {
        // Infinities and NaNs give the same kind of result at any precision.
        const double offset = x - radius;
        return radius * radius - offset * offset;
    }
    const Extended xMagnitude = FromDouble(x);
    const Extended radiusMagnitude = FromDouble(radius);
    // x − R: a difference of magnitudes when the signs agree, a sum otherwise. Only its
    // magnitude matters once it is squared.
    Extended offset;
    if (std::signbit(x) == std::signbit(radius)) {
        offset = Difference(xMagnitude, radiusMagnitude).Magnitude;
    } else if (Less(xMagnitude, radiusMagnitude)) {
        offset = AddOrSubtract(radiusMagnitude, xMagnitude, false);
    } else {
        offset = AddOrSubtract(xMagnitude, radiusMagnitude, false);
    }
    const SignedExtended radicand = Difference(Square(radiusMagnitude), Square(offset));
    return ToDouble(radicand.Magnitude, radicand.Negative);
}

} // namespace globturn
