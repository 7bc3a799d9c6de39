// The profile picture on a device: the fit, the merging of what is finer than a pixel, which cut
// a point is near, and the SVG document.
#include "picture_style.h"
#include "picture_svg.h"
#include "picture_view.h"

#include "engine_test_jobs.h"
#include "polygon_area.h"

#include <gtest/gtest.h>

#include <cmath>

namespace globturn {
namespace {

// Fits described pictures into device frames and checks what a user would see: scale, margins,
// merged shapes, the cut found under a point and the SVG text. The usual path is ComputeSchedule,
// DescribeProfile, then FitPicture, whose view goes with the picture it was fitted to into
// MergeForDevice or NearestCut. Areas and counts read from the shape lists let a merged picture be
// held against the one it came from. JobOf's arguments are diameters, so a ball of 20 has its
// centre at X 10.
CutSchedule Schedule(double bar, double ball, double step) {
    return ComputeSchedule(JobOf(bar, ball, step));
}

// The area of every shape of that role and kind.
double AreaOf(const ProfilePicture& picture, PictureRole role) {
    double area = 0;
    for (const PictureShape& shape : picture.Shapes) {
        // The pointer difference is the shape's index, which works only while the loop variable is
        // a reference into Shapes. It leaves out what a selection added. Taking the absolute value
        // per shape keeps polygons of opposite winding from cancelling.
        if (shape.Role == role && shape.Kind == ShapeKind::Area &&
            &shape - picture.Shapes.data() < static_cast<std::ptrdiff_t>(picture.SelectionShapes)) {
            area += 0.5 * std::fabs(TwiceArea(picture.PointsOf(shape)));
        }
    }
    return area;
}

// Unlike AreaOf it counts the whole list, so it can find a selection's own shapes too.
std::size_t CountOf(const ProfilePicture& picture, PictureRole role, ShapeKind kind) {
    return static_cast<std::size_t>(
        std::count_if(picture.Shapes.begin(), picture.Shapes.end(),
                      [&](const PictureShape& s) { return s.Role == role && s.Kind == kind; }));
}

struct FitCase {
    const char* name;
    double width, height;
};

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, oneScaleChuckOnTheLeftEverythingInsideTheMargins) {
    const FitCase& c = GetParam();
    const ProfilePicture picture = DescribeProfile(Schedule(25, 20, 1), '.');
    // The frame starts away from (0, 0), so a view that ignores Left or Top fails the margin
    // checks.
    const DeviceRect frame{30, 40, c.width, c.height};
    const PictureView view = FitPicture(picture, frame);
    ASSERT_GT(view.Scale, 0);
    // A second line for the caption in a narrow frame.
    const bool narrow = c.width < PictureLayout::OneLineCaptionWidth;
    EXPECT_EQ(view.CaptionLines, narrow ? 2 : 1);
    const double marginTop = PictureLayout::MarginTop + (narrow ? PictureLayout::CaptionLine : 0);
    for (const PicturePoint& p : picture.Points) {
        const PicturePoint d = view.ToDevice(p);
        EXPECT_GE(d.X, frame.Left + PictureLayout::MarginLeft - 1e-9);
        EXPECT_LE(d.X, frame.Left + frame.Width - PictureLayout::MarginRight + 1e-9);
        EXPECT_GE(d.Y, frame.Top + marginTop - 1e-9);
        EXPECT_LE(d.Y, frame.Top + frame.Height - PictureLayout::MarginBottom + 1e-9);
        const PicturePoint back = view.ToModel(d);
        EXPECT_NEAR(back.X, p.X, 1e-9);
        EXPECT_NEAR(back.Y, p.Y, 1e-9);
    }
    // The ball is round: a radius is as long across as up.
    const PicturePoint centre = view.ToDevice({10, 0});
    // Model X grows towards the left of the device and model Y upwards, while device Y grows
    // downwards. Both differences below are therefore positive, and each is 10 times the scale.
    const PicturePoint pole = view.ToDevice({0, 0});
    const PicturePoint top = view.ToDevice({10, 10});
    EXPECT_NEAR(pole.X - centre.X, centre.Y - top.Y, 1e-9);
    EXPECT_GT(pole.X, centre.X); // the end of the bar on the right
    // The room is filled across or down.
    const double across = view.Scale * (picture.High.X - picture.Low.X);
    const double down = view.Scale * (picture.High.Y - picture.Low.Y);
    const double roomAcross = c.width - PictureLayout::MarginLeft - PictureLayout::MarginRight;
    const double roomDown = c.height - marginTop - PictureLayout::MarginBottom;
    // One scale serves both directions, so the tighter one decides it and the other may have room
    // to spare; only one side needs to match.
    EXPECT_TRUE(std::fabs(across - roomAcross) < 1e-9 || std::fabs(down - roomDown) < 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Frames, Fit,
                         testing::Values(FitCase{"panel", 300, 500}, FitCase{"wide", 1200, 300},
                                         FitCase{"square", 400, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fit, fittedHeightGivesTheRoomTheWidthNeeds) {
    const ProfilePicture picture = DescribeProfile(Schedule(25, 20, 1), '.');
    const double height = FittedHeight(picture, 720);
    const PictureView fitted = FitPicture(picture, {0, 0, 720, height});
    // Twice the height gives the same scale only if the width already limits the fit at the height
    // returned.
    const PictureView taller = FitPicture(picture, {0, 0, 720, 2 * height});
    EXPECT_NEAR(fitted.Scale, taller.Scale, 1e-9);
}

// Cells are parted by two blanks, which the break swallows. The caption has 58 characters and its
// gaps begin at 16, 26 and 42; 26 is nearest the middle at 29, so YF ends the first line. A text
// without such a gap stays whole even when two lines are allowed.
TEST(SplitCaption, breaksBetweenCellsNearestTheMiddle) {
    const std::string caption = "Cut 40: XF 2.000  YF 4.000  turns 0 + 80.0  cross 1 + 60.0";
    EXPECT_EQ(SplitCaption(caption, 1), std::vector<std::string>{caption});
    EXPECT_EQ(
        SplitCaption(caption, 2),
        (std::vector<std::string>{"Cut 40: XF 2.000  YF 4.000", "turns 0 + 80.0  cross 1 + 60.0"}));
    EXPECT_EQ(SplitCaption("Nothing to draw: no cells here.", 2),
              std::vector<std::string>{"Nothing to draw: no cells here."});
}

TEST(MergeForDevice, coarseStepsKeepEveryCornerAndArea) {
    const CutSchedule schedule = Schedule(25, 20, 1);
    // Cut 4 is selected so that the checks at the end have selection shapes to find after merging.
    const ProfilePicture picture = DescribeProfile(schedule, '.', 4);
    const PictureView view = FitPicture(picture, {0, 0, 800, 500});
    const ProfilePicture merged = MergeForDevice(picture, view);
    // Each role's cuts now one shape, the same area.
    EXPECT_EQ(CountOf(merged, PictureRole::Removed, ShapeKind::Area), 1u);
    EXPECT_EQ(CountOf(merged, PictureRole::Leftover, ShapeKind::Area), 1u);
    EXPECT_EQ(CountOf(merged, PictureRole::Step, ShapeKind::Line), 1u);
    EXPECT_EQ(CountOf(merged, PictureRole::Step, ShapeKind::Dot), schedule.Rows.size());
    for (const PictureRole role : {PictureRole::Removed, PictureRole::Leftover}) {
        const double exact = AreaOf(picture, role);
        EXPECT_GT(exact, 0);
        EXPECT_NEAR(AreaOf(merged, role), exact, 1e-9 * exact);
    }
    // The stepped line passes every corner.
    const auto line = std::find_if(merged.Shapes.begin(), merged.Shapes.end(), [](const auto& s) {
        return s.Role == PictureRole::Step && s.Kind == ShapeKind::Line;
    });
    const auto points = merged.PointsOf(*line);
    for (std::size_t k = 1; k < schedule.Rows.size(); ++k) {
        const Contact& c = schedule.Rows[k].Touches;
        // The comparison is exact: a merged corner may be neither dropped nor moved by a rounding
        // error.
        EXPECT_NE(std::find(points.begin(), points.end(), PicturePoint{c.X, c.R}), points.end());
    }
    // The selection is left as it is.
    EXPECT_EQ(merged.Caption, picture.Caption);
    EXPECT_EQ(CountOf(merged, PictureRole::Tool, ShapeKind::Area), 1u);
    EXPECT_EQ(CountOf(merged, PictureRole::Selection, ShapeKind::Area), 1u);
}

TEST(MergeForDevice, theCapacityDrawsWithAsFewPointsAsAFewHundredCuts) {
    // Cuts at 0, 1, ..., MaxCuts - 1 on a ball of that radius.
    const double ball = 2.0 * (MaxCuts - 1);
    const CutSchedule capacity = Schedule(ball, ball, 1);
    ASSERT_EQ(capacity.End, ScheduleEnd::Complete);
    ASSERT_EQ(capacity.Rows.size(), static_cast<std::size_t>(MaxCuts));
    const CutSchedule few = Schedule(20, 20, 0.05);
    const DeviceRect frame{0, 0, 300, 400};
    // Both schedules are fitted to the same frame, so the merged sizes should follow the pixels
    // available and not the number of cuts.
    const auto mergedSize = [&](const CutSchedule& schedule) {
        const ProfilePicture picture = DescribeProfile(schedule, '.');
        const ProfilePicture merged = MergeForDevice(picture, FitPicture(picture, frame));
        return std::pair{merged.Points.size(), merged.Shapes.size()};
    };
    const auto [fewPoints, fewShapes] = mergedSize(few);
    const auto [manyPoints, manyShapes] = mergedSize(capacity);
    EXPECT_LT(manyPoints, 2 * fewPoints);
    EXPECT_LT(manyShapes, 2 * fewShapes);
    // The removed material's area is kept within a pixel along the profile.
    const ProfilePicture picture = DescribeProfile(capacity, '.');
    const PictureView view = FitPicture(picture, frame);
    const double exact = AreaOf(picture, PictureRole::Removed);
    // The model length under one device pixel. The tolerance below comes down to 4 * ball * pixel,
    // or four square pixels for each pixel of the ball's diameter.
    const double pixel = 1 / view.Scale;
    // Each pixel along the profile (about twice the ball's radius in all) strays by under one.
    EXPECT_NEAR(AreaOf(MergeForDevice(picture, view), PictureRole::Removed), exact,
                pixel * pixel * 4 * ball * view.Scale);
}

TEST(NearestCut, findsTheStepOrContactUnderThePoint) {
    const CutSchedule schedule = Schedule(25, 20, 1);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    const PictureView view = FitPicture(picture, {0, 0, 600, 400});
    for (std::size_t k = 0; k < schedule.Rows.size(); ++k) {
        const Contact& c = schedule.Rows[k].Touches;
        const PicturePoint at = view.ToDevice({c.X, c.R});
        // The probe is about 1.4 pixels off the contact, within the reach of 6, and must still
        // give row k.
        EXPECT_EQ(NearestCut(picture, view, {at.X + 1, at.Y - 1}, 6), k);
    }
    // Halfway along a step's tread belongs to that step.
    const Contact& a = schedule.Rows[4].Touches;
    const Contact& b = schedule.Rows[5].Touches;
    // Contact 4 is (4, 8) and contact 5 is (5, 8.66), so the probe is (4.5, 8.66): the tread at
    // the later cut's radius, hence 5.
    EXPECT_EQ(NearestCut(picture, view, view.ToDevice({0.5 * (a.X + b.X), b.R}), 6), 5u);
    // X 30 lies well past the ball's far end at 20, so no step is within reach and the result is
    // empty.
    EXPECT_FALSE(NearestCut(picture, view, view.ToDevice({30, 12}), 6));
}

TEST(ProfileSvg, isADocumentWithTitleDescriptionAndEscapedText) {
    const ProfilePicture picture = DescribeProfile(Schedule(25, 20, 1), ',', 3);
    const std::string svg = ProfileSvg(picture, 720);
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    EXPECT_NE(svg.find("<title id=\"picture-title\">Profile picture</title>"), std::string::npos);
    // This matches only a caption written whole in one text element, so the width of 720 must be
    // enough for a single line.
    EXPECT_NE(svg.find(">" + picture.Caption + "</text>"), std::string::npos);
    EXPECT_NE(svg.find("ball \xC3\x98 20"), std::string::npos);
    // Coordinates in the document's own syntax, whatever the user's separator.
    EXPECT_NE(svg.find("width=\"720.00\""), std::string::npos);
    // The search covers the whole document, so a title or description containing these letters
    // would fail as well as a bad coordinate.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    for (const PictureRole role : {PictureRole::Leftover, PictureRole::BallOutline}) {
        EXPECT_NE(svg.find("fill=\"" + HexColour(*StyleOf(role, ShapeKind::Area).Fill) + "\""),
                  std::string::npos);
    }
}

} // namespace
} // namespace globturn
