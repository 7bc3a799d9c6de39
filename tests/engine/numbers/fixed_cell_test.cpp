// The table cells' shortcut and its 128-bit integers: the integers against long multiplication
// bit by bit, the cells against the 18-digit record, above all next to the halves.
#include "fixed_cell.h"
#include "number_text_detail.h"
#include "uint128.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace globturn {
namespace {

// a x b by shifting and adding one bit of b at a time: slow, and obviously right.
UInt128 ShiftAndAdd(std::uint64_t a, std::uint64_t b) {
    UInt128 product;
    for (int bit = 0; bit < 64; ++bit) {
        if (((b >> bit) & 1) != 0) {
            product = product + (UInt128{a} << bit);
        }
    }
    return product;
}

TEST(UInt128, fullProductsAgreeWithLongMultiplication) {
    std::mt19937_64 random(7);
    const std::uint64_t edges[] = {
        0, 1, 2, 0xFFFF'FFFF, 0x1'0000'0000, ~std::uint64_t{0}, std::uint64_t{1} << 63};
    for (const std::uint64_t a : edges) {
        for (const std::uint64_t b : edges) {
            ASSERT_EQ(MultiplyFull(a, b), ShiftAndAdd(a, b)) << a << " x " << b;
        }
    }
    for (int i = 0; i < 20'000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        ASSERT_EQ(MultiplyFull(a, b), ShiftAndAdd(a, b)) << a << " x " << b;
    }
}

TEST(UInt128, carriesBorrowsAndShifts) {
    const UInt128 allLow{0, ~std::uint64_t{0}};
    EXPECT_EQ(allLow + 1, (UInt128{1, 0}));
    EXPECT_EQ((UInt128{1, 0}) - 1, allLow);
    EXPECT_EQ(UInt128{0} - 1, (UInt128{~std::uint64_t{0}, ~std::uint64_t{0}}));
    EXPECT_EQ((UInt128{1} << 127) >> 127, UInt128{1});
    EXPECT_EQ((UInt128{0x5, 0x8000'0000'0000'0000}) >> 64, UInt128{0x5});
    EXPECT_EQ((UInt128{0x5, 0x8000'0000'0000'0000}) >> 63, UInt128{0xB});
    EXPECT_EQ(UInt128{3} << 64, (UInt128{3, 0}));
    EXPECT_EQ(LowBits(UInt128{0xF, 0xFF}, 68), (UInt128{0xF, 0xFF}));
    EXPECT_EQ(LowBits(UInt128{0xF, 0xFF}, 4), UInt128{0xF});
    EXPECT_LT((UInt128{0, ~std::uint64_t{0}}), (UInt128{1, 0}));
    EXPECT_EQ((UInt128{1, 0}).TopBit(), 64);
    EXPECT_EQ(UInt128{}.TopBit(), -1);
    EXPECT_EQ((UInt128{3, 0}) * 10, (UInt128{30, 0}));
}

std::string ByRecord(double value, int places) {
    std::string text;
    AppendFixedByDigitRecord(text, value, 9, places, '.');
    return text;
}

// Every value the shortcut writes must read as the 18-digit record writes it. The values come
// from all exponents that reach the shortcut, and from the doubles within 64 units of the last
// place of a half at the given places, where the two roundings could part.
TEST(FixedCell, agreesWithTheDigitRecordAcrossTheRangeAndNextToHalves) {
    std::mt19937_64 random(16);
    char buffer[FixedCellCapacity];
    int written = 0;
    const auto check = [&](double value, int places) {
        const auto length = FormatFixedCell(buffer, value, 9, places, '.');
        if (length) {
            ++written;
            ASSERT_EQ(std::string(buffer, *length), ByRecord(value, places))
                << std::hexfloat << value << " places " << places;
        }
    };
    for (int i = 0; i < 100'000; ++i) {
        const int places = static_cast<int>(random() % 10);
        const double significand = 1.0 + std::ldexp(static_cast<double>(random() >> 12), -52);
        const double value = std::ldexp(significand, static_cast<int>(random() % 140) - 100);
        check((random() & 1) != 0 ? -value : value, places);
    }
    for (int i = 0; i < 100'000; ++i) {
        const int places = static_cast<int>(random() % 10);
        const auto whole = static_cast<double>(random() % 1'000'000'000);
        double value = (whole + 0.5) / std::pow(10.0, places);
        for (auto steps = static_cast<int>(random() % 129) - 64; steps != 0;) {
            value = std::nextafter(value, steps > 0 ? 1e300 : 0.0);
            steps += steps > 0 ? -1 : 1;
        }
        check((random() & 1) != 0 ? -value : value, places);
    }
    EXPECT_GT(written, 150'000); // most of them took the shortcut
}

} // namespace
} // namespace globturn
