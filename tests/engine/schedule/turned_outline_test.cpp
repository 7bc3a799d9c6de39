// The outline the cuts leave: hand-worked envelopes, and, for whole schedules, the outline against
// the tools' regions sampled point by point.
#include "turned_outline.h"

#include "engine_test_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace globturn {
namespace {

CutRow RowAt(double xf, double yf, CutHalf half = CutHalf::First, double xs = 0) {
    CutRow row;
    row.XF = xf;
    row.YF = yf;
    row.Half = half;
    row.XS = xs;
    return row;
}

// Bar radius 10; the facing tool's corner; the valley tool's width and corners.
CuttingTools Tools(double facingCorner, double valleyWidth = 0, double valleyCorner = 0) {
    return {10, facingCorner, valleyWidth, valleyCorner};
}

struct Expected {
    OutlinePiece::Kind Shape;
    double X0, X1, At0, At1;
    std::int32_t Cut;
};

void ExpectPieces(const TurnedOutline& outline, const std::vector<Expected>& expected) {
    const auto& pieces = outline.Pieces();
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].Shape, expected[i].Shape);
        EXPECT_NEAR(pieces[i].X0, expected[i].X0, 1e-12);
        EXPECT_NEAR(pieces[i].X1, expected[i].X1, 1e-12);
        EXPECT_NEAR(pieces[i].At(pieces[i].X0), expected[i].At0, 1e-12);
        EXPECT_NEAR(pieces[i].At(pieces[i].X1), expected[i].At1, 1e-12);
        EXPECT_EQ(pieces[i].Cut, expected[i].Cut);
    }
}

constexpr auto Flat = OutlinePiece::Kind::Flat;
constexpr auto Arc = OutlinePiece::Kind::Arc;

TEST(TurnedOutline, sharpFacingCuts_leaveSquareSteps) {
    // Bar radius 10; cuts at the pole, at 2 down to 6, at 4 down to 8.
    const std::vector<CutRow> rows = {RowAt(0, 10), RowAt(2, 4), RowAt(4, 2)};
    const TurnedOutline outline(rows, Tools(0));
    ExpectPieces(outline, {{Flat, 0, 2, 6, 6, 1}, {Flat, 2, 4, 8, 8, 2}});
    EXPECT_EQ(outline.Reach(), 4);
    EXPECT_EQ(outline.RadiusAt(1), 6);
    EXPECT_EQ(outline.RadiusAt(2), 6); // the lower side of the step
    EXPECT_EQ(outline.RadiusAt(3), 8);
    EXPECT_EQ(outline.RadiusAt(5), 10); // the bar beyond the cuts
    std::vector<OutlinePoint> line;
    outline.AppendLine(line, 0, 4);
    EXPECT_EQ(line, (std::vector<OutlinePoint>{{0, 6}, {2, 6}, {2, 8}, {4, 8}}));
}

TEST(TurnedOutline, roundedCorners_meetWhereTheArcRisesToTheNextFlat) {
    // Corner 1: the first cut's flat at 5 up to 2, its corner about (2, 6) up to its side at 3;
    // the second's flat at 5.5 takes over where the corner rises to 5.5, at 2 + √0.75.
    const std::vector<CutRow> rows = {RowAt(3, 5), RowAt(4, 4.5)};
    const TurnedOutline outline(rows, Tools(1));
    const double meet = 2 + std::sqrt(0.75);
    ExpectPieces(outline, {{Flat, 0, 2, 5, 5, 0},
                           {Arc, 2, meet, 5, 5.5, 0},
                           {Flat, meet, 3, 5.5, 5.5, 1},
                           {Arc, 3, 4, 5.5, 6.5, 1}});
    EXPECT_NEAR(outline.RadiusAt(2.5), 6 - std::sqrt(0.75), 1e-12);
    EXPECT_EQ(outline.PiecesIn(2.5, 2.9).size(), 2u);
}

