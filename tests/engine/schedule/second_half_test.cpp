// The ball's second half down to a neck: where its cuts go, what they read and what they leave.
#include "cut_schedule.h"
#include "number_text.h"

#include "engine_test_jobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace globturn {
namespace {

CutJob Job(double neck) {
    CutJob job = FirstRunJob();
    job.NeckDiameter = neck;
    return job;
}

CutJob Leftover(double neck, double leftover) {
    CutJob job = Job(neck);
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = leftover;
    return job;
}

TEST(SecondHalf, equalLeftoverDownToANeck) {
    const CutSchedule schedule = ComputeSchedule(Leftover(8, 0.05));
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    const auto& rows = schedule.Rows;
    ASSERT_EQ(rows.size(), 187u);
    EXPECT_EQ(Cell(rows[100].XF), "10.000");
    EXPECT_EQ(rows[100].Half, CutHalf::First);
    EXPECT_EQ(Cell(rows[101].XF), "10.000");
    EXPECT_EQ(rows[101].Half, CutHalf::Second);
    EXPECT_EQ(Cell(rows[101].LH), "0.000");
    EXPECT_EQ(Cell(rows[102].XF), "10.867");
    EXPECT_EQ(Cell(rows[102].WD), "19.925");
    EXPECT_EQ(Cell(rows[186].XF), "19.165");
    EXPECT_EQ(Cell(rows[186].YF), "6.000");
    EXPECT_EQ(Cell(rows[186].WD), "8.000");
    for (const CutRow& row : rows) {
        EXPECT_LE(row.LH, 0.05 + 1e-12) << "cut " << row.N;
        EXPECT_GE(row.YF, 0) << "cut " << row.N;
    }
}

TEST(SecondHalf, equalStepsCloseTheFirstHalfOnTheEquator) {
    const CutSchedule schedule = ComputeSchedule(Job(8));
    const auto& rows = schedule.Rows;
    ASSERT_EQ(rows.size(), 386u);
    EXPECT_EQ(Cell(rows[199].XF), "9.950");
    EXPECT_EQ(rows[200].XF, 10); // the cut added to close the first half
    EXPECT_EQ(rows[200].Half, CutHalf::First);
    EXPECT_EQ(rows[201].XF, 10);
    EXPECT_EQ(rows[201].Half, CutHalf::Second);
    EXPECT_EQ(Cell(rows[202].XF), "10.050");
    EXPECT_EQ(Cell(rows.back().XF), "19.165");
    // The cut numbers go on across both halves.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].N, static_cast<std::int32_t>(i));
    }
}

TEST(SecondHalf, theToolsWidthMovesOnlyTheSecondHalfAlongTheBed) {
    CutJob job = Job(8);
    job.Plan = CutPlanKind::NumberOfCuts;
    job.NumberOfCuts = 10;
    const CutSchedule narrow = ComputeSchedule(job);
    job.ToolWidth = 3;
    const CutSchedule wide = ComputeSchedule(job);
    ASSERT_EQ(wide.Rows.size(), 21u);
    ASSERT_EQ(narrow.Rows.size(), wide.Rows.size());
    EXPECT_EQ(Cell(wide.Rows[10].XF), "10.000");
    EXPECT_EQ(Cell(wide.Rows[11].XF), "13.000");
    EXPECT_EQ(Cell(wide.Rows[11].YF), "0.000");
    EXPECT_EQ(Cell(wide.Rows[12].XF), "16.162");
    EXPECT_EQ(Cell(wide.Rows[12].WD), "18.974");
    EXPECT_EQ(Cell(wide.Rows[20].XF), "22.165");
    EXPECT_EQ(Cell(wide.Rows[20].WD), "8.000");
    for (std::size_t i = 0; i < wide.Rows.size(); ++i) {
        const double shift = wide.Rows[i].Half == CutHalf::Second ? 3 : 0;
        EXPECT_EQ(wide.Rows[i].XF, narrow.Rows[i].XF + shift) << "cut " << i;
        EXPECT_EQ(wide.Rows[i].YF, narrow.Rows[i].YF);
        EXPECT_EQ(wide.Rows[i].LH, narrow.Rows[i].LH);
    }
}

// Second-half cuts further apart than the tool is wide, below the bar's surface: plunges at the
// shallower cut's depth go between them, so that no ring of bar stands there.
TEST(SecondHalf, plungesBetweenCutsWiderApartThanTheTool) {
    CutJob job = Job(8);
    job.BarDiameter = 25;
    job.Plan = CutPlanKind::NumberOfCuts;
    job.NumberOfCuts = 8;
    job.ToolWidth = 3;
    const std::vector<CutRow> rows = ComputeSchedule(job).Rows;
    std::size_t plunges = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].Half != CutHalf::Second || rows[i - 1].Half != CutHalf::Second) {
            continue;
        }
        EXPECT_LE(rows[i].XF - 3, rows[i - 1].XF + 1e-12) << "cut " << i;
        if (rows[i].YF == rows[i - 1].YF && rows[i].LH == 0) {
            ++plunges;
        }
    }
    EXPECT_GT(plunges, 0u);
    // Cut 9 spans 10 to 13; the next row stands on from 13, not at 13.536 as the next cut would.
    EXPECT_EQ(Cell(rows[9].XF), "13.000");
    EXPECT_EQ(Cell(rows[10].XF), "16.000");
    EXPECT_EQ(rows[10].YF, rows[9].YF);
}

