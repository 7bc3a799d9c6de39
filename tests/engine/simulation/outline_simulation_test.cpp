// The simulation of any outline's cuts against rows worked out by hand: the worked taper and cove
// (their leftovers, and what the valley tool leaves at the bottom of the cove), a valley row's
// swept region, a rounded corner on a taper, roughing passes' depths and a part-off.
#include "finished_outline.h"
#include "outline_leftover.h"
#include "outline_simulation.h"
#include "tool_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace globturn::simulation {
namespace {

// Margins well above the rounding of these rows and well below what they leave.
constexpr double Margin = 1e-4;
constexpr double Near = 1e-9;

FinishedOutline Outline(double barRadius, const std::string& text, bool partedOff = false) {
    return FinishedOutline(barRadius, ReadOutlineText(text), partedOff);
}

// Each facing row answers for the places from the previous row's contact (the first, from the
// start of its stretch) to its own.
std::vector<std::vector<Along>> FacingSteps(const OutlineSimulation& sim) {
    std::vector<std::vector<Along>> steps;
    double previous = sim.Work().StretchAt(sim.FacingContact(0).Foot.S).From;
    for (std::size_t i = 0; i < sim.Rows().size(); ++i) {
        const double s = sim.FacingContact(i).Foot.S;
        steps.push_back({{std::min(previous, s), std::max(previous, s)}});
        previous = s;
    }
    return steps;
}

// Each layer of one valley answers for the places on its end-side flank between the layer
// above's corner and its own, and on its chuck-side flank the same; the first layer from the
// valley's tops.
std::vector<std::vector<Along>> ValleySteps(const OutlineSimulation& sim,
                                            const OutlineStretch& valley) {
    std::vector<std::vector<Along>> steps;
    double end = valley.From;
    double chuck = valley.To;
    for (std::size_t i = 0; i < sim.Rows().size(); ++i) {
        if (sim.Rows()[i].PartOff) {
            steps.emplace_back();
            continue;
        }
        const double a = sim.EndSideContact(i).Foot.S;
        std::vector<Along> step{{end, a}};
        if (!valley.ToFarEnd) {
            const double c = sim.ChuckSideContact(i).Foot.S;
            step.push_back({c, chuck});
            chuck = c;
        }
        steps.push_back(step);
        end = a;
    }
    return steps;
}

// The taper Ø10 to Ø20 over 20 on the bar of 20, sharp tools, leftovers of 0.05: each step
// dx = 0.05 / sin α with tan α = 1/4, sin α = 1/√17; row 0 at the end face, the cuts' corners on
// the taper, the last at its end.
TEST(OutlineSimulation, theTaperByLeftoverLeavesWhatWasWorkedOut) {
    const double sine = 1 / std::sqrt(17.0);
    const double dx = 0.05 / sine;
    EXPECT_EQ(std::ceil(20 / dx), 98);
    std::vector<OutlineRow> rows{{CutTool::Facing, 0, 5}};
    for (int k = 1; k <= 97; ++k) {
        rows.push_back({CutTool::Facing, k * dx, 5 - k * dx / 4});
    }
    rows.push_back({CutTool::Facing, 20, 0});
    EXPECT_NEAR(rows[1].XF, 0.206, 0.0005);
    EXPECT_NEAR(rows[1].YF, 4.948, 0.0005);
    EXPECT_NEAR(rows[97].XF, 19.997, 0.0005);
    EXPECT_NEAR(rows[97].YF, 0.001, 0.0005);
    const OutlineSimulation sim({10, 0, 1, 0}, Outline(10, "0 10; 20 20"), rows);
    const LeftoverMap left(sim, FacingSteps(sim));
    EXPECT_NEAR(left.Left(0).Height, 0, Near);
    EXPECT_NEAR(left.Left(1).Height, 0.05, Near);
    // The step's corner: the first row's side under the second's flat.
    EXPECT_NEAR(left.Left(1).At.X, 0, Near);
    EXPECT_NEAR(left.Left(50).Height, 0.05, Near);
    EXPECT_NEAR(left.Left(97).Height, 0.05, Near);
    EXPECT_NEAR(left.Left(98).Height, (20 - 97 * dx) * sine, Near);
    EXPECT_NEAR(left.Left(98).Height, 0.001, 0.0005);
    EXPECT_NEAR(left.Reachable(1, Margin).Height, 0.05, Near);
    EXPECT_EQ(left.Unanswered(Margin, Margin).Height, 0);
    EXPECT_NEAR(sim.LowestCut(0, 20).Value, 0, Near);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(sim.FacingContact(i).Gap, 0, Near) << "row " << i;
    }
}

