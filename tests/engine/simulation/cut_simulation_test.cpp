// The simulation of the cuts against outlines worked out by hand: a sharp tool, a rounded corner,
// the parting tool of the second half and the neck, the ball on a shaft and the edge's radius.
#include "cut_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace globturn::simulation {
namespace {

// Ball and bar of diameter 20: R = Rb = 10, the ball's centre at (10, 0).
const FinishedWork Ball = BallWork(10);

Tool Sharp() {
    return {10, 0, 0, SecondHalfFeed::Along};
}

Tool Rounded(double rho, double width = 0, SecondHalfFeed feed = SecondHalfFeed::Along) {
    return {10, rho, width, feed};
}

// The highest the outline stands above the circle between two contacts, sampled densely enough
// to find a cusp narrower than the simulation's own samples.
double SampledHighestBetween(const CutSimulation& sim, std::size_t first, std::size_t second) {
    const double from = sim.Contact(first).X;
    const double to = sim.Contact(second).X;
    double highest = 0;
    constexpr int Steps = 200000;
    for (int i = 0; i <= Steps; ++i) {
        highest = std::max(highest, sim.HeightAboveCircle(from + (to - from) * i / Steps));
    }
    return highest;
}

TEST(CutSimulation, aSharpCutLeavesItsFlatUpToItsSideAndTheBarBeyond) {
    // Touches the ball at (2, 6): 2 · 18 = 36 = 6².
    const CutSimulation sim(Sharp(), Ball, {{2, 4, Half::First}});
    EXPECT_DOUBLE_EQ(sim.Outline(-5), 6);
    EXPECT_DOUBLE_EQ(sim.Outline(2), 6);
    EXPECT_DOUBLE_EQ(sim.Outline(2.001), 10);
    EXPECT_DOUBLE_EQ(sim.ContactGap(0), 0);
    EXPECT_DOUBLE_EQ(sim.Contact(0).X, 2);
    EXPECT_DOUBLE_EQ(sim.Contact(0).Y, 6);
    // At x = 1 the flat stands √(9² + 6²) − 10 above the ball.
    EXPECT_NEAR(sim.HeightAboveCircle(1), std::sqrt(117.0) - 10, 1e-12);
    // Nothing cut lies inside the ball: the flat touches it at the contact alone.
    EXPECT_NEAR(sim.LowestCut(0, 2).Value, 0, 1e-9);
    EXPECT_NEAR(sim.LowestCut(0, 2).X, 2, 1e-6);
}

TEST(CutSimulation, twoSharpCutsLeaveTheStepCornerAbovePreviousContact) {
    // The pole, then (2, 6): the step's corner at (0, 6) stands √(10² + 6²) − 10 above the ball.
    const CutSimulation sim(Sharp(), Ball, {{0, 10, Half::First}, {2, 4, Half::First}});
    EXPECT_DOUBLE_EQ(sim.Outline(0), 0);
    EXPECT_NEAR(sim.LeftoverBetween(0, 1), std::sqrt(136.0) - 10, 1e-7);
    EXPECT_NEAR(sim.Highest(0, 2).X, 0, 1e-6);
}

TEST(CutSimulation, aCutTooDeepReachesIntoTheBall) {
    // The flat at 5.5 where the ball's radius at x = 2 is 6: the corner (2, 5.5), nearest the
    // ball's centre of all that is cut, lies 10 − √(8² + 5.5²) inside.
    const CutSimulation sim(Sharp(), Ball, {{2, 4.5, Half::First}});
    EXPECT_NEAR(sim.ContactGap(0), std::hypot(8.0, 5.5) - 10, 1e-12);
    EXPECT_NEAR(sim.LowestCut(0, 2).Value, std::hypot(8.0, 5.5) - 10, 1e-9);
}

TEST(CutSimulation, theRoundedCornerStandsOnTheBallsNormal) {
    // Contact (2, 6) and ρ = 1: the corner's centre is 11/10 of the way from the ball's centre,
    // (1.2, 6.6); the flat at 5.6 (YF 4.4), the side at 2.2.
    const CutSimulation sim(Rounded(1), Ball, {{2.2, 4.4, Half::First}});
    EXPECT_NEAR(sim.ContactGap(0), 0, 1e-12);
    EXPECT_NEAR(sim.Contact(0).X, 2, 1e-12);
    EXPECT_NEAR(sim.Contact(0).Y, 6, 1e-12);
    EXPECT_DOUBLE_EQ(sim.Outline(1.2), 5.6);
    EXPECT_NEAR(sim.Outline(1.7), 6.6 - std::sqrt(0.75), 1e-12);
    EXPECT_NEAR(sim.Outline(2.2), 6.6, 1e-12);
    EXPECT_DOUBLE_EQ(sim.Outline(2.21), 10);
    EXPECT_NEAR(sim.LowestCut(-1, 2.2).Value, 0, 1e-9);
}

TEST(CutSimulation, theRoundedCornersStepFromThePole) {
    // Ball 20, step 0.5, ρ = 0.4. The pole's cut: XF 0, YF 10.4. The next touches (0.5, √9.75):
    // its corner's centre (0.12, 1.04·√9.75), its flat b = 1.04·√9.75 − 0.4, XF 0.52. The pole
    // cut's side at x = 0 meets that flat: √(10² + b²) − 10 = 0.397, where the sharp tool leaves
    // √(10² + 9.75) − 10 = 0.476.
    const double r = std::sqrt(9.75);
    const double b = 1.04 * r - 0.4;
    const CutSimulation rounded(Rounded(0.4), Ball,
                                {{0, 10.4, Half::First}, {0.52, 10 - b, Half::First}});
    EXPECT_NEAR(rounded.LeftoverBetween(0, 1), std::hypot(10.0, b) - 10, 1e-7);
    EXPECT_NEAR(rounded.LeftoverBetween(0, 1), 0.397, 0.0005);
    const CutSimulation sharp(Sharp(), Ball, {{0, 10, Half::First}, {0.5, 10 - r, Half::First}});
    EXPECT_NEAR(sharp.LeftoverBetween(0, 1), 0.476, 0.0005);
}

TEST(CutSimulation, theBandPastTheLastCutStandsAtTheBar) {
    // Bar 25, ball 20, steps of 0.7: the last cut at 9.8; up to the equator the bar stands
    // √(0.2² + 12.5²) − 10 = 2.502 above the ball.
    const Tool tool{12.5, 0, 0, SecondHalfFeed::Along};
    const double r = std::sqrt(9.8 * 10.2);
    const CutSimulation sim(tool, Ball, {{9.8, 12.5 - r, Half::First}});
    EXPECT_NEAR(sim.Highest(sim.Contact(0).X, 10).Value, std::hypot(0.2, 12.5) - 10, 1e-7);
    EXPECT_NEAR(sim.Highest(sim.Contact(0).X, 10).Value, 2.502, 0.0005);
}

TEST(CutSimulation, theSecondHalfsPartingToolShapesWithItsTailstockSideCorner) {
    // Contact (18, 6) mirrored from (2, 6); ρ = 1, W = 3: the centre (18.8, 6.6), the tailstock
    // face at 17.8, the chuck-side face XF = 20.8, the flat at 5.6.
    for (const SecondHalfFeed feed : {SecondHalfFeed::Along, SecondHalfFeed::Plunge}) {
        const CutSimulation sim(Rounded(1, 3, feed), Ball, {{20.8, 4.4, Half::Second}});
        EXPECT_NEAR(sim.ContactGap(0), 0, 1e-12);
        EXPECT_NEAR(sim.Contact(0).X, 18, 1e-12);
        EXPECT_NEAR(sim.Contact(0).Y, 6, 1e-12);
        EXPECT_DOUBLE_EQ(sim.Outline(17.7), 10);
        EXPECT_NEAR(sim.Outline(17.8), 6.6, 1e-12);
        EXPECT_NEAR(sim.Outline(18.3), 6.6 - std::sqrt(0.75), 1e-12);
        EXPECT_DOUBLE_EQ(sim.Outline(18.8), 5.6);
        EXPECT_DOUBLE_EQ(sim.Outline(20.8), 5.6);
        // Past the chuck-side face: cut on at depth when fed along, the bar when plunged.
        EXPECT_DOUBLE_EQ(sim.Outline(21), feed == SecondHalfFeed::Along ? 5.6 : 10);
    }
}

TEST(CutSimulation, aPlungedToolNarrowerThanTheStepLeavesTheBarBetween) {
    // Sharp parting tool 1 wide at contacts (11, √99) and (14, √84): between the first's
    // chuck-side face at 12 and the second's tailstock face at 14 the bar stands, highest above
    // the ball at 14: √(4² + 10²) − 10.
    const Tool tool{10, 0, 1, SecondHalfFeed::Plunge};
    const CutSimulation sim(
        tool, Ball,
        {{12, 10 - std::sqrt(99.0), Half::Second}, {15, 10 - std::sqrt(84.0), Half::Second}});
    EXPECT_DOUBLE_EQ(sim.Outline(13), 10);
    EXPECT_NEAR(sim.LeftoverBetween(0, 1), std::hypot(4.0, 10.0) - 10, 1e-7);
}

TEST(CutSimulation, theNeckCutsBottomLiesAtTheNeckWithItsCornerOnTheBall) {
    // Bar and ball 20, neck 8, W = 3, ρ = 1: the corner's centre at 10 + √(11² − 5²), XF that
    // less ρ plus W (21.798), YF 6: the neck's radius 4 from the corner's end to XF.
    const double centre = 10 + std::sqrt(96.0);
    const double xf = centre - 1 + 3;
    const CutSimulation sim(Rounded(1, 3), Ball, {{xf, 6, Half::Second}});
    EXPECT_NEAR(xf, 21.798, 0.0005);
    EXPECT_NEAR(sim.ContactGap(0), 0, 1e-12);
    EXPECT_NEAR(sim.Contact(0).Y, 50.0 / 11, 1e-12);
    EXPECT_DOUBLE_EQ(sim.LowestRadius(sim.Contact(0).X, xf).Value, 4);
    EXPECT_NEAR(sim.LowestCut(sim.Contact(0).X - 1, centre).Value, 0, 1e-9);
}

TEST(CutSimulation, aToolNarrowerThanItsCornerEndsWithinTheCorner) {
    // ρ = 1, W = 0.5: the corner about (18.8, 6.6) ends at the face 18.3, 6.6 − √0.75 high.
    Tool tool = Rounded(1, 0.5);
    tool.WidthCutsCorner = true;
    const CutSimulation sim(tool, Ball, {{18.3, 4.4, Half::Second}});
    EXPECT_NEAR(sim.LowestRadius(17, 25).Value, 6.6 - std::sqrt(0.75), 1e-12);
    // Taken whole, as the tables take it, the corner reaches its flat at 5.6.
    const CutSimulation whole(Rounded(1, 0.5), Ball, {{18.3, 4.4, Half::Second}});
    EXPECT_DOUBLE_EQ(whole.LowestRadius(17, 25).Value, 5.6);
}

TEST(CutSimulation, measuresTheBandWhereTheBallLeavesAThinnerBar) {
    // Bar 16, ball 20, steps of 3, neck 8, parting tool 2 wide, as printed: the first half ends at
    // x = 3, the ball leaves the bar at x = 4 (r = 8), and the second half starts at 16. Between
    // them the bar stands √(7² + 8²) − 10 = 0.630 above the ball, at x = 3.
    const Tool tool{8, 0, 2, SecondHalfFeed::Along};
    const CutSimulation sim(tool, Ball,
                            {{0, 8, Half::First},
                             {3, 0.859, Half::First},
                             {18, 0, Half::Second},
                             {19, 0.859, Half::Second},
                             {21.165, 4, Half::Second}});
    EXPECT_NEAR(sim.LeftoverBetween(1, 2), std::hypot(7.0, 8.0) - 10, 1e-3);
    EXPECT_NEAR(sim.Highest(sim.Contact(1).X, sim.Contact(2).X).X, 3, 1e-6);
    // The neck: the last cut's flat at 4 from its corner to its chuck-side face.
    EXPECT_NEAR(sim.LowestRadius(sim.Contact(4).X, 21.165).Value, 4, 1e-12);
}

TEST(CutSimulation, measuresANeckCutWhoseContactSitsOnTheNeck) {
    // Bar and ball 20, neck 8, W = 3, ρ = 0.4, the last two rows as printed where the neck cut
    // puts the contact at r = 4: the flat stands ρ(1 − 4/10) = 0.24 below the neck.
    const CutSimulation sim(Rounded(0.4, 3), Ball,
                            {{21.902, 5.749, Half::Second}, {22.132, 6.240, Half::Second}});
    EXPECT_NEAR(sim.LowestRadius(sim.Contact(1).X, 22.132).Value, 3.76, 1e-12);
    EXPECT_NEAR(sim.Contact(1).Y, 4, 1e-3);
}

// Rows worked out for a rounded corner of 1 on bar and ball 20, to three places: the leftover
// each pair of cuts leaves, and every corner on the ball to within the rounding of its row.
TEST(CutSimulation, measuresRowsPlacedByTheRoundedCornersLeftover) {
    const CutSimulation byLeftover(Rounded(1), Ball,
                                   {{0, 11, Half::First},
                                    {0.521, 7.654, Half::First},
                                    {8.550, 0.276, Half::First},
                                    {11, 0, Half::First}});
    EXPECT_NEAR(byLeftover.LeftoverBetween(0, 1), 0.300, 0.0005);
    EXPECT_NEAR(byLeftover.LeftoverBetween(2, 3), 0.154, 0.0005);
    const CutSimulation byCuts(Rounded(1), Ball,
                               {{0, 11, Half::First},
                                {0.578, 7.480, Half::First},
                                {3.222, 3.222, Half::First},
                                {7.480, 0.578, Half::First},
                                {11, 0, Half::First}});
    EXPECT_NEAR(byCuts.LeftoverBetween(0, 1), 0.336, 0.0005);
    EXPECT_NEAR(byCuts.LeftoverBetween(3, 4), 0.336, 0.0005);
    for (const CutSimulation* sim : {&byLeftover, &byCuts}) {
        for (std::size_t i = 0; i < sim->Cuts().size(); ++i) {
            EXPECT_NEAR(sim->ContactGap(i), 0, 0.001) << "cut " << i;
        }
    }
}

TEST(CutSimulation, measuresANeckCutWithItsBottomOnTheNeck) {
    // Bar 25, ball 20, ρ = 0.4, W = 3, neck 8: the first half's cut on the equator, the second
    // half's first and its neck cut, to three places.
    const Tool tool{12.5, 0.4, 3, SecondHalfFeed::Along};
    const CutSimulation sim(
        tool, Ball,
        {{10.4, 2.5, Half::First}, {12.6, 2.5, Half::Second}, {22.023, 8.5, Half::Second}});
    for (std::size_t i = 0; i < sim.Cuts().size(); ++i) {
        EXPECT_NEAR(sim.ContactGap(i), 0, 0.001) << "cut " << i;
    }
    EXPECT_NEAR(sim.LowestRadius(sim.Contact(2).X, 22.023).Value, 4, 1e-12);
    EXPECT_GE(sim.LowestCut(sim.Contact(1).X, sim.Contact(2).X).Value, -0.001);
}

TEST(CutSimulation, theLastSampleOfAStretchStaysWithinIt) {
    // Bar 16.89, ball 15.4, the last two rows of five equal steps: the flat at the equator ends at
    // x = 7.7, where the bar begins. The leftover between them is the step's corner at (4.256,
    // 7.7), √(3.444² + 7.7²) − 7.7, never the bar's 0.745 just past the contact.
    const Tool tool{8.445, 0, 0, SecondHalfFeed::Along};
    const CutSimulation sim(tool, BallWork(7.7),
                            {{4.256, 1.558, Half::First}, {7.7, 0.745, Half::First}});
    EXPECT_NEAR(sim.LeftoverBetween(0, 1), std::hypot(3.444, 7.7) - 7.7, 1e-9);
}

TEST(CutSimulation, findsANarrowCuspBesideAFace) {
    // Rows 17 to 21 of a radius of 18.63 on a bar of 38.84, ρ = 0.35, set back off the arc to
    // whole divisions. Where row 18's corner meets row 19's, 0.0003 short of row 18's side at
    // 1.5769, the outline peaks in a cusp narrower than the samples' spacing, above the side's
    // 0.04209. Row 21's corner begins at that side too (1.9269 − 0.35, in other last bits). A
    // dense sampling finds the cusp.
    const Tool tool{19.42, 0.35, 0, SecondHalfFeed::Along};
    const CutSimulation sim(tool, EdgeWork(19.42, 18.63),
                            {{1.4669, 11.611, Half::First},
                             {1.5769, 11.361, Half::First},
                             {1.6969, 11.111, Half::First},
                             {1.7969, 10.861, Half::First},
                             {1.9269, 10.611, Half::First}});
    EXPECT_NEAR(sim.LeftoverBetween(1, 2), SampledHighestBetween(sim, 1, 2), 1e-5);
    EXPECT_GT(sim.LeftoverBetween(1, 2), sim.HeightAboveCircle(1.5769) + 1e-4);
    EXPECT_NEAR(sim.LeftoverBetween(1, 2), 0.04225, 0.00001);
}

TEST(CutSimulation, findsANarrowCuspBesideABroadRise) {
    // Ball 33.84 on a bar of 28.71, ρ = 1.63, the first 24 rows set back to whole divisions.
    // Between the contacts of rows 11 and 12 a broad rise reaches 0.02662; where row 12's corner
    // meets row 13's, beside row 12's contact, a cusp narrower than the samples' spacing reaches
    // 0.02668. A dense sampling finds the cusp.
    const Tool tool{14.355, 1.63, 0, SecondHalfFeed::Along};
    const double rows[][2] = {
        {0.00, 15.95}, {0.04, 14.55}, {0.08, 14.15}, {0.12, 13.80}, {0.16, 13.45}, {0.22, 13.10},
        {0.26, 12.75}, {0.32, 12.45}, {0.40, 12.10}, {0.46, 11.80}, {0.54, 11.50}, {0.62, 11.20},
        {0.70, 10.85}, {0.80, 10.55}, {0.90, 10.25}, {1.00, 9.95},  {1.10, 9.65},  {1.22, 9.35},
        {1.34, 9.05},  {1.46, 8.75},  {1.58, 8.45},  {1.72, 8.15},  {1.86, 7.85},  {2.00, 7.55}};
    std::vector<Cut> cuts;
    for (const auto& [xf, yf] : rows) {
        cuts.push_back({xf, yf, Half::First});
    }
    const CutSimulation sim(tool, BallWork(16.92), cuts);
    EXPECT_NEAR(sim.LeftoverBetween(11, 12), SampledHighestBetween(sim, 11, 12), 1e-6);
    EXPECT_NEAR(sim.LeftoverBetween(11, 12), 0.026679, 0.000001);
}

// A radius of 3 on the edge of a bar of 20: the circle about (3, 7), from the end face at
// (0, 7) to the bar's surface at (3, 10).
TEST(CutSimulation, measuresTheEdgesArcFromItsCentre) {
    const Tool sharp{10, 0, 0, SecondHalfFeed::Along};
    const FinishedWork edge = EdgeWork(10, 3);
    EXPECT_DOUBLE_EQ(edge.Shape.Cx, 3);
    EXPECT_DOUBLE_EQ(edge.Shape.Cy, 7);
    EXPECT_DOUBLE_EQ(FirstHalfEnd(edge.Shape, 10), 3);
    // The end face's row, then the one that touches the arc at r = 7.55: the end face's corner at
    // (0, 7.55) stands √(3² + 0.55²) − 3 = 0.05 above the arc.
    const double x = 3 - std::sqrt(9 - 0.55 * 0.55);
    const CutSimulation sim(sharp, edge, {{0, 3, Half::First}, {x, 2.45, Half::First}});
    EXPECT_NEAR(sim.ContactGap(0), 0, 1e-12);
    EXPECT_NEAR(sim.ContactGap(1), 0, 1e-12);
    EXPECT_NEAR(sim.LeftoverBetween(0, 1), 0.05, 1e-9);
    EXPECT_NEAR(sim.LowestCut(0, x).Value, 0, 1e-9);
    // Past the arc the work is the bar's surface.
    EXPECT_DOUBLE_EQ(sim.HeightAboveWork(3.5), 0);
}

TEST(CutSimulation, aCutIntoTheEndFaceOrPastTheArcReachesIntoTheWork) {
    const Tool sharp{10, 0, 0, SecondHalfFeed::Along};
    // The flat at 6.5 up to x = 1, below the arc's centre at 7: at x = 0.5 it stands within the
    // arc's reach, |0.5 − 3| − 3 − (7 − 6.5) = −1 deep.
    const CutSimulation face(sharp, EdgeWork(10, 3), {{1, 3.5, Half::First}});
    EXPECT_DOUBLE_EQ(face.HeightAboveWork(0.5), -1);
    EXPECT_LT(face.LowestCut(0.01, 1).Value, -1);
    // The flat at 9.9 up to x = 3.5: 0.1 into the bar's surface past the arc.
    const CutSimulation past(sharp, EdgeWork(10, 3), {{3.5, 0.1, Half::First}});
    EXPECT_NEAR(past.LowestCut(3, 3.5).Value, -0.1, 1e-12);
}

// A ball of 20 centred 15 from the end on a shaft of 10, bar 25: the shaft meets the ball at
// 15 − √75.
TEST(CutSimulation, aSharpShaftCutStandsOnTheShaftAndTouchesWhereItMeetsTheBall) {
    const FinishedWork work = BallOnShaftWork(10, 15, 5);
    const double meets = 15 - std::sqrt(75.0);
    ASSERT_EQ(work.Cylinders.size(), 1u);
    EXPECT_DOUBLE_EQ(work.Cylinders[0].To, meets);
    EXPECT_DOUBLE_EQ(FirstHalfEnd(work.Shape, 12.5), 15);
    // On a bar of 16 the ball leaves the bar at r = 8: 15 − √(10² − 8²).
    EXPECT_DOUBLE_EQ(FirstHalfEnd(work.Shape, 8), 9);
    const CutSimulation sim({12.5, 0, 0, SecondHalfFeed::Along}, work, {{meets, 7.5, Half::First}});
    EXPECT_NEAR(sim.ContactGap(0), 0, 1e-12);
    EXPECT_NEAR(sim.Contact(0).Y, 5, 1e-12);
    EXPECT_DOUBLE_EQ(sim.Outline(3), 5);
    EXPECT_DOUBLE_EQ(sim.HeightAboveWork(3), 0);
    EXPECT_NEAR(sim.LowestCut(0, meets).Value, 0, 1e-9);
    // Deeper by 0.1, it cuts 0.1 into the shaft.
    const CutSimulation deeper({12.5, 0, 0, SecondHalfFeed::Along}, work,
                               {{meets, 7.6, Half::First}});
    EXPECT_NEAR(deeper.LowestCut(0, meets).Value, -0.1, 1e-9);
}

TEST(CutSimulation, aRoundedShaftCutLeavesAFilletWhereTheShaftMeetsTheBall) {
    // ρ = 1: the corner's centre at height 6 and 11 from the ball's centre, (15 − √85, 6); the
    // flat on the shaft up to there, XF 16 − √85, and the corner touches the ball 10/11 of the way
    // from its centre. The fillet stands above both the shaft and the ball.
    const FinishedWork work = BallOnShaftWork(10, 15, 5);
    const double centre = 15 - std::sqrt(85.0);
    const CutSimulation sim({12.5, 1, 0, SecondHalfFeed::Along}, work,
                            {{centre + 1, 7.5, Half::First}});
    EXPECT_NEAR(sim.ContactGap(0), 0, 1e-12);
    EXPECT_NEAR(sim.Contact(0).X, 15 - 10 * std::sqrt(85.0) / 11, 1e-12);
    EXPECT_NEAR(sim.Contact(0).Y, 60.0 / 11, 1e-12);
    EXPECT_DOUBLE_EQ(sim.Outline(centre), 5);
    EXPECT_DOUBLE_EQ(sim.HighestRadius(0, centre).Value, 5);
    EXPECT_NEAR(sim.LowestCut(0, sim.Contact(0).X).Value, 0, 1e-9);
    const double meets = 15 - std::sqrt(75.0);
    EXPECT_GT(sim.HeightAboveWork(meets), 0.05);
}

} // namespace
} // namespace globturn::simulation
