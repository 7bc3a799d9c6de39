// The number readers and forms, case by case.
#include "number_text.h"
#include "number_text_detail.h"

#include "test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace globturn {
namespace {

// Checks the readers that turn text into numbers and the forms that turn numbers into text, mostly
// by tables run through parameterized tests. ReadNumber takes text in the strict syntax as it
// stands, otherwise makes a second attempt on the characters it keeps, and gives the caller's
// fallback when that fails too. StrToFloat is tested for the strict syntax alone, and StrToIntDef
// for whole numbers with its own rules. The Fixed form is tested twice: on chosen values, and then
// against the 18-digit record for random values and for the doubles around halves.
struct ReadCase {
    const char* text;
    double expected;
};

class ReadNumberWithFullStop : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberWithFullStop, readsOrFallsBackToZero) {
    const ReadCase& c = GetParam();
    // The fallback is 0 here, so a 0 in the table may be a value read or a text refused; the tests
    // with fallback 7 tell the two apart.
    EXPECT_EQ(ReadNumber(c.text, 0, '.'), c.expected) << "text: '" << c.text << "'";
}

// The second attempt drops what cannot belong to a number and joins the rest: "1.5 x 2" becomes
// 1.52, "0x10" becomes 010 and so 10, and "1,5" becomes 15. Joining does not mend the order, so
// "1.2.3" and "1-2" still fail. In the last row, the 1 in the thirtieth decimal place and the
// exponent 30 must cancel to exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumberWithFullStop,
    testing::Values(ReadCase{"", 0}, ReadCase{" ", 0}, ReadCase{" 20 ", 20}, ReadCase{"+20", 20},
                    ReadCase{".5", 0.5}, ReadCase{"5.", 5}, ReadCase{".", 0}, ReadCase{"-", 0},
                    ReadCase{"e5", 0}, ReadCase{"1e", 1}, ReadCase{"1e+", 1},
                    ReadCase{"2.5e-1", 0.25}, ReadCase{"3 mm", 3}, ReadCase{"12.5 mm", 12.5},
                    ReadCase{"1,5", 15}, ReadCase{"1 000", 1000}, ReadCase{"$10", 10},
                    ReadCase{"0x10", 10}, ReadCase{"- 5", -5}, ReadCase{"1.5 x 2", 1.52},
                    ReadCase{"1.2.3", 0}, ReadCase{"1-2", 0}, ReadCase{"abc", 0},
                    ReadCase{"1e400", 0}, ReadCase{"-1e400", 0}, ReadCase{"1e-400", 0},
                    ReadCase{"\t5", 5}, ReadCase{"0.025", 0.025}, ReadCase{"1e499", 0},
                    ReadCase{"1e-4999", 0}, ReadCase{"4e-320", 4e-320},
                    ReadCase{"0.000000000000000000000000000001e30", 1}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

// A fallback other than 0 shows that the caller's own value comes back. Overflow counts as
// unreadable: "1e400" gives 7, not infinity.
TEST(ReadNumber, fallbackIsGivenForUnreadableText) {
    EXPECT_EQ(ReadNumber("", 7, '.'), 7);
    EXPECT_EQ(ReadNumber("abc", 7, '.'), 7);
    EXPECT_EQ(ReadNumber("1e400", 7, '.'), 7);
}

struct SourceCase {
    const char* text;
    double value;
    NumberSource source;
};

class ReadNumberSources : public testing::TestWithParam<SourceCase> {};

// A text whose kept characters stood apart reads otherwise than it looks; one whose stray
// characters stand around the number reads as it looks.
TEST_P(ReadNumberSources, sayWhichStepGaveTheValue) {
    const SourceCase& c = GetParam();
    // No text in the table reads as 7, so a value of 7 can only be the fallback, and it goes with
    // the sources Empty and NoNumber.
    const NumberReading reading = ReadNumberWithSource(c.text, 7, '.');
    EXPECT_EQ(reading.Value, c.value) << "text: '" << c.text << "'";
    EXPECT_EQ(reading.Source, c.source) << "text: '" << c.text << "'";
}

// Trimmed and Joined differ in whether a dropped character stood between kept ones. " 25 mm" loses
// characters only around 25, while "1 1/4" loses a blank and a slash inside and becomes 114.
INSTANTIATE_TEST_SUITE_P(Cases, ReadNumberSources,
                         testing::Values(SourceCase{"20", 20, NumberSource::Written},
                                         SourceCase{" -2.5e1 ", -25, NumberSource::Written},
                                         SourceCase{"", 7, NumberSource::Empty},
                                         SourceCase{"   ", 7, NumberSource::Empty},
                                         SourceCase{" 25 mm", 25, NumberSource::Trimmed},
                                         SourceCase{"$10", 10, NumberSource::Trimmed},
                                         SourceCase{"\t5", 5, NumberSource::Trimmed},
                                         SourceCase{"1 1/4", 114, NumberSource::Joined},
                                         SourceCase{"1/2", 12, NumberSource::Joined},
                                         SourceCase{"1,5", 15, NumberSource::Joined},
                                         SourceCase{"1.5 x 2", 1.52, NumberSource::Joined},
                                         SourceCase{"- 5", -5, NumberSource::Joined},
                                         SourceCase{"abc", 7, NumberSource::NoNumber},
                                         SourceCase{"1-1/4", 7, NumberSource::NoNumber},
                                         SourceCase{"1e400", 7, NumberSource::NoNumber}),
                         [](const auto& info) { return CaseName(info.index, info.param.text); });

TEST(ReadNumber, commaSeparatorIsTheOnlyOneTheStrictSyntaxAccepts) {
    EXPECT_EQ(ReadNumber("0,025", 0, ','), 0.025);
    EXPECT_EQ(ReadNumber("0.025", 0, ','), 0); // the second attempt keeps "." and fails too
    // The unit makes the strict syntax fail, and the second attempt keeps only the full stop as a
    // separator, so the comma goes and 25 remains instead of 2.5.
    EXPECT_EQ(ReadNumber("2,5 mm", 0, ','), 25);
}

// The limit is on the exponent's value so far, not on its number of digits. Leading zeros leave
// that value at 0, so a long run of them is accepted; once it has reached 500, one more digit
// makes the whole text invalid.
TEST(StrToFloat, exponentDigitsStopAtMagnitude500) {
    EXPECT_FALSE(StrToFloat("1e500", '.').has_value());   // valid syntax, overflows
    EXPECT_EQ(StrToFloat("1e-500", '.'), 0.0);            // valid syntax, underflows to zero
    EXPECT_FALSE(StrToFloat("1e-5000", '.').has_value()); // a digit after reaching 500
    EXPECT_EQ(StrToFloat("1e0000000000000001", '.'), 10.0);
    EXPECT_EQ(StrToFloat("10e-1", '.'), 1.0);
}

TEST(StrToFloat, lenientCharactersAloneAreNotEnough) {
    // The list includes hexadecimal floats, "inf" and "nan", which the standard library's strtod
    // would accept and this syntax must refuse.
    for (const char* text :
         {"", " ", "+", "-", "e", "+e1", ". .", "1 e1", "1e 1", "0x1p3", "inf", "nan", "1,5"}) {
        EXPECT_FALSE(StrToFloat(text, '.').has_value()) << "text: '" << text << "'";
    }
    // A point with no digits is valid and means zero, and the sign before it is kept, so the
    // result is -0.0.
    EXPECT_TRUE(std::signbit(*StrToFloat("-.", '.')));
}

struct IntCase {
    const char* text;
    std::int32_t expected;
};

class StrToIntDefWith100 : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntDefWith100, readsOrFallsBack) {
    const IntCase& c = GetParam();
    // No text in the table means 100, so an expected 100 always stands for the fallback.
    EXPECT_EQ(StrToIntDef(c.text, 100), c.expected) << "text: '" << c.text << "'";
}