// The same taper by increments of 0.5: 40 cuts, each leaving 0.5 · sin α = 0.121.
TEST(OutlineSimulation, theTaperByIncrementsLeavesWhatWasWorkedOut) {
    std::vector<OutlineRow> rows;
    for (int k = 0; k <= 40; ++k) {
        rows.push_back({CutTool::Facing, 0.5 * k, 5 - 0.125 * k});
    }
    const OutlineSimulation sim({10, 0, 1, 0}, Outline(10, "0 10; 20 20"), rows);
    const LeftoverMap left(sim, FacingSteps(sim));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_NEAR(left.Left(i).Height, 0.5 / std::sqrt(17.0), Near) << "cut " << i;
    }
    EXPECT_NEAR(left.Left(40).Height, 0.121, 0.0005);
}

// The cove R 5 about (15, 12) under the bar of 20, a sharp valley tool 1 wide, leftovers of 0.05:
// layer k stands d below the centre with d² = 4 + 0.4975 k while the tool fits between the
// flanks (41 layers), its corners on the circle at 15 ± √(25 − d²); then the deepest layer, its
// corners on the circle 1 apart.
struct CoveRows {
    std::vector<OutlineRow> Rows;
    FinishedOutline Work = Outline(10, "0 20");
};

CoveRows Cove(double width = 1) {
    const double meet = std::sqrt(21.0);
    CoveRows cove{{},
                  FinishedOutline(10,
                                  {{0, 20, std::nullopt}, {15 - meet, 20, -5}, {15 + meet, 20, {}}},
                                  false)};
    for (int k = 1; k <= 41; ++k) {
        const double d2 = 4 + 0.4975 * k;
        const double half = std::sqrt(25 - d2);
        cove.Rows.push_back(
            {CutTool::Valley, 15 - half + width, 10 - (12 - std::sqrt(d2)), 15 + half});
    }
    const double deepest = std::sqrt(25 - 0.25 * width * width);
    cove.Rows.push_back({CutTool::Valley, 15 + 0.5 * width, deepest - 2, 15 + 0.5 * width});
    return cove;
}

