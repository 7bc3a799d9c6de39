// The finished work of an outline against values worked out by hand: its radius, distances from
// it, its stretches, the outlines that make none, and how deep a tool stands over it.
#include "finished_outline.h"
#include "random_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace globturn::simulation {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

FinishedOutline Outline(double barRadius, const std::string& text, bool partedOff = false) {
    return FinishedOutline(barRadius, ReadOutlineText(text), partedOff);
}

TEST(FinishedOutline, readsAndWritesTheOutlinesText) {
    const std::vector<OutlinePoint> points = ReadOutlineText(" 0 10;20 20 -4.5 ; 30.25 12;");
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[1].X, 20);
    EXPECT_DOUBLE_EQ(*points[1].Radius, -4.5);
    EXPECT_FALSE(points[2].Radius);
    EXPECT_EQ(OutlineText(points), "0 10; 20 20 -4.5; 30.25 12");
    EXPECT_THROW(ReadOutlineText("0 10; 20"), std::invalid_argument);
    EXPECT_THROW(ReadOutlineText("0 10; 20 x"), std::invalid_argument);
}

// The taper of the worked example: Ø10 at the end face to Ø20 at 20, on the bar of 20.
TEST(FinishedOutline, aTaperIsOneFacingStretchWithTheBarBeyond) {
    const FinishedOutline taper = Outline(10, "0 10; 20 20");
    EXPECT_DOUBLE_EQ(taper.RadiusAt(8), 7);
    EXPECT_DOUBLE_EQ(taper.RadiusAt(25), 10);
    EXPECT_DOUBLE_EQ(taper.RadiusAt(-1), 0);
    // (0, 6) stands 1 above the line of slope 1/4: cos α = 4/√17 from it.
    EXPECT_NEAR(taper.Nearest({0, 6}).Distance, 4 / std::sqrt(17.0), 1e-12);
    EXPECT_NEAR(taper.Nearest({8, 6}).Distance, -4 / std::sqrt(17.0), 1e-12);
    // Along the outline: the end face 5, then the taper.
    EXPECT_NEAR(taper.Nearest({0, 5}).S, 5, 1e-12);
    EXPECT_NEAR(taper.Nearest({20, 10}).S, 5 + std::hypot(20.0, 5.0), 1e-12);
    ASSERT_EQ(taper.Stretches().size(), 1u);
    EXPECT_EQ(taper.Stretches()[0].Kind, StretchKind::Facing);
}

// The cove of the worked example: R 5 about (15, 12) on the bar of 20, meeting the bar at
// 15 ± √21.
TEST(FinishedOutline, aCoveIsAValleyBetweenTwoHighestPoints) {
    const double meet = std::sqrt(21.0);
    const std::string text =
        "0 20; " + std::to_string(15 - meet) + " 20 -5; " + std::to_string(15 + meet) + " 20";
    const FinishedOutline cove = Outline(10, text);
    EXPECT_NEAR(cove.RadiusAt(15), 7, 1e-5);
    EXPECT_NEAR(cove.Nearest({15, 7.5}).Distance, 0.5, 1e-5);
    EXPECT_NEAR(cove.Nearest({15, 9}).Distance, 2, 1e-5);
    // Above the bar the work's nearest place is where the cove leaves the bar.
    EXPECT_NEAR(cove.Nearest({14, 12}).Distance, std::hypot(14 - (15 - meet), 2.0), 1e-5);
    ASSERT_EQ(cove.Stretches().size(), 3u);
    const OutlineStretch& valley = cove.Stretches()[1];
    EXPECT_EQ(valley.Kind, StretchKind::Valley);
    EXPECT_NEAR(valley.Start.X, 15 - meet, 1e-5);
    EXPECT_NEAR(valley.End.X, 15 + meet, 1e-5);
    EXPECT_FALSE(valley.ToFarEnd);
    EXPECT_EQ(cove.StretchAt(cove.Nearest({15, 7}).S).Kind, StretchKind::Valley);
    // The bottom of the cove is a bend.
    EXPECT_NEAR(cove.Bends()[2], 15, 1e-5);
}

