// The finished outline of each form, its spans' ends worked by hand, and the inputs that make
// no form, each named with its reason.
#include "engine_test_jobs.h"
#include "outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

namespace globturn {
namespace {

constexpr double Pi = std::numbers::pi;

CutJob ShaftJob(double centre, double shaft) {
    CutJob job = JobOf(25, 20, 0.05);
    job.Form = WorkForm::BallOnShaft;
    job.BallCentre = centre;
    job.ShaftDiameter = shaft;
    return job;
}

CutJob EdgeJob(double radius) {
    CutJob job = FirstRunJob();
    job.Form = WorkForm::EdgeRadius;
    job.EdgeRadius = radius;
    return job;
}

void ExpectEnds(const OutlineSpan& segment, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(segment.X0, x0, 1e-12);
    EXPECT_NEAR(segment.Y0, y0, 1e-12);
    EXPECT_NEAR(segment.X1, x1, 1e-12);
    EXPECT_NEAR(segment.Y1, y1, 1e-12);
}

TEST(Outline, aBallIsItsHalfCircleTheSecondHalfLeftUnturned) {
    const Outline profile = OutlineOf(FirstRunJob());
    ASSERT_EQ(profile.Spans.size(), 2u);
    const OutlineSpan& rising = profile.Spans[0];
    EXPECT_EQ(rising.Kind, SpanKind::ConvexArc);
    ExpectEnds(rising, 0, 0, 10, 10);
    EXPECT_TRUE(rising.Rises());
    EXPECT_TRUE(rising.Turned);
    const OutlineSpan& falling = profile.Spans[1];
    ExpectEnds(falling, 10, 10, 20, 0);
    EXPECT_FALSE(falling.Rises());
    EXPECT_FALSE(falling.Turned);
    EXPECT_TRUE(falling.SameCircle(rising));
    EXPECT_EQ(profile.End(), 20);
}

TEST(Outline, aNeckEndsTheBallWhereItsRadiusComesDownToIt) {
    CutJob job = FirstRunJob();
    job.NeckDiameter = 8;
    job.ToolWidth = 3;
    const Outline profile = OutlineOf(job);
    ASSERT_EQ(profile.Spans.size(), 3u);
    // The ball reaches radius 4 at 10 + √(100 − 16); the neck runs on a tool's width, at least
    // half the ball's radius.
    const double meet = 10 + std::sqrt(84.0);
    ExpectEnds(profile.Spans[1], 10, 10, meet, 4);
    EXPECT_TRUE(profile.Spans[1].Turned);
    EXPECT_NEAR(profile.Spans[1].Angle1, std::atan2(4, std::sqrt(84.0)), 1e-15);
    EXPECT_EQ(profile.Spans[2].Kind, SpanKind::Line);
    ExpectEnds(profile.Spans[2], meet, 4, meet + 5, 4);
}

TEST(Outline, aBallOnAShaftStartsWhereTheShaftMeetsIt) {
    const Outline profile = OutlineOf(ShaftJob(15, 10));
    ASSERT_EQ(profile.Spans.size(), 3u);
    const double meet = 15 - std::sqrt(75.0);
    EXPECT_EQ(profile.Spans[0].Kind, SpanKind::Line);
    ExpectEnds(profile.Spans[0], 0, 5, meet, 5);
    const OutlineSpan& ball = profile.Spans[1];
    ExpectEnds(ball, meet, 5, 15, 10);
    EXPECT_EQ(ball.Cx, 15);
    EXPECT_EQ(ball.Cy, 0);
    EXPECT_NEAR(ball.Angle0, Pi - std::atan2(5, std::sqrt(75.0)), 1e-15);
    ExpectEnds(profile.Spans[2], 15, 10, 25, 0);
}

TEST(Outline, anEdgeRadiusIsAQuarterRoundOnTheBarsCorner) {
    const Outline profile = OutlineOf(EdgeJob(3));
    ASSERT_EQ(profile.Spans.size(), 2u);
    const OutlineSpan& edge = profile.Spans[0];
    ExpectEnds(edge, 0, 7, 3, 10);
    EXPECT_EQ(edge.Cx, 3);
    EXPECT_EQ(edge.Cy, 7);
    EXPECT_EQ(edge.Radius, 3);
    EXPECT_TRUE(edge.Rises());
    // The bar beyond it, as it is.
    EXPECT_EQ(profile.Spans[1].Kind, SpanKind::Line);
    EXPECT_FALSE(profile.Spans[1].Turned);
    EXPECT_EQ(profile.Spans[1].Y0, 10);
}

TEST(Outline, aFullEdgeRadiusIsTheBallsFirstHalf) {
    const Outline edge = OutlineOf(EdgeJob(10));
    const Outline ball = OutlineOf(FirstRunJob());
    EXPECT_EQ(edge.Spans[0].Cx, ball.Spans[0].Cx);
    EXPECT_EQ(edge.Spans[0].Cy, ball.Spans[0].Cy);
    ExpectEnds(edge.Spans[0], 0, 0, 10, 10);
}

CutJob WithBall(CutJob job, double ball) {
    job.BallDiameter = ball;
    return job;
}

CutJob WithBar(CutJob job, double bar) {
    job.BarDiameter = bar;
    return job;
}

struct ProblemCase {
    const char* name;
    CutJob job;
    std::optional<std::string> problem;
};

void PrintTo(const ProblemCase& test, std::ostream* out) {
    *out << test.name;
}

class FormProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(FormProblems, nameTheInputAndWhy) {
    const ProblemCase& test = GetParam();
    EXPECT_EQ(FormProblem(test.job, '.'), test.problem);
    if (test.problem) {
        EXPECT_TRUE(OutlineOf(test.job).Spans.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormProblems,
    testing::Values(
        ProblemCase{"ball", FirstRunJob(), std::nullopt},
        ProblemCase{"ballOfNoSize", WithBall(FirstRunJob(), 0), std::nullopt},
        ProblemCase{"shaft", ShaftJob(15, 10), std::nullopt},
        ProblemCase{"shaftAsThickAsTheBar", WithBar(ShaftJob(15, 12), 12), std::nullopt},
        // √(10² − 5²) = 8.6603, rounded up at the job's places so that the figure is enough.
        ProblemCase{"centreJustFarEnough", ShaftJob(std::sqrt(75.0), 10), std::nullopt},
        ProblemCase{"centreTooNear", ShaftJob(8.66, 10),
                    "No table: the Ball Centre must be at least 8.661 from the end of the bar, "
                    "for the shaft to meet the ball."},
        ProblemCase{"noShaft", ShaftJob(15, 0), "No table: the Shaft Diameter must be above 0."},
        ProblemCase{"shaftAsThickAsTheBall", ShaftJob(15, 20),
                    "No table: the Shaft Diameter must be less than the ball's, 20."},
        ProblemCase{"shaftThickerThanTheBar", WithBar(ShaftJob(15, 12), 11.5),
                    "No table: the Shaft Diameter must be no more than the bar's, 11.5."},
        ProblemCase{"shaftWithoutBall", WithBall(ShaftJob(15, 10), 0),
                    "No table: the Ball Diameter must be above 0."},
        ProblemCase{"edge", EdgeJob(3), std::nullopt},
        ProblemCase{"edgeTheBarsRadius", EdgeJob(10), std::nullopt},
        ProblemCase{"edgeOverTheBarsRadius", EdgeJob(10.5),
                    "No table: the Edge Radius must be no more than the bar's radius, 10."},
        ProblemCase{"noEdge", EdgeJob(0), "No table: the Edge Radius must be above 0."},
        ProblemCase{"negativeEdge", EdgeJob(-1), "No table: the Edge Radius must be above 0."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace globturn