TEST(OutlineSimulation, theCoveByLeftoverLeavesWhatWasWorkedOut) {
    const CoveRows cove = Cove();
    ASSERT_EQ(cove.Rows.size(), 42u);
    const OutlineRow& first = cove.Rows.front();
    EXPECT_NEAR(first.YF, 0.121, 0.0005);
    EXPECT_NEAR(2 * (10 - first.YF), 19.759, 0.0005);
    EXPECT_NEAR(first.XF, 11.472, 0.0005);
    EXPECT_NEAR(first.XS, 19.528, 0.0005);
    const OutlineRow& last = cove.Rows.back();
    EXPECT_NEAR(last.YF, 2.975, 0.0005);
    EXPECT_NEAR(2 * (10 - last.YF), 14.050, 0.0005);
    EXPECT_DOUBLE_EQ(last.XF, 15.5);

    const OutlineSimulation sim({10, 0, 1, 0}, cove.Work, cove.Rows);
    const OutlineStretch& valley = cove.Work.Stretches()[1];
    ASSERT_EQ(valley.Kind, StretchKind::Valley);
    const LeftoverMap left(sim, ValleySteps(sim, valley));
    // 10E − E² in (distance below the centre)² is a leftover of E: √(25 − 0.4975) = 4.95.
    for (std::size_t i = 0; i + 1 < cove.Rows.size(); ++i) {
        EXPECT_NEAR(left.Left(i).Height, 0.05, Near) << "layer " << i + 1;
        EXPECT_NEAR(sim.EndSideContact(i).Gap, 0, Near);
        EXPECT_NEAR(sim.ChuckSideContact(i).Gap, 0, Near);
    }
    // The last layer: layer 41's flat at the last's corners, √(0.25 + 24.3975) from the centre.
    EXPECT_NEAR(left.Left(41).Height, 5 - std::sqrt(24.6475), Near);
    EXPECT_NEAR(left.Left(41).Height, 0.035, 0.0005);
    // The bottom of the cove, between the last layer's corners: 5 − √24.75 left, which the tool
    // cannot take and a narrower one could.
    EXPECT_NEAR(sim.HeightAboveWork(15), 5 - std::sqrt(24.75), Near);
    EXPECT_NEAR(sim.HeightAboveWork(15), 0.025, 0.0005);
    EXPECT_EQ(left.Unanswered(Margin, Margin).Height, 0);
    const Point bottom{15, sim.Outline(15)};
    EXPECT_FALSE(ValleyToolTakes(cove.Work, 1, 0, bottom, Margin));
    EXPECT_TRUE(ValleyToolTakes(cove.Work, 0.5, 0, bottom, Margin));
    EXPECT_NEAR(sim.LowestCut(0, 30).Value, 0, Near);
}

TEST(OutlineSimulation, aCoveStoppedShortLeavesWhatTheToolCouldTake) {
    CoveRows cove = Cove();
    cove.Rows.resize(39);
    const OutlineSimulation sim({10, 0, 1, 0}, cove.Work, cove.Rows);
    const LeftoverMap left(sim, ValleySteps(sim, cove.Work.Stretches()[1]));
    const LeftPoint ring = left.Unanswered(Margin, Margin);
    EXPECT_GT(ring.Height, 0.05);
    EXPECT_NEAR(ring.At.X, 15, 1);
}

// A valley row over the cylinder of radius 5 on the bar of 20: W = 2, ρv = 0.5, fed in at XF 5
// to YF 3 (the flat at 7) and along to XS 9.
TEST(OutlineSimulation, aValleyRowSweepsFromItsEndSideFaceToWhereItStops) {
    const FinishedOutline work = Outline(10, "0 10; 30 10");
    const OutlineSimulation along({10, 0, 2, 0.5}, work, {{CutTool::Valley, 5, 3, 9}});
    EXPECT_DOUBLE_EQ(along.Outline(2.99), 10);
    EXPECT_DOUBLE_EQ(along.Outline(3), 7.5);
    EXPECT_NEAR(along.Outline(3.25), 7.5 - std::sqrt(0.1875), 1e-12);
    EXPECT_DOUBLE_EQ(along.Outline(3.5), 7);
    EXPECT_DOUBLE_EQ(along.Outline(6), 7);
    EXPECT_NEAR(along.Outline(8.75), 7.5 - std::sqrt(0.1875), 1e-12);
    EXPECT_DOUBLE_EQ(along.Outline(9), 7.5);
    EXPECT_DOUBLE_EQ(along.Outline(9.01), 10);
    EXPECT_DOUBLE_EQ(along.EndSideCorner(0).X, 3.5);
    EXPECT_DOUBLE_EQ(along.ChuckSideCorner(0).X, 8.5);
    // Plunged only: the tool's width.
    const OutlineSimulation plunged({10, 0, 2, 0.5}, work, {{CutTool::Valley, 5, 3, 5}});
    EXPECT_DOUBLE_EQ(plunged.Outline(4), 7);
    EXPECT_DOUBLE_EQ(plunged.Outline(5), 7.5);
    EXPECT_DOUBLE_EQ(plunged.Outline(5.01), 10);
}

