// The run sheet's procedure as facts: each stretch's tool, whether it changes there, its rows in
// runs of roughing passes and finishing cuts, and where their traverses stop, for the first run's
// ball, a ball on a neck parted off and the worked cove; the stops worked by hand.
#include "cutting_procedure.h"

#include "engine_test_jobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace globturn {
namespace {

struct Run {
    std::int32_t First, Last;
    bool Roughing;
    RowMotion Motion;
    std::string StopXS, StopTurns, StopDivisions;
};

struct Stretch {
    StretchKind Kind;
    bool SecondHalf;
    CutHalf Tool;
    bool ChangesTool, PartsOff;
    std::vector<Run> Runs;
};

void Expect(const std::vector<ProcedureStretch>& procedure, const std::vector<Stretch>& expected) {
    ASSERT_EQ(procedure.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ProcedureStretch& got = procedure[i];
        const Stretch& want = expected[i];
        EXPECT_EQ(got.Kind, want.Kind);
        EXPECT_EQ(got.SecondHalf, want.SecondHalf);
        EXPECT_EQ(got.Tool, want.Tool);
        EXPECT_EQ(got.ChangesTool, want.ChangesTool);
        EXPECT_EQ(got.PartsOff, want.PartsOff);
        ASSERT_EQ(got.Rows.size(), want.Runs.size());
        for (std::size_t j = 0; j < want.Runs.size(); ++j) {
            SCOPED_TRACE(j);
            const ProcedureRows& rows = got.Rows[j];
            const Run& run = want.Runs[j];
            EXPECT_EQ(rows.First, run.First);
            EXPECT_EQ(rows.Last, run.Last);
            EXPECT_EQ(rows.Roughing, run.Roughing);
            EXPECT_EQ(rows.Motion, run.Motion);
            EXPECT_EQ(rows.StopXS, run.StopXS);
            EXPECT_EQ(rows.StopTurns, run.StopTurns);
            EXPECT_EQ(rows.StopDivisions, run.StopDivisions);
        }
    }
}

TEST(CuttingProcedure, firstRunBall_theFacingToolOutPastTheEndFace) {
    const CutSchedule schedule = ComputeSchedule(FirstRunJob());
    Expect(CuttingProcedure(schedule, '.'),
           {{StretchKind::Flank,
             false,
             CutHalf::First,
             false,
             false,
             {{0, 199, false, RowMotion::OutPastTheEnd, "", "", ""}}}});
}

TEST(CuttingProcedure, neckPartedOff_theSecondHalfTraversesToTheNecksEnd) {
    // Ball 20 on a bar of 25, the neck of 8 running 5 beyond where it meets the ball: the second
    // half's traverses stop with the tool's chuck-side face at 10 + √(10² − 4²) + 5 = 24.165,
    // 966.6 divisions of 0.025, 9 turns and 66.6; the cut after them parts the work off.
    CutJob job = JobOf(25, 20, 0.05);
    job.NeckDiameter = 8;
    job.ToolWidth = 3;
    job.NeckLength = 5;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    const auto last = static_cast<std::int32_t>(schedule.Rows.size()) - 1;
    ASSERT_NEAR(10 + std::sqrt(84.0) + 5, 24.165, 5e-4);
    Expect(CuttingProcedure(schedule, '.'),
           {{StretchKind::Flank,
             false,
             CutHalf::First,
             false,
             false,
             {{0, 200, false, RowMotion::OutPastTheEnd, "", "", ""}}},
            {StretchKind::Valley,
             true,
             CutHalf::Second,
             true,
             true,
             {{201, last - 1, false, RowMotion::ToStop, "24.165", "9", "66.6"},
              {last, last, false, RowMotion::Plunge, "", "", ""}}}});
    EXPECT_EQ(CuttingProcedure(schedule, '.')[1].ToolWidth, "3");
}

TEST(CuttingProcedure, cove_aValleyFirstKeepsItsToolEachLayerStoppingAtItsOwnPlace) {
    // The worked cove: 41 layers with the tool's chuck-side corner on the far flank, each its own
    // stop, then the deepest, a plunge at 15.5.
    CutJob job = JobOf(20, 20, 0.05);
    job.Form = WorkForm::Cove;
    job.CoveRadius = 5;
    job.CoveCentre = 15;
    job.CoveBottom = 14;
    job.ToolWidth = 1;
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.05;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    Expect(CuttingProcedure(schedule, ','), {{StretchKind::Valley,
                                              false,
                                              CutHalf::Second,
                                              false,
                                              false,
                                              {{0, 40, false, RowMotion::ToStop, "", "", ""},
                                               {41, 41, false, RowMotion::Plunge, "", "", ""}}}});
}

TEST(CuttingProcedure, roughingPasses_makeRunsOfTheirOwnAndTheToolChangesBack) {
    // A handle: a ball of 16, a neck of 8, a ball of 20 rising above the first, parted off; at
    // most 1.5 a cut. Each stretch's roughing passes come first; the tool changes at every
    // stretch but where two valleys follow one another.
    CutJob job = JobOf(22, 20, 0.05);
    job.Form = WorkForm::Outline;
    job.OutlinePoints = {{0, 0, 8},   {8, 16, 8},      {14.93, 8, {}},
                         {30, 8, 10}, {39.17, 20, 10}, {48.34, 8, {}}};
    job.PartOff = true;
    job.ToolWidth = 3;
    job.DepthOfCut = 1.5;
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.1;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    const std::vector<ProcedureStretch> procedure = CuttingProcedure(schedule, '.');
    ASSERT_GE(procedure.size(), 4u);
    std::int32_t next = 0;
    for (std::size_t i = 0; i < procedure.size(); ++i) {
        const ProcedureStretch& stretch = procedure[i];
        EXPECT_EQ(stretch.ChangesTool, i > 0 && stretch.Tool != procedure[i - 1].Tool) << i;
        EXPECT_EQ(stretch.PartsOff, i + 1 == procedure.size()) << i;
        // The runs cover the rows in order, each of one kind, roughing and finishing apart.
        for (const ProcedureRows& rows : stretch.Rows) {
            EXPECT_EQ(rows.First, next);
            for (std::int32_t n = rows.First; n <= rows.Last; ++n) {
                const CutRow& row = schedule.Rows[static_cast<std::size_t>(n)];
                EXPECT_EQ(row.Roughing, rows.Roughing) << n;
                EXPECT_EQ(row.Half == CutHalf::First, rows.Motion == RowMotion::OutPastTheEnd);
            }
            next = rows.Last + 1;
        }
    }
    EXPECT_EQ(next, static_cast<std::int32_t>(schedule.Rows.size()));
    EXPECT_EQ(procedure[0].Kind, StretchKind::Flank);
    EXPECT_TRUE(procedure[0].Rows.front().Roughing);
    EXPECT_EQ(procedure[1].Kind, StretchKind::Valley);
    EXPECT_EQ(procedure[2].Kind, StretchKind::Flank);
}

} // namespace
} // namespace globturn
