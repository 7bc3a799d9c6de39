// How an outline falls into flanks and valleys, and the whole readings of a dial, worked by hand.
#include "engine_test_jobs.h"
#include "outline.h"
#include "outline_geometry.h"
#include "stretches.h"
#include "whole_readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace globturn {
namespace {

std::vector<Stretch> StretchesOfText(const std::string& text, double bar = 20,
                                     bool partOff = false) {
    CutJob job = FirstRunJob();
    job.BarDiameter = bar;
    job.Form = WorkForm::Outline;
    const OutlineTextRead read = ReadOutlineText(text, '.');
    job.OutlinePoints = read.Points;
    job.OutlineText = text;
    job.PartOff = partOff;
    return StretchesOf(OutlineGeometry(OutlineOf(job)));
}

void ExpectStretch(const Stretch& stretch, StretchKind kind, int number, double from, double to) {
    EXPECT_EQ(stretch.Kind, kind);
    EXPECT_EQ(stretch.Number, number);
    EXPECT_NEAR(stretch.From, from, 1e-9);
    EXPECT_NEAR(stretch.To, to, 1e-9);
}

TEST(Stretches, aTaperToTheBarIsOneFlank) {
    const std::vector<Stretch> stretches = StretchesOfText("0 10; 20 20");
    ASSERT_EQ(stretches.size(), 1u);
    ExpectStretch(stretches[0], StretchKind::Flank, 1, 0, 20);
}

// The bar before the cove needs no cut: the table begins with the valley, from rim to rim.
TEST(Stretches, aCoveIsAValleyClosedAtTheBar) {
    const std::vector<Stretch> stretches = StretchesOfText("0 20; 10 20 -5; 15 14 -5; 20 20");
    ASSERT_EQ(stretches.size(), 1u);
    ExpectStretch(stretches[0], StretchKind::Valley, 1, 10, 20);
    EXPECT_EQ(stretches[0].Top, 10);
    EXPECT_TRUE(stretches[0].ClosesAtTop);
}

// A ball of 16 on a bar of 20 and its neck: the flank to the equator, then a valley from there to
// the work's end, which no flank closes.
TEST(Stretches, aBallOnANeckIsAFlankAndAValleyToTheEnd) {
    const std::vector<Stretch> stretches = StretchesOfText("0 0 8; 8 16 8; 14 10; 20 10");
    ASSERT_EQ(stretches.size(), 2u);
    ExpectStretch(stretches[0], StretchKind::Flank, 1, 0, 8);
    ExpectStretch(stretches[1], StretchKind::Valley, 1, 8, 20);
    EXPECT_EQ(stretches[1].Top, 8);
    EXPECT_FALSE(stretches[1].ClosesAtTop);
}

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// A handle: a ball of radius 6 about (6, 0) down to a neck of radius 3 (at 6 + √27), and a ball of
// radius 8 about (24, 0) up from the neck (at 24 − √55), whose flank rises past the first ball's
// height where it crosses 6 (24 − √28), to its far end on the axis, where the work is parted off.
TEST(Stretches, aHandleAlternatesFlanksAndValleys) {
    const std::string text = "0 0 6; 6 12 6; " + Number(6 + std::sqrt(27.0)) + " 6; " +
                             Number(24 - std::sqrt(55.0)) + " 6 8; 24 16 8; 32 0";
    const std::vector<Stretch> stretches = StretchesOfText(text, 20, true);
    ASSERT_EQ(stretches.size(), 4u);
    ExpectStretch(stretches[0], StretchKind::Flank, 1, 0, 6);
    ExpectStretch(stretches[1], StretchKind::Valley, 1, 6, 24 - std::sqrt(28.0));
    EXPECT_TRUE(stretches[1].ClosesAtTop);
    ExpectStretch(stretches[2], StretchKind::Flank, 2, 24 - std::sqrt(28.0), 24);
    ExpectStretch(stretches[3], StretchKind::Valley, 2, 24, 32);
}

// Falling from the end face: the valley begins there, at the first point's height.
TEST(Stretches, anOutlineFallingFromTheEndFaceIsAValleyFromThere) {
    const std::vector<Stretch> stretches = StretchesOfText("0 18; 10 8", 20, true);
    ASSERT_EQ(stretches.size(), 1u);
    ExpectStretch(stretches[0], StretchKind::Valley, 1, 0, 10);
    EXPECT_EQ(stretches[0].Top, 9);
}

DialSetting Dial(double perDivision, double origin, bool positive) {
    return {100, perDivision, origin, positive, false, "Longitudinal"};
}

struct WholeCase {
    const char* name;
    DialSetting dial;
    double scale;
    double distance;
    double atOrAbove;
    double atOrBelow;
};

class WholeReadingsOf : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeReadingsOf, standOneDivisionApartFromTheOrigin) {
    const WholeCase& test = GetParam();
    const WholeReadings readings(test.dial, test.scale);
    EXPECT_NEAR(readings.AtOrAbove(test.distance), test.atOrAbove, 1e-12);
    EXPECT_NEAR(readings.AtOrBelow(test.distance), test.atOrBelow, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeReadingsOf,
    testing::Values(
        WholeCase{"between", Dial(0.025, 0, true), 1, 0.06, 0.075, 0.05},
        // A distance within rounding of a whole reading is that reading.
        WholeCase{"onOne", Dial(0.025, 0, true), 1, 0.1 + 1e-15, 0.1, 0.1},
        // An origin reading 0.5 puts the whole readings half a division off the round distances.
        WholeCase{"halfOrigin", Dial(0.025, 0.5, true), 1, 0.06, 0.0625, 0.0375},
        WholeCase{"halfOriginCountingDown", Dial(0.025, 0.5, false), 1, 0.06, 0.0625, 0.0375},
        WholeCase{"quarterOriginCountingDown", Dial(0.1, 0.25, false), 1, 0.06, 0.125, 0.025},
        // A cross dial on the diameter moves the tool half its division.
        WholeCase{"onTheDiameter", Dial(0.02, 0, true), 2, 0.015, 0.02, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace globturn