// A facing tool of corner 1 at XF 8 on the taper, as deep as it goes: its corner's centre at
// x = 7 stands 1 off the taper, √17 / 4 above it; the contact where the normal through the
// centre meets the taper.
TEST(OutlineSimulation, aRoundedCornerTouchesTheTaperOnItsNormal) {
    const FinishedOutline taper = Outline(10, "0 10; 20 20");
    const double b = 6.75 + std::sqrt(17.0) / 4 - 1;
    const OutlineSimulation sim({10, 1, 1, 0}, taper, {{CutTool::Facing, 8, 10 - b}});
    const Touch touch = sim.FacingContact(0);
    EXPECT_NEAR(touch.Gap, 0, 1e-12);
    EXPECT_NEAR(touch.Foot.At.X, 7 + 1 / std::sqrt(17.0), 1e-12);
    EXPECT_NEAR(touch.Foot.At.Y, 5 + touch.Foot.At.X / 4, 1e-12);
    EXPECT_DOUBLE_EQ(sim.Outline(6), b);
    EXPECT_NEAR(sim.Outline(7.5), b + 1 - std::sqrt(0.75), 1e-12);
    EXPECT_NEAR(sim.Outline(8), b + 1, 1e-12);
    EXPECT_DOUBLE_EQ(sim.Outline(8.0001), 10);
    EXPECT_NEAR(sim.LowestCut(0, 8).Value, 0, Near);
    EXPECT_NEAR(sim.LowestCut(0, 8).X, touch.Foot.At.X, 1e-6);
    // The same tool 0.01 deeper cuts into the taper by about that, normal to it.
    const OutlineSimulation deeper({10, 1, 1, 0}, taper, {{CutTool::Facing, 8, 10.01 - b}});
    EXPECT_NEAR(deeper.LowestCut(0, 8).Value, -0.01 * 4 / std::sqrt(17.0), 1e-9);
}

// The rounded facing tool cannot reach into the inside corner where a cylinder meets a face up:
// the fillet its corner leaves there is no tool's to take, the bar above it is.
TEST(OutlineSimulation, aRoundedCornerCannotReachAnInsideCorner) {
    // Ø10 to 10, a face up to Ø16, then Ø16 to 20; ρf = 1.
    const FinishedOutline shoulder = Outline(10, "0 10; 10 10; 10 16; 20 16");
    const OutlineSimulation sim({10, 1, 1, 0}, shoulder,
                                {{CutTool::Facing, 10, 5}, {CutTool::Facing, 20, 2}});
    // The corner's middle, 45° round: 1 − 1/√2 from the cylinder and the face.
    const double x = 9 + 1 / std::sqrt(2.0);
    const Point fillet{x, sim.Outline(x)};
    EXPECT_NEAR(sim.HeightAboveWork(x), 1 - 1 / std::sqrt(2.0), 1e-12);
    EXPECT_FALSE(FacingToolTakes(shoulder, 1, fillet, Margin));
    EXPECT_TRUE(FacingToolTakes(shoulder, 0.2, fillet, Margin));
    const LeftoverMap left(sim, FacingSteps(sim));
    EXPECT_NEAR(left.Left(0).Height, 1 - 1 / std::sqrt(2.0), 1e-9);
    EXPECT_EQ(left.Reachable(0, Margin).Height, 0);
    // A bar standing over the fillet is the tool's to take.
    const OutlineSimulation shallow({10, 1, 1, 0}, shoulder, {{CutTool::Facing, 10, 4.5}});
    EXPECT_TRUE(FacingToolTakes(shoulder, 1, {9.5, shallow.Outline(9.5)}, Margin));
}

