// Whole Divisions planned at whole readings: every reading a dial can be set to, the cuts going one
// way within a stretch, none repeated or standing above the bar, the first run's job in as few cuts
// as the figures ask, and a division coarser than a stretch an error, not a table.
#include "cut_schedule.h"
#include "engine_test_jobs.h"
#include "outline_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace globturn {
namespace {

bool Whole(double divisions) {
    return std::fabs(divisions - std::nearbyint(divisions)) < 1e-9;
}

// The first half's cuts: the rows before the first row of the valley tool.
std::size_t FirstHalf(const CutSchedule& schedule) {
    std::size_t count = 0;
    while (count < schedule.Rows.size() && schedule.Rows[count].Half == CutHalf::First) {
        ++count;
    }
    return count;
}

double LargestLeftover(const std::vector<CutRow>& rows, std::size_t from, std::size_t to) {
    double largest = 0;
    for (std::size_t i = from; i < to; ++i) {
        largest = std::max(largest, rows[i].LH);
    }
    return largest;
}

CutJob FirstJob(double longDivision, double crossDivision) {
    CutJob job = JobOf(25, 20, 0.05);
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.05;
    job.CornerRadius = 0.4;
    job.NeckDiameter = 8;
    job.ToolWidth = 3;
    job.WholeDivisions = true;
    job.LongDistPerDiv = longDivision;
    job.CrossDistPerDiv = crossDivision;
    return job;
}

// The job that gave 71 first-half cuts at whole readings, where 35 do without them: cut 0 at the
// pole, so the first half's cuts are its rows less one.
TEST(WholeDivisions, theFirstJobsFirstHalfTakesFewCutsEachWithinTheLeftover) {
    const struct {
        double longDivision;
        double crossDivision;
        std::size_t mostCuts;
    } dials[] = {{0.025, 0.025, 42}, {0.01, 0.01, 38}};
    for (const auto& dial : dials) {
        const CutSchedule schedule =
            ComputeSchedule(FirstJob(dial.longDivision, dial.crossDivision));
        ASSERT_EQ(schedule.End, ScheduleEnd::Complete) << schedule.Message;
        const std::size_t first = FirstHalf(schedule);
        EXPECT_LE(first - 1, dial.mostCuts) << dial.longDivision;
        EXPECT_LE(LargestLeftover(schedule.Rows, 0, first), 0.05 + 1e-12) << dial.longDivision;
    }
}

// Inch dials of 0.001 a division.
TEST(WholeDivisions, anInchJobStaysWithinItsLeftover) {
    CutJob job = JobOf(1.25, 1, 0.01);
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.002;
    job.WholeDivisions = true;
    job.LongDistPerDiv = 0.001;
    job.CrossDistPerDiv = 0.001;
    job.LongDivPerTurn = 250;
    job.CrossDivPerTurn = 200;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    EXPECT_LE(LargestLeftover(schedule.Rows, 0, schedule.Rows.size()), 0.002 + 1e-12);
}

// Dials of every kind (counting either way, origins off a whole reading, graduated on the diameter)
// on random jobs of every form: each reading whole, the carriage only ever going towards the
// chuck within a stretch, no row twice, none above the bar's surface.
TEST(WholeDivisions, everyReadingIsWholeAndTheCutsGoOneWay) {
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> unit(0, 1);
    const char* const outlines[] = {"0 10; 20 20", "0 20; 10 20 -5; 15 14 -5; 20 20",
                                    "0 0 6; 6 12 6; 11.196 6; 18.804 6 6; 24 12 6; 30 0"};
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        CutJob job = JobOf(20, 20, 0.1 + unit(random));
        job.WholeDivisions = true;
        job.Form = static_cast<WorkForm>(trial % 6);
        job.BallCentre = 15;
        job.ShaftDiameter = 10;
        job.EdgeRadius = 2 + 6 * unit(random);
        job.EndDiameter = 10;
        job.FarDiameter = 20;
        job.TaperLength = 20;
        job.CoveRadius = 5;
        job.CoveCentre = 15;
        job.CoveBottom = 14;
        const std::string outline = outlines[trial % 3];
        job.OutlinePoints = ReadOutlineText(outline, '.').Points;
        job.OutlineText = outline;
        job.PartOff = trial % 2 == 0;
        job.ToolWidth = 2;
        job.Plan = static_cast<CutPlanKind>(trial % 3);
        job.LargestLeftover = 0.02 + 0.2 * unit(random);
        job.NumberOfCuts = 5 + trial % 20;
        job.CornerRadius = trial % 4 == 0 ? 0 : unit(random);
        job.LongDistPerDiv = trial % 5 == 0 ? 0.001 : 0.01 + 0.04 * unit(random);
        job.CrossDistPerDiv = 0.01 + 0.04 * unit(random);
        job.LongOrigin = trial % 3 == 0 ? 0 : 100 * unit(random);
        job.CrossOrigin = trial % 4 == 1 ? 0.5 : 100 * unit(random);
        job.LongPositiveFeed = trial % 2 == 0;
        job.CrossPositiveFeed = trial % 3 != 0;
        job.CrossDialReadsDiameter = trial % 7 == 0;
        const CutSchedule schedule = ComputeSchedule(job);
        ASSERT_TRUE(schedule.End == ScheduleEnd::Complete || schedule.End == ScheduleEnd::Fault)
            << schedule.Message;
        const std::vector<CutRow>& rows = schedule.Rows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CutRow& row = rows[i];
            EXPECT_TRUE(Whole(row.XD)) << "cut " << i << " XD " << row.XD;
            EXPECT_TRUE(Whole(row.YD)) << "cut " << i << " YD " << row.YD;
            EXPECT_TRUE(Whole(row.SD)) << "cut " << i << " SD " << row.SD;
            EXPECT_GE(row.YF, 0) << "cut " << i;
            EXPECT_LE(row.WD, job.BarDiameter) << "cut " << i;
            if (i == 0 || rows[i - 1].Stretch != row.Stretch || row.Roughing) {
                continue;
            }
            const CutRow& before = rows[i - 1];
            EXPECT_FALSE(before.XF == row.XF && before.YF == row.YF && before.XS == row.XS)
                << "cut " << i << " repeats the one before";
            if (row.Half == CutHalf::First) {
                EXPECT_GT(row.XF, before.XF) << "cut " << i << " winds the carriage back";
            } else if (row.WD > 0) {
                EXPECT_GT(row.YF, before.YF) << "cut " << i << " is no deeper";
            }
        }
    }
}