TEST(TurnedOutline, valleyToolPlunged_cutsOnlyItsWidthWithBothCornersRounded) {
    // Width 3, corners 0.5: the tool stands from 12 to 15, its corners about (12.5, 6.5) and
    // (14.5, 6.5).
    const std::vector<CutRow> rows = {RowAt(15, 4, CutHalf::Second)};
    const TurnedOutline outline(rows, Tools(0, 3, 0.5));
    ExpectPieces(outline, {{Flat, 0, 12, 10, 10, -1},
                           {Arc, 12, 12.5, 6.5, 6, 0},
                           {Flat, 12.5, 14.5, 6, 6, 0},
                           {Arc, 14.5, 15, 6, 6.5, 0}});
    EXPECT_EQ(outline.Reach(), 15);
}

TEST(TurnedOutline, valleyToolTraversed_cutsFromItsStartToItsStop) {
    // Width 2, corners 0.5, fed in at XF 6 and traversed to XS 11: from 4 to 11 at radius 7, its
    // end-side corner about (4.5, 7.5), its chuck-side corner about (10.5, 7.5). A second layer,
    // deeper and narrower, from 6 to 9 at radius 5.
    const std::vector<CutRow> rows = {RowAt(6, 3, CutHalf::Second, 11),
                                      RowAt(8, 5, CutHalf::Second, 9)};
    const TurnedOutline outline(rows, Tools(0, 2, 0.5));
    // The second lies below the first all across its width: its corners rise from its flat to
    // steps up to the first's.
    ExpectPieces(outline, {{Flat, 0, 4, 10, 10, -1},
                           {Arc, 4, 4.5, 7.5, 7, 0},
                           {Flat, 4.5, 6, 7, 7, 0},
                           {Arc, 6, 6.5, 5.5, 5, 1},
                           {Flat, 6.5, 8.5, 5, 5, 1},
                           {Arc, 8.5, 9, 5, 5.5, 1},
                           {Flat, 9, 10.5, 7, 7, 0},
                           {Arc, 10.5, 11, 7, 7.5, 0}});
    EXPECT_EQ(outline.Reach(), 11);
    EXPECT_EQ(outline.RadiusAt(6), 5.5); // the lower side of the step where the layers meet
}

TEST(TurnedOutline, partingCutsFartherApartThanTheTool_leaveTheBarBetween) {
    const std::vector<CutRow> rows = {RowAt(12, 2, CutHalf::Second), RowAt(16, 3, CutHalf::Second)};
    const TurnedOutline outline(rows, Tools(0, 2));
    ExpectPieces(outline, {{Flat, 0, 10, 10, 10, -1},
                           {Flat, 10, 12, 8, 8, 0},
                           {Flat, 12, 14, 10, 10, -1},
                           {Flat, 14, 16, 7, 7, 1}});
}

// The oracle: a tool's region as a set of points, tested one point at a time, and the lowest
// point of the region above x found by halving, without any of the outline's formulas.
struct ToolRegion {
    double Left, Right, Bottom; // the tool's end, a box open upwards
    double Rho;
    bool RoundLeft, RoundRight; // which bottom corners are rounded

    bool Holds(double x, double y) const {
        if (x < Left || x > Right || y < Bottom) {
            return false;
        }
        const double cy = Bottom + Rho;
        const auto inCorner = [&](bool round, double cx, bool before) {
            const bool inBox = round && (before ? x < cx : x > cx) && y < cy;
            return inBox && std::hypot(x - cx, y - cy) > Rho;
        };
        return !inCorner(RoundLeft, Left + Rho, true) && !inCorner(RoundRight, Right - Rho, false);
    }
    double LowestAt(double x) const {
        if (!Holds(x, Bottom + Rho + 1)) {
            return std::numeric_limits<double>::infinity();
        }
        double low = Bottom;
        double high = Bottom + Rho + 1;
        for (int i = 0; i < 80; ++i) {
            const double middle = 0.5 * (low + high);
            (Holds(x, middle) ? high : low) = middle;
        }
        return high;
    }
};