// A ball of 20 at the end of the bar of 20: the arc from the pole to the equator about (10, 0).
TEST(FinishedOutline, anArcsCentreLiesOnTheFarSideOfItsChord) {
    const FinishedOutline ball = Outline(10, "0 0 10; 10 20");
    EXPECT_NEAR(ball.RadiusAt(2), 6, 1e-12);
    EXPECT_NEAR(ball.Nearest({2, 7}).Distance, std::hypot(8.0, 7.0) - 10, 1e-12);
    EXPECT_NEAR(ball.Nearest({0, 10}).S, 10 * std::acos(0.0) - 10 * std::acos(1 / std::sqrt(2.0)),
                1e-9);
    // A cove: the quarter of the circle about (10, 10) from the bar's surface down to the axis.
    const FinishedOutline cove = Outline(10, "0 20 -10; 10 0");
    EXPECT_NEAR(cove.RadiusAt(2), 4, 1e-12);
}

// Where a rising flank climbs out of a valley above the highest point before it, a flank begins.
TEST(FinishedOutline, aFlankRisingAboveEverythingBeforeItIsFacedAgain) {
    // Up to 8 at 10, down to 6 at 20, up to 10 at 30: the flank starts again at 25.
    const FinishedOutline work = Outline(10, "0 10; 10 16; 20 12; 30 20");
    ASSERT_EQ(work.Stretches().size(), 3u);
    EXPECT_EQ(work.Stretches()[1].Kind, StretchKind::Valley);
    EXPECT_NEAR(work.Stretches()[1].End.X, 25, 1e-9);
    EXPECT_NEAR(work.Stretches()[1].End.Y, 8, 1e-9);
    EXPECT_EQ(work.Stretches()[2].Kind, StretchKind::Facing);
}

TEST(FinishedOutline, aLevelAtTheHighestSoFarIsFacedAndTheFaceDownIsAValley) {
    // A cylinder at the top from 10 to 20, then a face down to a neck parted off at 30.
    const FinishedOutline work = Outline(10, "0 10; 10 16; 20 16; 20 8; 30 8", true);
    ASSERT_EQ(work.Stretches().size(), 2u);
    EXPECT_EQ(work.Stretches()[0].Kind, StretchKind::Facing);
    EXPECT_NEAR(work.Stretches()[0].End.X, 20, 1e-12);
    EXPECT_NEAR(work.Stretches()[0].End.Y, 8, 1e-12);
    EXPECT_EQ(work.Stretches()[1].Kind, StretchKind::Valley);
    EXPECT_TRUE(work.Stretches()[1].ToFarEnd);
    EXPECT_DOUBLE_EQ(work.RadiusAt(20), 8); // the face's greater side
    EXPECT_DOUBLE_EQ(work.RadiusAt(31), 0); // parted off
    // Beside the face, inside the work: its distance from the face.
    EXPECT_NEAR(work.Nearest({19.5, 6}).Distance, -0.5, 1e-12);
}

struct BadOutline {
    const char* Name;
    const char* Text;
};

class OutlinesThatMakeNone : public testing::TestWithParam<BadOutline> {};