// Roughing passes over the cylinder of radius 5 on the bar of 20: each cuts into what stands
// before it, the last to the work.
TEST(OutlineSimulation, measuresEachRowsDepthIntoWhatStandsBeforeIt) {
    const FinishedOutline cylinder = Outline(10, "0 10; 20 10");
    const OutlineSimulation passes({10, 0.5, 1, 0}, cylinder,
                                   {{CutTool::Facing, 20, 2, 0, true},
                                    {CutTool::Facing, 20, 4, 0, true},
                                    {CutTool::Facing, 20, 5}});
    const std::vector<double> depths = passes.DepthsIntoStanding();
    EXPECT_NEAR(depths[0], 2, 1e-12);
    EXPECT_NEAR(depths[1], 2, 1e-12);
    EXPECT_NEAR(depths[2], 1, 1e-12);
    const OutlineSimulation skipped({10, 0.5, 1, 0}, cylinder,
                                    {{CutTool::Facing, 20, 2, 0, true}, {CutTool::Facing, 20, 5}});
    EXPECT_NEAR(skipped.DepthsIntoStanding()[1], 3, 1e-12);
    // A groove 10 wide down to radius 4, in layers of 2 with a valley tool 2 wide.
    const FinishedOutline groove = Outline(10, "0 20; 10 20; 10 8; 20 8; 20 20");
    const OutlineSimulation layers(
        {10, 0, 2, 0}, groove,
        {{CutTool::Valley, 12, 2, 20}, {CutTool::Valley, 12, 4, 20}, {CutTool::Valley, 12, 6, 20}});
    for (const double depth : layers.DepthsIntoStanding()) {
        EXPECT_NEAR(depth, 2, 1e-12);
    }
    EXPECT_DOUBLE_EQ(layers.Outline(15), 4);
    EXPECT_NEAR(layers.LowestCut(0, 30).Value, 0, Near);
}

// A neck of radius 4 from 10 to 20, parted off at 20 with the valley tool 2 wide: the layers run
// past the far end, the part-off plunges past the axis with its end-side face at 20.
TEST(OutlineSimulation, aPartOffEndsTheWorkAtItsEndSideFace) {
    const FinishedOutline neck = Outline(10, "0 20; 10 20; 10 8; 20 8", true);
    const OutlineStretch& valley = neck.Stretches().back();
    ASSERT_TRUE(valley.ToFarEnd);
    std::vector<OutlineRow> rows{{CutTool::Valley, 12, 2, 22},
                                 {CutTool::Valley, 12, 4, 22},
                                 {CutTool::Valley, 12, 6, 22},
                                 {CutTool::Valley, 22, 10.5, 22, false, true}};
    const OutlineSimulation sim({10, 0, 2, 0}, neck, rows);
    EXPECT_DOUBLE_EQ(sim.Outline(15), 4);
    EXPECT_LT(sim.Outline(21), 0);
    EXPECT_NEAR(sim.Span(3).first, neck.End(), 1e-12);
    EXPECT_NEAR(sim.LowestCut(0, 20).Value, 0, Near);
    EXPECT_NEAR(sim.DepthsIntoStanding()[3], 4, 1e-12);
    const LeftoverMap left(sim, ValleySteps(sim, valley));
    EXPECT_EQ(left.Unanswered(Margin, Margin).Height, 0);
    // The last layer stopped at 19: a collar of the layer before's depth stands from 19 to the
    // part-off, 2 above the neck.
    rows[2].XS = 19;
    const OutlineSimulation collar({10, 0, 2, 0}, neck, rows);
    const LeftoverMap leftByCollar(collar, ValleySteps(collar, valley));
    const LeftPoint ring = leftByCollar.Unanswered(Margin, Margin);
    EXPECT_NEAR(ring.Height, 2, 1e-9);
    EXPECT_GE(ring.At.X, 19);
    EXPECT_LT(ring.At.X, 20);
}

} // namespace
} // namespace globturn::simulation