// The facing tool: everything up to XF, its chuck-side corner rounded. The valley tool: from its
// end-side face W before XF to its chuck-side face at XS, both corners rounded, never more than
// half its width.
ToolRegion RegionOf(const CutRow& row, const CutJob& job) {
    const double bottom = 0.5 * job.BarDiameter - row.YF;
    if (row.Half == CutHalf::First) {
        return {-1e9, row.XF, bottom, job.CornerRadius, false, true};
    }
    const double rho = std::min(job.CornerRadius, 0.5 * job.ToolWidth);
    return {row.XF - job.ToolWidth, std::max(row.XF, row.XS), bottom, rho, true, true};
}

TEST(TurnedOutline, wholeSchedules_equalTheToolsRegionsSampled) {
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        CutJob job = JobOf(10 + 20 * unit(random), 20, 0.4 + 1.5 * unit(random));
        job.CornerRadius = trial % 4 == 0 ? 0 : 2 * unit(random);
        job.ToolWidth = 2 * job.CornerRadius + 4 * unit(random); // no narrower than its corners
        if (trial % 2 == 1) {
            job.NeckDiameter = 2 + 6 * unit(random);
        }
        if (trial % 3 == 1) {
            job.Plan = CutPlanKind::EqualLeftover;
            job.LargestLeftover = 0.05 + 0.3 * unit(random);
        }
        const CutSchedule schedule = ComputeSchedule(job);
        ASSERT_FALSE(schedule.Rows.empty());
        const TurnedOutline outline(schedule);
        std::vector<ToolRegion> regions;
        for (const CutRow& row : schedule.Rows) {
            regions.push_back(RegionOf(row, job));
        }
        for (int i = 0; i < 400; ++i) {
            const double x = outline.Reach() * unit(random);
            if (x < 1e-6) {
                continue; // the end face, where the pole cut's side stands: a single point
            }
            double expected = 0.5 * job.BarDiameter;
            for (const ToolRegion& region : regions) {
                expected = std::min(expected, region.LowestAt(x));
            }
            ASSERT_NEAR(outline.RadiusAt(x), expected, 1e-9) << "x " << x;
        }
        // The pieces follow one another without a gap. (A pole cut alone, where the first step
        // already passes the bar, reaches no further than the end face: there are none.)
        const auto& pieces = outline.Pieces();
        if (pieces.empty()) {
            EXPECT_EQ(outline.Reach(), 0);
            continue;
        }
        EXPECT_EQ(pieces.front().X0, 0);
        EXPECT_EQ(pieces.back().X1, outline.Reach());
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            ASSERT_EQ(pieces[k].X0, pieces[k - 1].X1);
        }
    }
}

TEST(TurnedOutline, tensOfThousandsOfCuts_makeFewPiecesPerCut) {
    CutJob job = JobOf(20, 20, 1e-19);
    job.CornerRadius = 4;
    const CutSchedule schedule = ComputeSchedule(job);
    const TurnedOutline outline(schedule);
    EXPECT_LE(outline.Pieces().size(), 3 * schedule.Rows.size() + 2);
}

} // namespace
} // namespace globturn

namespace globturn {
namespace {

TEST(TurnedOutline, arcsDrawnInChords_stayOnTheLowerHalfOfTheCorner) {
    // The parting tool's corner begins level with its centre, where the angle is -pi, not pi.
    const std::vector<CutRow> rows = {RowAt(15, 4, CutHalf::Second)};
    const TurnedOutline outline(rows, Tools(0, 3, 0.5));
    std::vector<OutlinePoint> line;
    outline.AppendLine(line, 12, 15, 0.1);
    ASSERT_GT(line.size(), 10u);
    for (const OutlinePoint& p : line) {
        EXPECT_LE(p.Y, 10.0);
        if (p.X > 12 && p.X < 12.5) {
            EXPECT_NEAR(std::hypot(p.X - 12.5, p.Y - 6.5), 0.5, 1e-12);
            EXPECT_LT(p.Y, 6.5);
        }
    }
}

} // namespace
} // namespace globturn