// Blanks may come before the number but not after it. Decimal text must fit the signed 32-bit
// range, while hexadecimal text may fill all 32 bits and is taken as their pattern: "$FFFFFFFF" is
// -1, and "$100000000" needs a 33rd bit and falls back. Leading zeros do not count towards the
// size, and a minus sign before a hexadecimal prefix is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToIntDefWith100,
    testing::Values(IntCase{"200", 200}, IntCase{" 200", 200}, IntCase{"+200", 200},
                    IntCase{"200 ", 100}, IntCase{"200.5", 100}, IntCase{"2e2", 100},
                    IntCase{"", 100}, IntCase{" ", 100}, IntCase{"-200", -200}, IntCase{"$C8", 200},
                    IntCase{"0xC8", 200}, IntCase{"xc8", 200}, IntCase{"0Xc8", 200},
                    IntCase{"-$C8", 100}, IntCase{"-0x10", 100}, IntCase{"2147483647", 2147483647},
                    IntCase{"2147483648", 100},
                    IntCase{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                    IntCase{"-2147483649", 100}, IntCase{"$FFFFFFFF", -1},
                    IntCase{"$100000000", 100}, IntCase{"$000000000001", 1},
                    IntCase{"$80000000", std::numeric_limits<std::int32_t>::min()},
                    IntCase{"$", 100}, IntCase{"0x", 100}, IntCase{"+", 100}, IntCase{"0", 0},
                    IntCase{"00000000000000000000200", 200},
                    IntCase{"99999999999999999999999", 100}, IntCase{"$G", 100}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

struct FormCase {
    double value;
    int places;
    const char* text;
};

class GeneralForm : public testing::TestWithParam<FormCase> {};

TEST_P(GeneralForm, writesFifteenSignificantDigits) {
    const FormCase& c = GetParam();
    EXPECT_EQ(FloatToStrF(c.value, FloatFormat::General, 15, 4, '.'), c.text);
}

// The form changes to an exponent at both ends: 999999999999999 has fifteen digits and stays
// plain, while 1e15 has sixteen and becomes 1E15; 0.0001 stays plain and 0.00001 becomes 1E-5.
// Rounding to fifteen digits also hides binary noise, so 0.1 + 0.2 reads 0.3. Negative zero loses
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralForm,
    testing::Values(FormCase{20, 4, "20"}, FormCase{100, 4, "100"}, FormCase{0.025, 4, "0.025"},
                    FormCase{0, 4, "0"}, FormCase{-0.0, 4, "0"}, FormCase{-0.5, 4, "-0.5"},
                    FormCase{0.0001, 4, "0.0001"}, FormCase{0.00001, 4, "1E-5"},
                    FormCase{0.00001234, 4, "1.234E-5"},
                    FormCase{999999999999999, 4, "999999999999999"}, FormCase{1e15, 4, "1E15"},
                    FormCase{123456789012345678.0, 4, "1.23456789012346E17"},
                    FormCase{1.0 / 3, 4, "0.333333333333333"},
                    FormCase{2.0 / 3, 4, "0.666666666666667"}, FormCase{0.1 + 0.2, 4, "0.3"},
                    FormCase{0.000001, 4, "1E-6"}, FormCase{-1234.5, 4, "-1234.5"},
                    FormCase{1e300, 4, "1E300"}, FormCase{5e-324, 4, "4.94065645841247E-324"},
                    FormCase{9999999999999999.0, 4, "1E16"}, FormCase{1500, 4, "1500"}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

TEST(GeneralForm, usesTheGivenSeparator) {
    EXPECT_EQ(FloatToStrF(0.025, FloatFormat::General, 15, 4, ','), "0,025");
    EXPECT_EQ(FloatToStrF(1.5e-7, FloatFormat::General, 15, 4, ','), "1,5E-7");
}

class FixedForm : public testing::TestWithParam<FormCase> {};

TEST_P(FixedForm, roundsHalfAwayOnTheEighteenDigitDecimal) {
    const FormCase& c = GetParam();
    EXPECT_EQ(FloatToStrF(c.value, FloatFormat::Fixed, 9, c.places, '.'), c.text)
        << "value " << c.value << " places " << c.places;
}

// The stored double decides, not the decimal in the source: 9.95 is held as about
// 9.94999999999999929 and gives 9.9, while 2.5 is an exact half and goes away from zero to 3. Nine
// significant digits come before the places, so 1234567.891 becomes 1234567.89 and is filled up to
// 1234567.890. A value needing ten digits before the separator takes an exponent, even when only
// rounding brings it there, as with 999999999.9996. A negative that rounds to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedForm,
    testing::Values(FormCase{0.0125, 3, "0.013"}, FormCase{0.0625, 3, "0.063"},
                    FormCase{0.0195, 3, "0.020"}, FormCase{1.0005, 3, "1.000"},
                    FormCase{-1.23456, 3, "-1.235"}, FormCase{-0.0004, 3, "0.000"},
                    FormCase{-0.0005, 3, "-0.001"}, FormCase{0, 3, "0.000"},
                    FormCase{-0.0, 3, "0.000"}, FormCase{1234567.891, 3, "1234567.890"},
                    FormCase{999999999.9996, 3, "1E9"}, FormCase{7, 1, "7.0"},
                    FormCase{99.95, 1, "100.0"}, FormCase{2.5, 0, "3"}, FormCase{0.5, 0, "1"},
                    FormCase{-0.5, 0, "-1"}, FormCase{0.4, 0, "0"},
                    FormCase{1234567890, 0, "1.23456789E9"}, FormCase{0.000001, 3, "0.000"},
                    FormCase{12.3456789012, 3, "12.346"}, FormCase{0.05, 1, "0.1"},
                    FormCase{0.04999, 1, "0.0"}, FormCase{9.95, 1, "9.9"},
                    FormCase{123456789, 1, "123456789.0"}, FormCase{-5e-324, 3, "0.000"},
                    FormCase{1e300, 3, "1E300"}, FormCase{-2e10, 1, "-2E10"}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

TEST(Padding, rightAlignsAndNeverCuts) {
    EXPECT_EQ(PadDecimal(9, FloatFormat::Fixed, 9, 3, 0.0125, '.'), "    0.013");
    EXPECT_EQ(PadInteger(3, 7), "  7");
    EXPECT_EQ(PadInteger(3, 1234), "1234");
    EXPECT_EQ(PadInteger(3, -5), " -5");
    // The text has eleven characters for a width of nine and comes back whole, since a column out
    // of line is better than a wrong number.
    EXPECT_EQ(PadDecimal(9, FloatFormat::Fixed, 9, 3, 1234567.891, '.'), "1234567.890");
}

// The readers and forms take the separator as a single char, so an empty text or a longer one
// cannot be passed on and gives the full stop.
TEST(DecimalSeparatorFrom, takesOneCharacterOrTheFullStop) {
    EXPECT_EQ(DecimalSeparatorFrom(","), ',');
    EXPECT_EQ(DecimalSeparatorFrom("."), '.');
    EXPECT_EQ(DecimalSeparatorFrom(""), '.');
    EXPECT_EQ(DecimalSeparatorFrom("\xd9\xab"), '.'); // a separator of two bytes
}

} // namespace
} // namespace globturn

namespace globturn {
namespace {

// The reference for the comparison below. Its nine digits and full stop must match those passed to
// FloatToStrF there, or the texts would differ for reasons other than rounding.
std::string ByRecord(double value, int places) {
    std::string text;
    AppendFixedByDigitRecord(text, value, 9, places, '.');
    return text;
}

// The cells take an exact shortcut; it must agree with the 18-digit record everywhere,
// above all next to the halves where the two roundings could part.
TEST(FixedForm, shortcutAgreesWithTheDigitRecord) {
    std::mt19937_64 random(20261215);
    // Drawing the exponent spreads the values evenly over the powers of ten from 1e-12 to 1e11;
    // drawing the values themselves would put nearly all of them near the top. Those that need
    // more than nine digits before the separator also compare the exponent form.
    std::uniform_real_distribution<double> exponent(-12, 11);
    std::uniform_int_distribution<int> places(0, 9);
    for (int i = 0; i < 200000; ++i) {
        const int k = places(random);
        double value = std::pow(10.0, exponent(random));
        if (i % 2 == 1) {
            value = -value;
        }
        ASSERT_EQ(FloatToStrF(value, FloatFormat::Fixed, 9, k, '.'), ByRecord(value, k))
            << std::hexfloat << value << " places " << k;
    }
    for (int k : {0, 1, 3, 6}) {
        for (std::int64_t n : {0LL, 1LL, 2LL, 12LL, 62LL, 999LL, 12345LL, 99999999LL}) {
            // The point midway between two neighbouring results: n = 12 with k = 3 gives 12.5 /
            // 1000 = 0.0125, between 0.012 and 0.013. The division may round, so the double can
            // lie just beside the true half.
            const double half = (static_cast<double>(n) + 0.5) / std::pow(10.0, k);
            double value = half;
            // Goes 64 doubles down first, so that the 128 checks that follow run from 64 below the
            // computed half to 63 above it, with the half itself at step 64.
            for (int step = 0; step < 64; ++step) {
                value = std::nextafter(value, 0.0);
            }
            for (int step = 0; step < 128; ++step) {
                ASSERT_EQ(FloatToStrF(value, FloatFormat::Fixed, 9, k, '.'), ByRecord(value, k))
                    << std::hexfloat << value << " places " << k;
                value = std::nextafter(value, 1e300);
            }
        }
    }
}

} // namespace
} // namespace globturn
