// A form copied into the typed outline: its points worked by hand for the ball and the taper,
// and for every form the typed outline cuts the same table as the form it came from.
#include "cut_schedule.h"
#include "engine_test_jobs.h"
#include "outline.h"
#include "outline_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace globturn {
namespace {

CutJob FormJob(WorkForm form) {
    CutJob job = JobOf(25, 20, 0.25);
    job.Form = form;
    job.BallCentre = 15;
    job.ShaftDiameter = 10;
    job.EdgeRadius = 3;
    job.EndDiameter = 10;
    job.FarDiameter = 20;
    job.TaperLength = 20;
    job.CoveRadius = 5;
    job.CoveCentre = 15;
    job.CoveBottom = 20;
    job.ToolWidth = 1;
    return job;
}

CutJob TypedCopyOf(const CutJob& job) {
    const Outline outline = OutlineOf(job);
    CutJob typed = job;
    typed.Form = WorkForm::Outline;
    typed.OutlinePoints = OutlinePointsOf(outline);
    typed.PartOff = outline.PartedOff;
    return typed;
}

std::vector<std::string> RowsOf(const CutJob& job) {
    CutSchedule schedule;
    RecomputeSchedule(job, schedule);
    EXPECT_FALSE(schedule.Rows.empty());
    std::vector<std::string> rows;
    for (const CutRow& row : schedule.Rows) {
        rows.push_back(Cell(row.XF, 6) + " " + Cell(row.YF, 6) + " " + Cell(row.XS, 6));
    }
    return rows;
}

TEST(OutlinePoints, aBallIsItsPoleTheArcAndTheEquator) {
    const std::vector<OutlinePointInput> points = OutlinePointsOf(OutlineOf(FirstRunJob()));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].X, 0, 1e-12);
    EXPECT_NEAR(points[0].Diameter, 0, 1e-12);
    ASSERT_TRUE(points[0].Radius.has_value());
    EXPECT_NEAR(*points[0].Radius, 10, 1e-12);
    EXPECT_NEAR(points[1].X, 10, 1e-12);
    EXPECT_NEAR(points[1].Diameter, 20, 1e-12);
    EXPECT_FALSE(points[1].Radius.has_value());
}

TEST(OutlinePoints, aTaperIsItsTwoEnds) {
    const std::vector<OutlinePointInput> points =
        OutlinePointsOf(OutlineOf(FormJob(WorkForm::Taper)));
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(points.front().Diameter, 10, 1e-12);
    EXPECT_NEAR(points[1].X, 20, 1e-12);
    EXPECT_NEAR(points[1].Diameter, 20, 1e-12);
    EXPECT_FALSE(points.front().Radius.has_value());
}

TEST(OutlinePoints, aCoveIsConcave) {
    const std::vector<OutlinePointInput> points =
        OutlinePointsOf(OutlineOf(FormJob(WorkForm::Cove)));
    bool concave = false;
    for (const OutlinePointInput& point : points) {
        concave = concave || (point.Radius && *point.Radius == -5);
    }
    EXPECT_TRUE(concave);
}

// A ball's neck is left out: its second half plunges down to the neck, or turns it up to the
// parting point, where the typed outline turns the neck's drawn length up to a shoulder, or on
// across the parting slot.
TEST(OutlinePoints, everyFormTypedCutsTheFormsTable) {
    CutJob ball = FormJob(WorkForm::Ball);
    ball.BarDiameter = 20;
    for (const CutJob& job : {ball, FormJob(WorkForm::BallOnShaft), FormJob(WorkForm::EdgeRadius),
                              FormJob(WorkForm::Taper), FormJob(WorkForm::Cove)}) {
        SCOPED_TRACE(static_cast<int>(job.Form));
        const std::vector<std::string> typed = RowsOf(TypedCopyOf(job));
        const std::vector<std::string> form = RowsOf(job);
        EXPECT_EQ(typed.size(), form.size());
        for (std::size_t i = 0; i < std::min(typed.size(), form.size()); ++i) {
            if (typed[i] != form[i]) {
                ADD_FAILURE() << "row " << i << ": typed " << typed[i] << ", form " << form[i];
                break;
            }
        }
    }
}

} // namespace
} // namespace globturn
