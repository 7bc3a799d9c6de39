// Unsigned 128-bit integers in two 64-bit halves: the exact integer arithmetic of the table
// cells and of the radicand, in standard C++ on every compiler and processor.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace globturn {

struct UInt128 {
    std::uint64_t High = 0; // declared first: the defaulted ordering compares it first
    std::uint64_t Low = 0;

    constexpr UInt128() = default;
    constexpr UInt128(std::uint64_t low) : Low(low) {} // implicit: widens as a built-in would
    constexpr UInt128(std::uint64_t high, std::uint64_t low) : High(high), Low(low) {}

    friend constexpr bool operator==(const UInt128&, const UInt128&) = default;
    friend constexpr std::strong_ordering operator<=>(const UInt128&, const UInt128&) = default;

    constexpr bool IsZero() const { return (High | Low) == 0; }

    // The position of the highest set bit; -1 for zero.
    constexpr int TopBit() const {
        if (High != 0) {
            return 127 - std::countl_zero(High);
        }
        return 63 - std::countl_zero(Low);
    }
};

// The full product of two 64-bit integers, from 32-bit halves.
constexpr UInt128 MultiplyFull(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t Mask32 = 0xFFFF'FFFF;
    const std::uint64_t aLow = a & Mask32;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & Mask32;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column never overflows: three 32-bit terms sum below 2^64.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & Mask32) + (highLow & Mask32);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & Mask32)};
}

// The product modulo 2^128.
constexpr UInt128 operator*(const UInt128& a, std::uint64_t b) {
    UInt128 product = MultiplyFull(a.Low, b);
    product.High += a.High * b;
    return product;
}

constexpr UInt128 operator+(const UInt128& a, const UInt128& b) {
    const std::uint64_t low = a.Low + b.Low;
    return {a.High + b.High + (low < a.Low ? 1 : 0), low};
}

constexpr UInt128 operator-(const UInt128& a, const UInt128& b) {
    return {a.High - b.High - (a.Low < b.Low ? 1 : 0), a.Low - b.Low};
}

constexpr UInt128 operator&(const UInt128& a, const UInt128& b) {
    return {a.High & b.High, a.Low & b.Low};
}

constexpr UInt128 operator|(const UInt128& a, const UInt128& b) {
    return {a.High | b.High, a.Low | b.Low};
}

// Shifts by 0 to 127 places.
constexpr UInt128 operator>>(const UInt128& a, int shift) {
    if (shift == 0) {
        return a;
    }
    if (shift >= 64) {
        return {0, a.High >> (shift - 64)};
    }
    return {a.High >> shift, (a.Low >> shift) | (a.High << (64 - shift))};
}

constexpr UInt128 operator<<(const UInt128& a, int shift) {
    if (shift == 0) {
        return a;
    }
    if (shift >= 64) {
        return {a.Low << (shift - 64), 0};
    }
    return {(a.High << shift) | (a.Low >> (64 - shift)), a.Low << shift};
}

// The bits below `count` (0 to 127) of `a`.
constexpr UInt128 LowBits(const UInt128& a, int count) {
    return a & ((UInt128{1} << count) - 1);
}

} // namespace globturn