TEST_P(OutlinesThatMakeNone, throw) {
    EXPECT_THROW(Outline(10, GetParam().Text), std::invalid_argument) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlinesThatMakeNone,
    testing::Values(BadOutline{"radiusShorterThanHalfTheChord", "0 10 2; 5 10"},
                    // Chord 5 over 4 along: a function of x needs R ≥ 5² / (2 · 4) = 3.125.
                    BadOutline{"undercut", "0 10 3; 4 16"},
                    BadOutline{"outsideTheBar", "0 10; 10 22"},
                    BadOutline{"convexArcAboveTheBar", "0 18 5; 8 18"},
                    BadOutline{"pointsOutOfOrder", "0 10; 10 12; 8 14"},
                    BadOutline{"arcOverAFace", "0 10; 5 10 3; 5 14"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FinishedOutline, theDeepestAToolStandsOverATaper) {
    const FinishedOutline taper = Outline(10, "0 10; 20 20");
    // Sharp, 2 wide over [4, 6]: the taper's radius at 6.
    EXPECT_NEAR(taper.HighestUnder(4, 6, 0, 0), 6.5, 1e-12);
    // Corners of 0.5: the chuck-side corner's centre at x = 5.5 stands 0.5 off the line, its
    // height √(1 + 1/16) · 0.5 above it: the flat at 6.375 + 0.515388 − 0.5.
    EXPECT_NEAR(taper.HighestUnder(4, 6, 0.5, 0.5), 5.875 + 0.5 * std::sqrt(17.0) / 4, 1e-12);
    // The facing tool, running back past the end of the bar: the same corner alone.
    EXPECT_NEAR(taper.HighestUnder(-Infinity, 6, 0, 0.5), 5.875 + 0.5 * std::sqrt(17.0) / 4, 1e-12);
    // Over a face the tool stands on its top; beside it, its side against the face, on the floor.
    const FinishedOutline groove = Outline(10, "0 20; 10 20; 10 8; 20 8; 20 20");
    EXPECT_DOUBLE_EQ(groove.HighestUnder(9.999, 12, 0, 0), 10);
    EXPECT_DOUBLE_EQ(groove.HighestUnder(10, 12, 0, 0), 4);
    EXPECT_DOUBLE_EQ(groove.HighestUnder(10, 20, 0, 0), 4);
}

TEST(FinishedOutline, theDeepestACornerStandsInACove) {
    // A cove of R 5 about (15, 12) under the bar of 20; a sharp tool 1 wide centred on it stands
    // with its corners on the circle: 12 − √(25 − 0.25).
    const double meet = std::sqrt(21.0);
    const FinishedOutline cove(
        10, {{0, 20, std::nullopt}, {15 - meet, 20, -5}, {15 + meet, 20, {}}}, false);
    EXPECT_NEAR(cove.HighestUnder(14.5, 15.5, 0, 0), 12 - std::sqrt(24.75), 1e-12);
    // Corners of 0.5 on a tool 1 wide, a round nose: its centre 4.5 from the cove's.
    EXPECT_NEAR(cove.HighestUnder(14.5, 15.5, 0.5, 0.5), 12 - 4.5 - 0.5, 1e-12);
}

// Over random outlines, against brute force: the deepest a tool stands is never below what dense
// samples of the work under it find (a tool stood lower would cut the work), and not far above;
// the distance from the work is the least over dense samples of the chain.
TEST(FinishedOutline, agreesWithDenseSamplesOverRandomOutlines) {
    std::mt19937_64 random(20261229);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 100; ++i) {
        const RandomOutline outline = MakeRandomOutline(random);
        const FinishedOutline work = outline.Work();
        const double length = work.End() - work.Start();
        const double width = 0.5 + 3.5 * unit(random);
        const double rho = 0.5 * width * unit(random);
        const double from = work.Start() - 1 + (length + 2) * unit(random);
        const double to = from + width;
        const auto rise = [&](double x) {
            const double dx = x < from + rho ? from + rho - x : x > to - rho ? x - (to - rho) : 0;
            return rho - std::sqrt(std::max(rho * rho - dx * dx, 0.0));
        };
        double sampled = -Infinity;
        constexpr int Steps = 20000;
        for (int k = 1; k < Steps; ++k) {
            const double x = from + width * k / Steps;
            if (x >= work.Start() && (x <= work.End() || !work.PartedOff())) {
                sampled = std::max(sampled, work.RadiusAt(x) - rise(x));
            }
        }
        const double exact = work.HighestUnder(from, to, rho, rho);
        const std::string job = outline.Text() + " over [" + std::to_string(from) + ", " +
                                std::to_string(to) + "] corners " + std::to_string(rho);
        if (std::isfinite(sampled)) {
            EXPECT_GE(exact, sampled - 1e-9) << job;
            EXPECT_LE(exact, sampled + 0.02) << job;
        }
        // A point near the work: its distance from the chain sampled along it.
        const Point p{work.Start() + length * unit(random),
                      work.BarRadius() * (0.2 + 0.9 * unit(random))};
        double nearest = Infinity;
        for (int k = 0; k <= Steps; ++k) {
            const Point at = work.At(work.Length() * k / Steps);
            nearest = std::min(nearest, std::hypot(at.X - p.X, at.Y - p.Y));
        }
        const OutlineFoot foot = work.Nearest(p);
        EXPECT_LE(std::fabs(foot.Distance), nearest + 1e-9) << job;
        EXPECT_GE(std::fabs(foot.Distance), nearest - work.Length() / Steps) << job;
        EXPECT_NEAR(std::hypot(foot.At.X - p.X, foot.At.Y - p.Y), std::fabs(foot.Distance), 1e-9);
        EXPECT_EQ(foot.Distance < 0, p.Y < work.RadiusAt(p.X)) << job;
    }
}

} // namespace
} // namespace globturn::simulation
