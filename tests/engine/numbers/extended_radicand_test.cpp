// The radicand with a 64-bit significand: the same bits on every platform as x87 extended
// precision gives on x86-64 Linux, where the results below were taken.
#include "extended_radicand.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace globturn {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

struct RadicandCase {
    const char* name;
    double x, radius, expected;
};

class RadicandResults : public testing::TestWithParam<RadicandCase> {};

TEST_P(RadicandResults, areTheExtendedEvaluationsBits) {
    const RadicandCase& c = GetParam();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedRadicand(c.x, c.radius)),
              std::bit_cast<std::uint64_t>(c.expected))
        << std::hexfloat << ExtendedRadicand(c.x, c.radius) << " for " << c.expected;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedRadicandInIntegers(c.x, c.radius)),
              std::bit_cast<std::uint64_t>(c.expected))
        << std::hexfloat << ExtendedRadicandInIntegers(c.x, c.radius) << " for " << c.expected;
}

// The double-rounding cases differ from the exact value rounded once to double (in the last
// bit); the last three come out as 0 although the exact value is not, because x - R rounds to R.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadicandResults,
    testing::Values(
        RadicandCase{"pole", 0x0p+0, 0x1.4p+3, 0x0p+0},
        RadicandCase{"equator", 0x1.4p+3, 0x1.4p+3, 0x1.9p+6},
        RadicandCase{"secondCutOfTheFirstRun", 0x1.999999999999ap-5, 0x1.4p+3,
                     0x1.feb851eb851ecp-1},
        RadicandCase{"beforeThePole", -0x1.999999999999ap-5, 0x1.4p+3, -0x1.00a3d70a3d70ap+0},
        RadicandCase{"doubleRoundingUp", 0x1.e53baa5806cf5p+1, 0x1.e53baa5806cf5p+1,
                     0x1.cbdd90acbfdcep+3},
        RadicandCase{"doubleRoundingDown", 0x1.9b1a0e9865f94p-2, 0x1.9b1a0e9865f94p-2,
                     0x1.4a1656c2279cp-3},
        RadicandCase{"doubleRoundingNearTheEquator", 0x1.691a5ac5a0a38p+2, 0x1.691a5ac5a0a3ap+2,
                     0x1.fd5b56b7ef61ap+4},
        RadicandCase{"doubleRoundingTwoUnitsBefore", 0x1.761fa90e3afc1p+4, 0x1.761fa90e3afc3p+4,
                     0x1.116042effab78p+9},
        RadicandCase{"denormalResult", 0x1p-531, 0x1.8p-530, 0x0.0000000005p-1022},
        RadicandCase{"aboveHalfTheLeastDenormal", 0x1.8p-538, 0x1.8p-538, 0x0.0000000000001p-1022},
        RadicandCase{"quarterOfTheLeastDenormal", 0x1p-538, 0x1p-538, 0x0p+0},
        RadicandCase{"overflow", 0x1.0b8e0acac4eafp+661, 0x1.4e718d7d7625ap+663, Infinity},
        RadicandCase{"negativeOverflow", -0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1022,
                     -Infinity},
        RadicandCase{"largestDoubleBall", 0x1.fffffffffffffp+1022, 0x1.fffffffffffffp+1022,
                     Infinity},
        RadicandCase{"denormalPositionBesideASmallBall", 0x0.0000000000001p-1022, 0x1p-600, 0x0p+0},
        RadicandCase{"denormalPositionBesideALargeBall", 0x0.0000000000001p-1022, 0x1.8p+500,
                     0x0p+0},
        RadicandCase{"negativePositionBesideALargeBall", -0x1p-40, 0x1.8p+30, 0x0p+0}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs from a fixed seed in the shapes that reach each part of the arithmetic: cuts along a
// ball, any two finite doubles, positions within a few units of the equator, tiny balls with
// denormal results, and positions far smaller or larger than the radius. The integers and
// std::ldexp make the same pairs on every platform.
class RadicandPairs {
public:
    struct Pair {
        double x, radius;
    };

    Pair Next() {
        const std::uint64_t shape = count_++ % 5;
        if (shape == 0) {
            const double radius = Scaled(-10, 14);
            const double fraction = std::ldexp(static_cast<double>(random_() >> 11), -53);
            return {radius * fraction, radius};
        }
        if (shape == 1) {
            double x = Infinity;
            double radius = Infinity;
            while (!std::isfinite(x) || !std::isfinite(radius)) {
                x = std::bit_cast<double>(random_());
                radius = std::bit_cast<double>(random_());
            }
            return {x, radius};
        }
        if (shape == 2) {
            const double radius = Scaled(-1074, 1023);
            double x = radius;
            for (std::uint64_t k = random_() % 6; k > 0; --k) {
                x = std::nextafter(x, 0.0);
            }
            return {x, radius};
        }
        if (shape == 3) {
            const double radius = Scaled(-600, -480);
            const double fraction = std::ldexp(static_cast<double>(random_() >> 11), -53);
            return {radius * fraction, radius};
        }
        const double x = Scaled(-1074, 80);
        return {(random_() & 1) != 0 ? -x : x, Scaled(-40, 40)};
    }

private:
    // A double with a random significand and a binary exponent from low to high.
    double Scaled(int low, int high) {
        const double significand = 1.0 + std::ldexp(static_cast<double>(random_() >> 12), -52);
        const auto span = static_cast<std::uint64_t>(high - low + 1);
        return std::ldexp(significand, low + static_cast<int>(random_() % span));
    }

    std::mt19937_64 random_{20260416};
    std::uint64_t count_ = 0;
};

// The results of 500,000 pairs, folded into one number (FNV-1a over their bits) on x86-64
// Linux where they were also compared with long double one by one.
constexpr std::uint64_t ExtendedResultsDigest = 2914265911855707374u;

TEST(ExtendedRadicand, integersGiveTheExtendedBitsForManyPairs) {
    RadicandPairs pairs;
    std::uint64_t digest = 14695981039346656037u;
    for (int i = 0; i < 500'000; ++i) {
        const auto [x, radius] = pairs.Next();
        const double result = ExtendedRadicandInIntegers(x, radius);
        if (RadicandUsesLongDouble) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(result),
                      std::bit_cast<std::uint64_t>(ExtendedRadicand(x, radius)))
                << std::hexfloat << "x " << x << " radius " << radius;
        }
        const auto bits = std::bit_cast<std::uint64_t>(result);
        for (int byte = 0; byte < 8; ++byte) {
            digest = (digest ^ ((bits >> (8 * byte)) & 0xFF)) * 1099511628211u;
        }
    }
    EXPECT_EQ(digest, ExtendedResultsDigest);
}

TEST(ExtendedRadicand, infinitiesAndNaNsFollowTheUsualRules) {
    EXPECT_TRUE(std::isnan(ExtendedRadicandInIntegers(0, Infinity)));
    EXPECT_EQ(ExtendedRadicandInIntegers(-Infinity, 10), -Infinity);
    EXPECT_TRUE(std::isnan(ExtendedRadicandInIntegers(std::nan(""), 10)));
}

} // namespace
} // namespace globturn