TEST(SecondHalf, mirrorsTheFirstHalfsWorkDiametersAndLeftovers) {
    for (const double corner : {0.0, 0.4}) {
        CutJob job = Leftover(8, 0.1);
        job.CornerRadius = corner;
        job.ToolWidth = 1; // no narrower than its two corners
        const auto rows = ComputeSchedule(job).Rows;
        ASSERT_GT(rows.size(), 2u);
        // Cuts 0 to `equator` are the first half; the second half's cut `equator + 1 + j`
        // mirrors the first half's cut `equator - j`; the leftover of a mirrored cut is that of
        // the first half's cut after it.
        std::size_t equator = 0;
        while (rows[equator + 1].Half == CutHalf::First) {
            ++equator;
        }
        for (std::size_t j = 1; equator + 1 + j < rows.size() - 1; ++j) {
            const CutRow& mirror = rows[equator + 1 + j];
            const CutRow& original = rows[equator - j];
            EXPECT_EQ(mirror.WD, original.WD) << "corner " << corner << " cut " << mirror.N;
            EXPECT_EQ(mirror.Touches.X, 20 - original.Touches.X);
            EXPECT_NEAR(mirror.LH, rows[equator - j + 1].LH, 1e-12);
        }
    }
}

// A parting tool cannot be narrower than its two corners: the default width of 0 with a corner
// makes no table, and the line says the least width.
TEST(SecondHalf, aToolNarrowerThanItsCornersMakesNoTable) {
    CutJob job = Leftover(8, 0.1);
    job.CornerRadius = 0.4;
    const CutSchedule schedule = ComputeSchedule(job);
    EXPECT_EQ(schedule.End, ScheduleEnd::NoForm);
    EXPECT_TRUE(schedule.Rows.empty());
    EXPECT_EQ(NoTableLine(job, '.'), "No table: the Tool Width must be at least 0.800, twice the "
                                     "radius of the parting tool's corners.");
    job.ToolWidth = 0.8;
    EXPECT_EQ(ComputeSchedule(job).End, ScheduleEnd::Complete);
    // Without a second half there is no valley for the parting tool.
    job.ToolWidth = 0;
    job.NeckDiameter = 0;
    EXPECT_EQ(ComputeSchedule(job).End, ScheduleEnd::Complete);
}

TEST(SecondHalf, ofABallWiderThanTheBarStartsWhereTheBallEntersTheBar) {
    CutJob job = Job(8);
    job.BarDiameter = 18;
    job.LongitudinalFeed = 1;
    const auto rows = ComputeSchedule(job).Rows;
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(Cell(rows[5].XF), "5.000");
    // Where the ball leaves the bar: r = 9 at x = 81 / (10 + √19). A cut there closes the first
    // half, whose equal steps stopped short of it.
    const double leaves = 81 / (10 + std::sqrt(19.0));
    EXPECT_EQ(rows[6].Half, CutHalf::First);
    EXPECT_DOUBLE_EQ(rows[6].XF, leaves);
    EXPECT_EQ(Cell(rows[6].YF), "0.000");
    EXPECT_EQ(rows[7].Half, CutHalf::Second);
    EXPECT_DOUBLE_EQ(rows[7].XF, 20 - leaves);
    EXPECT_EQ(Cell(rows[7].YF), "0.000");
    EXPECT_EQ(rows[7].LH, 0);
    EXPECT_EQ(Cell(rows[8].XF), "15.000");
    EXPECT_EQ(Cell(rows.back().XF), "19.165");
}

TEST(SecondHalf, aNeckThatLeavesNoSecondHalfChangesNothing) {
    const CutSchedule firstHalf = ComputeSchedule(Job(0));
    for (const double neck : {-8.0, 20.0, 24.0, 1e300}) {
        const CutSchedule schedule = ComputeSchedule(Job(neck));
        ASSERT_EQ(schedule.Rows.size(), firstHalf.Rows.size()) << neck;
        EXPECT_EQ(schedule.Rows.back().XF, firstHalf.Rows.back().XF);
    }
    // Thinner than the bar, but not than the ball where the ball leaves the bar.
    CutJob job = Job(19);
    job.BarDiameter = 19.5;
    EXPECT_EQ(ComputeSchedule(job).Rows.back().Half, CutHalf::Second);
    job.NeckDiameter = 19.6;
    EXPECT_EQ(ComputeSchedule(job).Rows.back().Half, CutHalf::First);
}

TEST(SecondHalf, aRoundedCornerStandsBehindItsContactTowardsTheChuck) {
    CutJob job = Leftover(8, 0.05);
    job.CornerRadius = 0.4;
    job.ToolWidth = 3;
    const auto rows = ComputeSchedule(job).Rows;
    for (const CutRow& row : rows) {
        if (row.Half == CutHalf::Second) {
            const double x = row.Touches.X;
            EXPECT_DOUBLE_EQ(row.XF, x + 0.4 * (x - 10) / 10 - 0.4 + 3) << "cut " << row.N;
        }
    }
    // On the equator both corners' readings are 0.4 apart plus the width.
    EXPECT_EQ(Cell(rows[35].XF), "10.400");
    EXPECT_EQ(Cell(rows[36].XF), "12.600");
}

} // namespace
} // namespace globturn
