// The fixed form of the table's cells, computed exactly from a double's bits in integers; the
// slower 18-digit record is left for the values this cannot settle.
#include "fixed_cell.h"
#include "uint128.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace globturn {
namespace {

// The places of the fast path's results: 10^places for places 0 to 9.
constexpr std::array<std::uint64_t, 10> PowersOfTen{
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
constexpr std::uint64_t FastLimit = 999'999'999; // nine digits: never the exponent layout

using Wide = UInt128;

constexpr Wide WidePowerOfTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i) {
        power = power * 10;
    }
    return power;
}

constexpr int MaxWideDigitsExponent = 22; // 2^53 x 10^22 < 2^127
constexpr auto WidePowersOfTen = [] {
    std::array<Wide, MaxWideDigitsExponent + 1> powers{};
    for (int i = 0; i <= MaxWideDigitsExponent; ++i) {
        powers[static_cast<std::size_t>(i)] = WidePowerOfTen(i);
    }
    return powers;
}();

int DecimalDigitCount(std::uint64_t value) {
    int count = 0;
    for (; value != 0; value /= 10) {
        ++count;
    }
    return count;
}

// For a value next to a half: mantissa x 2^-shift rounded to 18 significant digits (ties to
// even) and then to `places` decimals half away from zero, all in integers. `whole` is the
// integer part of the value x 10^places. Nothing when the digits do not fit.
std::optional<std::uint64_t> NearHalfDigits(std::uint64_t mantissa, int shift, int places,
                                            std::uint64_t whole) {
    // t decimals put the value's 18 significant digits before the point:
    // 10^17 <= value x 10^t < 10^18.
    int t = 18 - DecimalDigitCount(whole) + places;
    constexpr std::uint64_t Low = 100'000'000'000'000'000;
    constexpr std::uint64_t High = 1'000'000'000'000'000'000;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (t < places || t > MaxWideDigitsExponent) {
            return std::nullopt;
        }
        const Wide scaled = WidePowersOfTen[static_cast<std::size_t>(t)] * mantissa;
        const Wide digits = scaled >> shift;
        if (digits >= High) {
            --t;
            continue;
        }
        if (digits < Low) {
            ++t;
            continue;
        }
        const Wide fraction = LowBits(scaled, shift);
        const Wide half = Wide{1} << (shift - 1);
        const bool up = fraction > half || (fraction == half && (digits.Low & 1) != 0);
        const std::uint64_t record = digits.Low + (up ? 1 : 0);
        const int dropped = t - places; // at least 9 here
        if (dropped > 19) {
            return 0; // the record is below 10^18 + 1, under half of 10^20
        }
        const std::uint64_t unit = WidePowersOfTen[static_cast<std::size_t>(dropped)].Low;
        return record / unit + (record % unit >= unit / 2 ? 1 : 0);
    }
    return std::nullopt;
}

// |value| x 10^places rounded half away from zero, as the 18-digit record would round it, for
// the cells of the table: computed exactly from the double's bits. The 18-digit decimal lies
// within 0.5E-9 of the scaled value here, so it rounds the same way unless the exact fraction
// is that close to one half; those values are rounded to 18 digits first, in integers. Values
// of ten digits or more take the record.
std::optional<std::uint64_t> ScaledFixedDigits(double value, int places) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    if (biasedExponent == 0) {
        return 0; // zero or denormal: far below half a unit of the ninth place
    }
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biasedExponent; // |value| = mantissa x 2^-shift
    if (shift <= 0) {
        return std::nullopt; // 2^52 or more: beyond nine digits
    }
    if (shift >= 128) {
        return 0;
    }
    const Wide scaled = MultiplyFull(mantissa, PowersOfTen[static_cast<std::size_t>(places)]);
    const Wide whole = scaled >> shift;
    if (whole >= FastLimit) {
        return std::nullopt;
    }
    const Wide fraction = LowBits(scaled, shift);
    const Wide half = Wide{1} << (shift - 1);
    constexpr int MarginBits = 29; // 2^-29 > 0.5E-9, the 18-digit decimal's largest error here
    if (shift > MarginBits && fraction != half) {
        const Wide distance = fraction > half ? fraction - half : half - fraction;
        if (distance <= (Wide{1} << (shift - MarginBits))) {
            return NearHalfDigits(mantissa, shift, places, whole.Low);
        }
    }
    return whole.Low + (fraction >= half ? 1 : 0);
}

} // namespace

std::optional<std::size_t> FormatFixedCell(char* buffer, double value, int precision, int places,
                                           char separator) {
    if (precision < 9 || places < 0 || places > 9) {
        return std::nullopt;
    }
    const auto digits = ScaledFixedDigits(value, places);
    if (!digits) {
        return std::nullopt;
    }
    const std::uint64_t unit = PowersOfTen[static_cast<std::size_t>(places)];
    char* end = buffer;
    if (value < 0 && *digits != 0) {
        *end++ = '-';
    }
    end = std::to_chars(end, buffer + FixedCellCapacity, *digits / unit).ptr;
    if (places > 0) {
        *end++ = separator;
        char* const fractionEnd = end + places;
        std::uint64_t fraction = *digits % unit;
        for (char* p = fractionEnd; p != end;) {
            *--p = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end = fractionEnd;
    }
    return static_cast<std::size_t>(end - buffer);
}

} // namespace globturn