// A division longer than the stretch it must step cuts nothing but its first row: the table says
// so instead. Where the dials' origins put every whole reading above the bar, the same.
TEST(WholeDivisions, aDivisionCoarserThanTheStretchIsAnError) {
    CutJob job = FirstRunJob();
    job.WholeDivisions = true;
    job.LongDistPerDiv = 1e9;
    const CutSchedule schedule = ComputeSchedule(job);
    EXPECT_EQ(schedule.End, ScheduleEnd::Fault);
    EXPECT_EQ(schedule.Message, "A longitudinal division is longer than a stretch it must step; "
                                "enter a smaller Longitudinal Distance per Division");
    EXPECT_TRUE(schedule.Rows.empty());
}

// Fine dials and the leftover plan once went backwards and grew without bound.
TEST(WholeDivisions, fineDialsStayBoundedAndGoOneWay) {
    for (const auto& [cross, along] :
         {std::pair{0.002, 0.001}, std::pair{0.2, 0.02}, std::pair{5.0, 0.5}}) {
        CutJob job = JobOf(1, 1, 0.05);
        job.Plan = CutPlanKind::EqualLeftover;
        job.LargestLeftover = 0.001;
        job.WholeDivisions = true;
        job.CrossDistPerDiv = cross;
        job.LongDistPerDiv = along;
        const CutSchedule schedule = ComputeSchedule(job);
        EXPECT_LT(schedule.Rows.size(), 1000u) << cross;
        for (std::size_t i = 1; i < schedule.Rows.size(); ++i) {
            EXPECT_GT(schedule.Rows[i].XF, schedule.Rows[i - 1].XF) << cross << " cut " << i;
        }
    }
}

} // namespace
} // namespace globturn
