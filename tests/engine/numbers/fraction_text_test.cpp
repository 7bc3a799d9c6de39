// The fraction reader and the length reader around it, case by case.
#include "fraction_text.h"

#include "test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace globturn {
namespace {

// Runs ReadFraction on its own and then through ReadLength, each over a table of texts. The first
// table expects an exact double or nothing at all; the second expects a value together with the
// source that tells which step gave it. Where that source is not Fraction, ReadLength must return
// what ReadNumber returns for the same text, fallback and separator. The constant is 2 to the
// 53rd, up to which a double holds every whole number, and several rows sit on either side of it.
constexpr double TwoPow53 = 9007199254740992.0;

// An empty expected value means the text is refused, which differs from reading zero: "0/5" gives
// 0, "0/0" gives nothing.
struct FractionCase {
    const char* text;
    std::optional<double> expected;
};

class ReadFractionCases : public testing::TestWithParam<FractionCase> {};

TEST_P(ReadFractionCases, readsAFractionOrNothing) {
    const FractionCase& c = GetParam();
    // Compares optionals with plain equality and no tolerance, so "1/3" must give the very double
    // that 1.0 / 3 gives.
    EXPECT_EQ(ReadFraction(c.text), c.expected) << "text: '" << c.text << "'";
}

// With a whole part, the limit applies to whole x denominator + numerator. "4503599627370495 2/2"
// makes 9007199254740992, which a double still holds, and divides to 2 to the 52nd;
// "4503599627370496 1/2" would need 9007199254740993 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFractionCases,
    testing::Values(
        FractionCase{"5/4", 1.25}, FractionCase{"1 1/4", 1.25}, FractionCase{"1/64", 0.015625},
        FractionCase{"-3/8", -0.375}, FractionCase{"+1/2", 0.5}, FractionCase{"-1 1/4", -1.25},
        FractionCase{"  1   1/4  ", 1.25}, FractionCase{"1 5/4", 2.25}, FractionCase{"0/5", 0},
        FractionCase{"007/008", 0.875}, FractionCase{"1/3", 1.0 / 3},
        FractionCase{"2 2/3", 8.0 / 3}, FractionCase{"9007199254740992/1", TwoPow53},
        FractionCase{"1/9007199254740992", 1 / TwoPow53},
        FractionCase{"4503599627370495 2/2", TwoPow53 / 2},
        // Whole numbers and decimals are ReadNumber's.
        FractionCase{"", std::nullopt}, FractionCase{"5", std::nullopt},
        FractionCase{"1 1", std::nullopt}, FractionCase{"1.5/2", std::nullopt},
        FractionCase{"1/2.5", std::nullopt}, FractionCase{"1 0,5/2", std::nullopt},
        FractionCase{"1e1/2", std::nullopt},
        // Division by zero, and numbers a double does not hold exactly.
        FractionCase{"1/0", std::nullopt}, FractionCase{"1 1/0", std::nullopt},
        FractionCase{"0/0", std::nullopt}, FractionCase{"9007199254740993/1", std::nullopt},
        FractionCase{"1/9007199254740993", std::nullopt},
        FractionCase{"4503599627370496 1/2", std::nullopt},
        FractionCase{"99999999999999999999999/2", std::nullopt},
        // Blanks only before, between the whole part and the numerator, and after.
        FractionCase{"1 /4", std::nullopt}, FractionCase{"1/ 4", std::nullopt},
        FractionCase{"- 3/4", std::nullopt}, FractionCase{"\t1/4", std::nullopt},
        FractionCase{"1-1/4", std::nullopt}, FractionCase{"1/4/2", std::nullopt},
        FractionCase{"1 1 1/4", std::nullopt}, FractionCase{"/4", std::nullopt},
        FractionCase{"1/", std::nullopt}, FractionCase{"-", std::nullopt},
        FractionCase{"1/4 in", std::nullopt}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

// Needs its own test because -0.0 == 0.0, so a row in the table would pass with either sign.
TEST(ReadFraction, minusZeroIsNegativeAsTheStrictSyntaxGivesIt) {
    EXPECT_TRUE(std::signbit(*ReadFraction("-0/4")));
}

struct LengthCase {
    const char* text;
    char separator;
    double value;
    NumberSource source;
};

class ReadLengthCases : public testing::TestWithParam<LengthCase> {};

TEST_P(ReadLengthCases, readsAFractionOrAsReadNumber) {
    const LengthCase& c = GetParam();
    const NumberReading reading = ReadLength(c.text, 0, c.separator);
    EXPECT_EQ(reading.Value, c.value) << "text: '" << c.text << "'";
    EXPECT_EQ(reading.Source, c.source) << "text: '" << c.text << "'";
    // The fallback is 0 in both calls, so the rows for empty and unreadable text expect 0 as well.
    if (c.source != NumberSource::Fraction) {
        EXPECT_EQ(reading.Value, ReadNumber(c.text, 0, c.separator));
    }
}

// A text refused as a fraction goes on to ReadNumber, which can still find digits: "1 1/0" loses
// its blank and slash and reads as 110. The comma in "1 0,5/2" is dropped too, even as the
// separator, which leaves 1052.
INSTANTIATE_TEST_SUITE_P(Cases, ReadLengthCases,
                         testing::Values(LengthCase{"1 1/4", '.', 1.25, NumberSource::Fraction},
                                         LengthCase{"1 1/4", ',', 1.25, NumberSource::Fraction},
                                         LengthCase{"1/64", ',', 0.015625, NumberSource::Fraction},
                                         LengthCase{"20", '.', 20, NumberSource::Written},
                                         LengthCase{"0,5", ',', 0.5, NumberSource::Written},
                                         LengthCase{"1 1/0", '.', 110, NumberSource::Joined},
                                         LengthCase{"1 0,5/2", ',', 1052, NumberSource::Joined},
                                         LengthCase{"1.5/2", '.', 1.52, NumberSource::Joined},
                                         LengthCase{"1/4 in", '.', 14, NumberSource::Joined},
                                         LengthCase{"1-1/4", '.', 0, NumberSource::NoNumber},
                                         LengthCase{" ", '.', 0, NumberSource::Empty}),
                         [](const auto& info) { return CaseName(info.index, info.param.text); });

} // namespace
} // namespace globturn
