// The picture of outlines other than the ball's, against numbers worked by hand: a valley tool's
// layers and what each took (its traverse from XF to XS, both corners), a roughing pass told
// apart, the tool drawn at its start and its stop, the taper's slices and leftovers, and the
// cove's leftovers on both flanks and under its deepest layer.
#include "profile_picture.h"

#include "engine_test_jobs.h"
#include "polygon_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace globturn {
namespace {

std::vector<const PictureShape*> ShapesOf(const ProfilePicture& picture, PictureRole role,
                                          ShapeKind kind) {
    std::vector<const PictureShape*> shapes;
    for (const PictureShape& shape : picture.Shapes) {
        if (shape.Role == role && shape.Kind == kind) {
            shapes.push_back(&shape);
        }
    }
    return shapes;
}

double AreaOf(const ProfilePicture& picture, const PictureShape& shape) {
    return 0.5 * std::fabs(TwiceArea(picture.PointsOf(shape)));
}

struct Box {
    PicturePoint Low{1e300, 1e300};
    PicturePoint High{-1e300, -1e300};
};

Box BoxOf(std::span<const PicturePoint> points) {
    Box box;
    for (const PicturePoint& p : points) {
        box.Low = {std::min(box.Low.X, p.X), std::min(box.Low.Y, p.Y)};
        box.High = {std::max(box.High.X, p.X), std::max(box.High.Y, p.Y)};
    }
    return box;
}

// A rounded corner of radius ρ leaves ρ² − πρ²/4 of the square it stands in.
double CornerLeaves(double rho) {
    return rho * rho * (1 - std::numbers::pi / 4);
}

CutRow Layer(double xf, double xs, double yf, bool roughing = false) {
    CutRow row;
    row.XF = xf;
    row.XS = xs;
    row.YF = yf;
    row.Half = CutHalf::Second;
    row.Roughing = roughing;
    return row;
}

// Two layers of a valley tool 2 wide with corners of 0.5 in a bar of radius 10: the first fed in
// at XF 6 to radius 7 and traversed to XS 11, the second at XF 8 to radius 5 and traversed to 9.
CutSchedule TwoLayers(bool firstRoughing) {
    CutSchedule schedule;
    schedule.Job = JobOf(20, 20, 0.05);
    schedule.Job.ToolWidth = 2;
    schedule.Job.CornerRadius = 0.5;
    schedule.Rows = {Layer(6, 11, 3, firstRoughing), Layer(8, 9, 5)};
    schedule.Rows[1].N = 1;
    schedule.Stretches = {{StretchKind::Valley, 1, 5, 11, false, 0, std::nullopt}};
    schedule.End = ScheduleEnd::Complete;
    return schedule;
}

TEST(OutlinePicture, valleyLayers_eachBandIsWhatItsToolTookFromXFToXS) {
    const CutSchedule schedule = TwoLayers(false);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    const auto bands = ShapesOf(picture, PictureRole::Removed, ShapeKind::Area);
    ASSERT_EQ(bands.size(), 2u);
    // The first from the bar down to radius 7 over [4, 11]; the second from there down to 5 over
    // [6, 9]; each short of its two corners' leavings. A corner drawn in chords of two degrees
    // leaves ρ²/2 (θ − sin θ) more for each of its 45 chords: 4e-5 for ρ = 0.5.
    const double first = 7 * 3 - 2 * CornerLeaves(0.5);
    const double second = 3 * 2 - 2 * CornerLeaves(0.5);
    EXPECT_NEAR(AreaOf(picture, *bands[0]), first, 1e-4);
    EXPECT_NEAR(AreaOf(picture, *bands[1]), second, 1e-4);
    const Box one = BoxOf(picture.PointsOf(*bands[0]));
    EXPECT_DOUBLE_EQ(one.Low.X, 4);
    EXPECT_DOUBLE_EQ(one.High.X, 11);
    EXPECT_NEAR(one.Low.Y, 7, 1e-12);
    EXPECT_DOUBLE_EQ(one.High.Y, 10);
    const Box two = BoxOf(picture.PointsOf(*bands[1]));
    EXPECT_DOUBLE_EQ(two.Low.X, 6);
    EXPECT_DOUBLE_EQ(two.High.X, 9);
    EXPECT_NEAR(two.Low.Y, 5, 1e-12);
    EXPECT_NEAR(two.High.Y, 7, 1e-12);
}

TEST(OutlinePicture, roughingPass_isDrawnAsRoughedNotRemoved) {
    const ProfilePicture picture = DescribeProfile(TwoLayers(true), '.');
    const auto roughed = ShapesOf(picture, PictureRole::Roughed, ShapeKind::Area);
    const auto removed = ShapesOf(picture, PictureRole::Removed, ShapeKind::Area);
    ASSERT_EQ(roughed.size(), 1u);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(roughed.front()->Cut, 0);
    EXPECT_EQ(removed.front()->Cut, 1);
}

TEST(OutlinePicture, selectedTraverse_drawsTheToolAtXFAndAtItsStopAndTheWayBetween) {
    const CutSchedule schedule = TwoLayers(false);
    const ProfilePicture picture = DescribeProfile(schedule, '.', 0);
    const auto tools = ShapesOf(picture, PictureRole::Tool, ShapeKind::Area);
    ASSERT_EQ(tools.size(), 1u);
    // Fed in: its faces at 4 and 6, its underside at 7, drawn 1.5 widths (3) high.
    const Box start = BoxOf(picture.PointsOf(*tools.front()));
    EXPECT_DOUBLE_EQ(start.Low.X, 4);
    EXPECT_DOUBLE_EQ(start.High.X, 6);
    EXPECT_NEAR(start.Low.Y, 7, 1e-12);
    EXPECT_DOUBLE_EQ(start.High.Y, 10);
    // Both corners rounded: its lowest points run from 4.5 to 5.5 only.
    for (const PicturePoint& p : picture.PointsOf(*tools.front())) {
        if (p.Y < 7 + 1e-12) {
            EXPECT_GE(p.X, 4.5 - 1e-12);
            EXPECT_LE(p.X, 5.5 + 1e-12);
        }
    }
    const auto stops = ShapesOf(picture, PictureRole::Traverse, ShapeKind::Line);
    ASSERT_EQ(stops.size(), 1u);
    const Box stop = BoxOf(picture.PointsOf(*stops.front()));
    EXPECT_DOUBLE_EQ(stop.Low.X, 9);
    EXPECT_DOUBLE_EQ(stop.High.X, 11);
    EXPECT_NEAR(stop.Low.Y, 7, 1e-12);
    const auto ways = ShapesOf(picture, PictureRole::Traverse, ShapeKind::Arrow);
    ASSERT_EQ(ways.size(), 1u);
    const auto way = picture.PointsOf(*ways.front());
    EXPECT_EQ(way[0], (PicturePoint{5, 8.5}));
    EXPECT_EQ(way[1], (PicturePoint{10, 8.5}));
    // The caption says where it stops.
    EXPECT_NE(picture.Caption.find("  XS 11.000  turns "), std::string::npos) << picture.Caption;
}

// The taper from Ø10 at the end face to Ø20 at 20, cut every 0.5: cut k's flat at the taper's
// radius 5 + k/8 over [0, k/2].
CutSchedule TaperByHalves() {
    CutJob job = JobOf(20, 20, 0.5);
    job.Form = WorkForm::Taper;
    job.EndDiameter = 10;
    job.FarDiameter = 20;
    job.TaperLength = 20;
    return ComputeSchedule(job);
}

TEST(OutlinePicture, taper_slicesAndLeftoversAreTheStepsWorkedByHand) {
    const CutSchedule schedule = TaperByHalves();
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    ASSERT_EQ(schedule.Rows.size(), 41u);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    // Cut k's slice: over [(k − 1)/2, k/2] from the bar down to its flat, 0.5 (5 − k/8).
    const auto bands = ShapesOf(picture, PictureRole::Removed, ShapeKind::Area);
    double removed = 0;
    for (const PictureShape* band : bands) {
        const double k = band->Cut;
        EXPECT_NEAR(AreaOf(picture, *band), 0.5 * (5 - k / 8), 1e-12) << "cut " << k;
        removed += AreaOf(picture, *band);
    }
    EXPECT_NEAR(removed, 0.5 * (200 - 102.5), 1e-9);
    // Each step leaves a triangle 0.5 along and 1/8 up, all of it above the taper.
    const auto leftovers = ShapesOf(picture, PictureRole::Leftover, ShapeKind::Area);
    ASSERT_EQ(leftovers.size(), 40u);
    for (const PictureShape* leftover : leftovers) {
        EXPECT_NEAR(AreaOf(picture, *leftover), 0.5 * 0.5 * 0.125, 1e-12) << leftover->Cut;
        for (const PicturePoint& p : picture.PointsOf(*leftover)) {
            EXPECT_GE(p.Y, 5 + 0.25 * p.X - 1e-12);
        }
    }
}

// The worked cove: radius 5 about (15, 12) in a bar of radius 10, tool 1 wide, leftover 0.05.
TEST(OutlinePicture, cove_leftoversOnBothFlanksAndUnderTheDeepestLayer) {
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
    ASSERT_EQ(schedule.Rows.size(), 42u);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    // How far inside the circle a point stands: above the cove's surface.
    const auto above = [](PicturePoint p) { return 5 - std::hypot(p.X - 15, p.Y - 12); };
    const auto leftovers = ShapesOf(picture, PictureRole::Leftover, ShapeKind::Area);
    // Each of the 41 steps down leaves one on either flank, then the deepest layer one under it.
    ASSERT_EQ(leftovers.size(), 2 * 41u + 1);
    std::size_t endSide = 0;
    std::size_t chuckSide = 0;
    for (const PictureShape* leftover : leftovers) {
        const auto points = picture.PointsOf(*leftover);
        const Box box = BoxOf(points);
        // Along its edges: a flat over the cove's bottom stands highest between its ends.
        double highest = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PicturePoint a = points[i];
            const PicturePoint b = points[(i + 1) % points.size()];
            for (int j = 0; j < 50; ++j) {
                const PicturePoint p{a.X + (b.X - a.X) * j / 50, a.Y + (b.Y - a.Y) * j / 50};
                EXPECT_GE(above(p), -1e-9) << "cut " << leftover->Cut; // chords stand inside
                highest = std::max(highest, above(p));
            }
        }
        EXPECT_LE(highest, 0.05 + 1e-3) << "cut " << leftover->Cut;
        if (box.Low.X <= 14.5 + 1e-9 && box.High.X >= 15.5 - 1e-9) {
            // Under the deepest layer: its tool leaves 0.025 at the cove's bottom.
            EXPECT_EQ(leftover->Cut, 41);
            EXPECT_NEAR(highest, 0.025, 5e-4);
        } else {
            ++(box.High.X <= 15 ? endSide : chuckSide);
        }
    }
    EXPECT_EQ(endSide, 41u);
    EXPECT_EQ(chuckSide, 41u);
}

} // namespace
} // namespace globturn
