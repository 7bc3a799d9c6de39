// The finished outline of each form, its spans' ends worked by hand, and the inputs that make
// no form, each named with its reason.
#include "engine_test_jobs.h"
#include "outline.h"
#include "outline_text.h"
#include "test_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

namespace globturn {
namespace {

// Angles here are in radians about a span's own centre, counted from the direction away from the
// bar's end, so a point on the end side of the centre has an angle above Pi / 2.
constexpr double Pi = std::numbers::pi;

// The bar of 25 is thicker than the ball of 20, so the two limits on the shaft can be told apart.
// The centre is measured along the bar from its end, and the shaft is given as a diameter: 10 puts
// its surface at a height of 5.
CutJob ShaftJob(double centre, double shaft) {
    CutJob job = JobOf(25, 20, 0.05);
    job.Form = WorkForm::BallOnShaft;
    job.BallCentre = centre;
    job.ShaftDiameter = shaft;
    return job;
}

// The bar stays at the first run's 20, which makes 10 the largest radius the form takes.
CutJob EdgeJob(double radius) {
    CutJob job = FirstRunJob();
    job.Form = WorkForm::EdgeRadius;
    job.EdgeRadius = radius;
    return job;
}

// Heights are radii while the jobs are given in diameters, so a bar of 20 appears here as y = 10.
// The tolerance leaves room for the rounding of square roots and nothing more.
void ExpectEnds(const OutlineSpan& segment, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(segment.X0, x0, 1e-12);
    EXPECT_NEAR(segment.Y0, y0, 1e-12);
    EXPECT_NEAR(segment.X1, x1, 1e-12);
    EXPECT_NEAR(segment.Y1, y1, 1e-12);
}

TEST(Outline, aBallIsItsHalfCircleTheSecondHalfLeftUnturned) {
    const Outline profile = OutlineOf(FirstRunJob());
    // The count is asserted, not merely expected, because the lines below index into the spans and
    // would read past the vector's end if one were absent.
    ASSERT_EQ(profile.Spans.size(), 2u);
    const OutlineSpan& rising = profile.Spans[0];
    EXPECT_EQ(rising.Kind, SpanKind::ConvexArc);
    ExpectEnds(rising, 0, 0, 10, 10);
    EXPECT_TRUE(rising.Rises());
    EXPECT_TRUE(rising.Turned);
    const OutlineSpan& falling = profile.Spans[1];
    ExpectEnds(falling, 10, 10, 20, 0);
    EXPECT_FALSE(falling.Rises());
    // With no neck diameter in the job, the half beyond the equator is part of the outline but is
    // not marked as turned. The neck test below expects the same span to be turned once a neck is
    // set.
    EXPECT_FALSE(falling.Turned);
    // The ball is split at its equator so that each span either rises or falls; both halves must
    // still count as one circle.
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
    // The meeting point is 10 + 9.165 = 19.165, where the arc now stops instead of running down to
    // the axis at 20.
    ExpectEnds(profile.Spans[1], 10, 10, meet, 4);
    EXPECT_TRUE(profile.Spans[1].Turned);
    // Seen from the ball's centre at (10, 0), the neck begins 9.165 further along and 4 up, an
    // angle of about 0.41. The falling arc ends at this angle, so it must agree with the end point
    // checked above.
    EXPECT_NEAR(profile.Spans[1].Angle1, std::atan2(4, std::sqrt(84.0)), 1e-15);
    EXPECT_EQ(profile.Spans[2].Kind, SpanKind::Line);
    // The tool's width of 3 is less than half the ball's radius, 10 / 2 = 5, so the neck is 5
    // long. This job therefore tests the lower limit on the length, not the tool's width.
    ExpectEnds(profile.Spans[2], meet, 4, meet + 5, 4);
}

TEST(Outline, aBallOnAShaftStartsWhereTheShaftMeetsIt) {
    const Outline profile = OutlineOf(ShaftJob(15, 10));
    ASSERT_EQ(profile.Spans.size(), 3u);
    // By Pythagoras on the ball's radius of 10 and the shaft's of 5, the meeting point lies √75 =
    // 8.660 before the centre, at 6.340.
    const double meet = 15 - std::sqrt(75.0);
    EXPECT_EQ(profile.Spans[0].Kind, SpanKind::Line);
    ExpectEnds(profile.Spans[0], 0, 5, meet, 5);
    const OutlineSpan& ball = profile.Spans[1];
    ExpectEnds(ball, meet, 5, 15, 10);
    EXPECT_EQ(ball.Cx, 15);
    EXPECT_EQ(ball.Cy, 0);
    // The start lies on the end side of the centre, so its angle is the supplement: Pi less Pi /
    // 6, or 150 degrees. Without the subtraction it would name the mirrored point on the far side
    // of the ball.
    EXPECT_NEAR(ball.Angle0, Pi - std::atan2(5, std::sqrt(75.0)), 1e-15);
    // No neck is set, so the far half runs down to the axis one ball radius past the centre, at 15
    // + 10 = 25.
    ExpectEnds(profile.Spans[2], 15, 10, 25, 0);
}

TEST(Outline, anEdgeRadiusIsAQuarterRoundOnTheBarsCorner) {
    const Outline profile = OutlineOf(EdgeJob(3));
    ASSERT_EQ(profile.Spans.size(), 2u);
    const OutlineSpan& edge = profile.Spans[0];
    // The arc's centre stands one edge radius in from the end and one below the bar's surface, at
    // (3, 10 - 3). The end face therefore keeps a flat up to y = 7 before the rounding starts.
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
    // With the edge radius equal to the bar's radius, the centre's height comes to 10 - 10 = 0, on
    // the axis. The centres are compared exactly, so both forms must arrive at the same numbers.
    const Outline edge = OutlineOf(EdgeJob(10));
    const Outline ball = OutlineOf(FirstRunJob());
    EXPECT_EQ(edge.Spans[0].Cx, ball.Spans[0].Cx);
    EXPECT_EQ(edge.Spans[0].Cy, ball.Spans[0].Cy);
    ExpectEnds(edge.Spans[0], 0, 0, 10, 10);
}

// Both ends are diameters and the length runs along the bar. The bar stays at 20, so a far
// diameter below that leaves a step up to the bar.
CutJob TaperJob(double end, double far, double length) {
    CutJob job = FirstRunJob();
    job.Form = WorkForm::Taper;
    job.EndDiameter = end;
    job.FarDiameter = far;
    job.TaperLength = length;
    return job;
}

// The bottom is a diameter, so the arc's centre stands at half of it plus the cove's radius: for
// radius 5 and bottom 14, at 7 + 5 = 12.
CutJob CoveJob(double radius, double centre, double bottom) {
    CutJob job = FirstRunJob();
    job.Form = WorkForm::Cove;
    job.CoveRadius = radius;
    job.CoveCentre = centre;
    job.CoveBottom = bottom;
    return job;
}

// The points and the reader's problem both go into the job. FormProblem sees nothing but the job,
// so a text that could not be read must carry its reason along for the message to name it.
CutJob TypedJob(const std::string& text) {
    CutJob job = FirstRunJob();
    job.Form = WorkForm::Outline;
    OutlineTextRead read = ReadOutlineText(text, '.');
    job.OutlinePoints = read.Points;
    job.OutlineTextProblem = read.Problem;
    job.OutlineText = text;
    return job;
}

TEST(Outline, aTaperRunsStraightFromItsEndDiameterToItsFarOneThenTheBar) {
    // The far diameter of 16 is below the bar's 20 on purpose: the step from 8 to 10 gives the
    // face and the bar beyond it as spans of their own.
    const Outline outline = OutlineOf(TaperJob(10, 16, 20));
    ASSERT_EQ(outline.Spans.size(), 3u);
    EXPECT_EQ(outline.Spans[0].Kind, SpanKind::Line);
    ExpectEnds(outline.Spans[0], 0, 5, 20, 8);
    EXPECT_TRUE(outline.Spans[0].Rises());
    // Below the bar the work ends in a face up to it; the bar beyond is drawn, not turned.
    EXPECT_TRUE(outline.Spans[1].IsFace());
    ExpectEnds(outline.Spans[1], 20, 8, 20, 10);
    EXPECT_FALSE(outline.Spans[1].Turned);
    EXPECT_FALSE(outline.Spans[2].Turned);
    EXPECT_FALSE(outline.PartedOff);
}

// Radius 5 down to Ø14 at 15 on a bar of 20: the centre (15, 12) stands 2 above the bar, which it
// meets √(5² − 2²) = 4.583 either side of the centre.
TEST(Outline, aCoveIsTwoConcaveArcsMeetingAtItsBottom) {
    const Outline outline = OutlineOf(CoveJob(5, 15, 14));
    ASSERT_EQ(outline.Spans.size(), 4u);
    const double half = std::sqrt(21.0);
    // The untouched bar before the cove is a span too, from the end to 15 - 4.583 = 10.417, so the
    // arcs start at index 1.
    ExpectEnds(outline.Spans[0], 0, 10, 15 - half, 10);
    for (const std::size_t i : {1u, 2u}) {
        EXPECT_EQ(outline.Spans[i].Kind, SpanKind::ConcaveArc);
        EXPECT_DOUBLE_EQ(outline.Spans[i].Cx, 15);
        EXPECT_DOUBLE_EQ(outline.Spans[i].Cy, 12);
        EXPECT_DOUBLE_EQ(outline.Spans[i].Radius, 5);
    }
    ExpectEnds(outline.Spans[1], 15 - half, 10, 15, 7);
    ExpectEnds(outline.Spans[2], 15, 7, 15 + half, 10);
    EXPECT_FALSE(outline.Spans[1].Rises());
    EXPECT_TRUE(outline.Spans[2].Rises());
    // A concave arc takes the lower side of its circle: 3 from the centre the height is 12 - √(25
    // - 9) = 8. The upper side would give 16, outside the bar.
    EXPECT_NEAR(outline.Spans[1].At(15 - 3), 12 - 4, 1e-12);
}

// A cove deeper than its radius: its walls rise straight from the centre's height to the bar.
TEST(Outline, aCoveDeeperThanItsRadiusRisesInWalls) {
    // The bottom's radius is 6 and the arc's centre stands at 6 + 2 = 8, which is 2 below the
    // bar's surface at 10. The arcs end level with the centre at x = 8 and x = 12, and the walls
    // cover the remaining 2.
    const Outline outline = OutlineOf(CoveJob(2, 10, 12));
    ASSERT_EQ(outline.Spans.size(), 6u);
    EXPECT_TRUE(outline.Spans[1].IsFace());
    ExpectEnds(outline.Spans[1], 8, 10, 8, 8);
    ExpectEnds(outline.Spans[2], 8, 8, 10, 6);
    ExpectEnds(outline.Spans[3], 10, 6, 12, 8);
    ExpectEnds(outline.Spans[4], 12, 8, 12, 10);
}

// "0 0 10; 10 20" is the quarter circle of radius 10 about (10, 0) from the axis up to (10, 10)
// (half the diameters), as a ball's first half; a negative radius bulges the other way, about
// (0, 10).
TEST(Outline, typedPointsMakeLinesAndArcsOfTheirRadius) {
    // A radius belongs to the point where its arc starts and shapes the way to the next point. At
    // x = 4 the convex arc stands at √(100 - 36) = 8.
    const Outline convex = OutlineOf(TypedJob("0 0 10; 10 20"));
    ASSERT_GE(convex.Spans.size(), 1u);
    EXPECT_EQ(convex.Spans[0].Kind, SpanKind::ConvexArc);
    EXPECT_NEAR(convex.Spans[0].Cx, 10, 1e-12);
    EXPECT_NEAR(convex.Spans[0].Cy, 0, 1e-12);
    EXPECT_NEAR(convex.Spans[0].At(4), 8, 1e-12);
    const Outline concave = OutlineOf(TypedJob("0 0 -10; 10 20"));
    ASSERT_GE(concave.Spans.size(), 1u);
    EXPECT_EQ(concave.Spans[0].Kind, SpanKind::ConcaveArc);
    EXPECT_NEAR(concave.Spans[0].Cx, 0, 1e-12);
    EXPECT_NEAR(concave.Spans[0].Cy, 10, 1e-12);
    // About (0, 10) the height at x = 6 is 10 - √(100 - 36) = 2, well below the straight line
    // between the points, which would be at 6.
    EXPECT_NEAR(concave.Spans[0].At(6), 2, 1e-12);
    // Two points at the same X make a face, here from radius 3 up to 6, and two of the same
    // diameter make a cylinder.
    const Outline face = OutlineOf(TypedJob("0 6; 4 6; 4 12; 9 12"));
    ASSERT_GE(face.Spans.size(), 3u);
    EXPECT_TRUE(face.Spans[1].IsFace());
    EXPECT_TRUE(face.Spans[2].IsCylinder());
}

TEST(Outline, typedPointsPartedOffEndThere) {
    CutJob job = TypedJob("0 10; 20 16");
    // The taper above also ends at a diameter of 16 but goes on with a face and the bar. Parted
    // off, the outline stops at its last point, leaving a single span.
    job.PartOff = true;
    const Outline outline = OutlineOf(job);
    EXPECT_TRUE(outline.PartedOff);
    ASSERT_EQ(outline.Spans.size(), 1u);
    EXPECT_EQ(outline.End(), 20);
}

// The separator is the decimal sign used in the text's numbers. A case that expects a problem
// expects no points, even when the points before the bad one could be read.
struct TextCase {
    const char* text;
    char separator;
    std::vector<OutlinePointInput> points;
    std::string problem;
};

class OutlineTexts : public testing::TestWithParam<TextCase> {};

TEST_P(OutlineTexts, readPointByPoint) {
    const TextCase& test = GetParam();
    const OutlineTextRead read = ReadOutlineText(test.text, test.separator);
    EXPECT_EQ(read.Problem, test.problem);
    EXPECT_EQ(read.Points, test.points);
    // The way back is checked for texts that read without a problem, and with the same separator,
    // so a radius of -2.5 has to survive being written for a text that uses the comma.
    if (test.problem.empty()) {
        // Written back, the text reads to the same points.
        EXPECT_EQ(
            ReadOutlineText(OutlineTextOf(read.Points, test.separator), test.separator).Points,
            test.points);
    }
}

// A semicolon after the last point adds nothing, so the second text still has two points. Two
// semicolons in a row do enclose a point, which is reported as point 2 with 0 numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineTexts,
    testing::Values(
        TextCase{"0 10; 20 20", '.', {{0, 10, {}}, {20, 20, {}}}, ""},
        TextCase{" 0 10 5 ;20.5 20; ", '.', {{0, 10, 5.0}, {20.5, 20, {}}}, ""},
        TextCase{"0 10 -2,5; 20,5 20", ',', {{0, 10, -2.5}, {20.5, 20, {}}}, ""},
        TextCase{"", '.', {}, ""},
        TextCase{"0 10; 20", '.', {}, "point 2 has 1 number; a point is X D or X D R"},
        TextCase{"0 10 1 2; 20 20", '.', {}, "point 1 has 4 numbers; a point is X D or X D R"},
        TextCase{"0 1O; 20 20", '.', {}, "point 1: 1O is not a number"},
        TextCase{"0 10;; 20 20", '.', {}, "point 2 has 0 numbers; a point is X D or X D R"}),
    [](const auto& info) { return CaseName(info.index, info.param.text); });

// The job is taken by value, so the caller's stays as it was. With a ball of 0 the shaft of 10
// would also fail to be less than the ball; the case expects the ball to be named, so its size has
// to be checked before the shaft is compared with it.
CutJob WithBall(CutJob job, double ball) {
    job.BallDiameter = ball;
    return job;
}

// A shaft of 12 stays below the ball's 20 while the bar shrinks to 12 and then 11.5, so the bar's
// limit alone decides: equal is accepted, thinner is not.
CutJob WithBar(CutJob job, double bar) {
    job.BarDiameter = bar;
    return job;
}

// A problem of nullopt means the form can be made. The name becomes part of the test's name, so it
// must be unique and hold letters, digits or underscores.
struct ProblemCase {
    const char* name;
    CutJob job;
    std::optional<std::string> problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would show the case as raw bytes.
void PrintTo(const ProblemCase& test, std::ostream* out) {
    *out << test.name;
}

class FormProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(FormProblems, nameTheInputAndWhy) {
    const ProblemCase& test = GetParam();
    EXPECT_EQ(FormProblem(test.job, '.'), test.problem);
    // This ties the two functions together: whatever FormProblem refuses, OutlineOf must leave
    // without spans. Nothing is asserted the other way round, as for the ball of no size, which
    // has no problem.
    if (test.problem) {
        EXPECT_TRUE(OutlineOf(test.job).Spans.empty());
    }
}

// Many cases sit on or just past a limit. A centre at √75 passes although it is below the 8.661 of
// the message, so the rounding belongs to the text and not to the test. The arc of radius 4 spans
// points 20 apart, and half of that is 10. For the undercut arc the centre comes to about (5.99,
// 2.34): the circle's leftmost point is then at height 2.34, above the start at 2, so the arc
// would first run back to x = -0.01.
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
        ProblemCase{"negativeEdge", EdgeJob(-1), "No table: the Edge Radius must be above 0."},
        ProblemCase{"taper", TaperJob(10, 20, 20), std::nullopt},
        ProblemCase{"taperToAPoint", TaperJob(0, 20, 20), std::nullopt},
        ProblemCase{"taperOfNoLength", TaperJob(10, 20, 0),
                    "No table: the Taper Length must be above 0."},
        ProblemCase{"taperOutsideTheBar", TaperJob(10, 21, 20),
                    "No table: the Far Diameter must be no more than the bar's, 20."},
        ProblemCase{"taperBelowTheAxis", TaperJob(-1, 20, 20),
                    "No table: the End Diameter must be 0 or above."},
        ProblemCase{"cove", CoveJob(5, 15, 14), std::nullopt},
        ProblemCase{"coveOfNoRadius", CoveJob(0, 15, 14),
                    "No table: the Cove Radius must be above 0."},
        ProblemCase{"coveAsDeepAsTheBar", CoveJob(5, 15, 20),
                    "No table: the Cove Bottom must be less than the bar's diameter, 20."},
        // √21 = 4.5826 along the bar either side of the centre.
        ProblemCase{"coveOffTheEnd", CoveJob(5, 4.5, 14),
                    "No table: the Cove Centre must be at least 4.583 from the end of the bar, for "
                    "the cove to lie on the bar."},
        ProblemCase{"outline", TypedJob("0 10; 20 20"), std::nullopt},
        ProblemCase{"outlineOfOnePoint", TypedJob("0 10"),
                    "No table: the Outline needs at least two points, X D; X D."},
        ProblemCase{"outlineUnread", TypedJob("0 10; 20 x"),
                    "No table: the Outline's point 2: x is not a number."},
        ProblemCase{"outlineOutsideTheBar", TypedJob("0 10; 20 21"),
                    "No table: point 2 of the Outline, 20 21, lies outside the bar of 20."},
        ProblemCase{"outlineTurningBack", TypedJob("0 10; 20 12; 19 14"),
                    "No table: point 3 of the Outline, 19 14, turns back towards the end of the "
                    "bar; each X is at least the one before."},
        ProblemCase{"outlineArcTooSmall", TypedJob("0 10 4; 20 10"),
                    "No table: point 1 of the Outline, 0 10, has an arc of radius 4, less than "
                    "half the way to the next point, 10."},
        // Radius 6 from (0, 2) to (4, 8): the centre below the chord lies above the first point.
        ProblemCase{"outlineArcUndercut", TypedJob("0 4 6; 4 16; 10 16"),
                    "No table: point 1 of the Outline, 0 4, has an arc that turns back over "
                    "itself; enter a larger radius or a point where it turns."},
        ProblemCase{"outlineArcOnAFace", TypedJob("0 4; 4 4 3; 4 12"),
                    "No table: point 2 of the Outline, 4 4, starts a face, which is straight: it "
                    "has no radius."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace globturn
