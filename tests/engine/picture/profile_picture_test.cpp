// The profile picture's description against the schedule it is made from: the steps' corners,
// the ball's outline, the leftover's heights, the cut bands, the selection and its caption.
#include "cut_report.h"
#include "picture_svg.h"
#include "profile_picture.h"
#include "turned_outline.h"

#include "engine_test_jobs.h"
#include "polygon_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace globturn {
namespace {

// Holds the described picture against the schedule's rows, the written report, the turned outline
// and areas worked by hand. A job usually goes through ComputeSchedule and DescribeProfile;
// ShapesOf then picks shapes by role and kind, and PointsOf gives their points. A shape's Cut is
// the index of its row, which ties a step, band or leftover to rows k and k - 1. SelectCut changes
// a finished picture in place, adding its shapes from SelectionShapes on, so the base part can be
// checked for staying the same.
CutJob Job(double bar, double ball, double step) {
    return JobOf(bar, ball, step);
}

// The pointers lead into picture.Shapes and keep its order. A call that changes that list, such as
// SelectCut, can leave them dangling, so the shapes have to be fetched again afterwards. Shapes of
// a selection are included when their role and kind match.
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

PicturePoint At(const Contact& contact) {
    return {contact.X, contact.R};
}

struct JobCase {
    // Becomes part of the test's name, so it must be unique within the list and made of letters,
    // digits or underscores.
    const char* name;
    double bar, ball, step;
};

// GoogleTest uses this to print the parameter; without it a failure would show the struct's raw
// bytes.
std::ostream& operator<<(std::ostream& out, const JobCase& c) {
    return out << c.name;
}

// The sizes run from about an inch to 20000, which is why the checks scale their tolerances by a
// radius. The step 0.37 does not divide the ball's radius of 10, and one ball is wider than its
// bar, so its outline rises above the bar's surface.
const JobCase Jobs[] = {
    {"firstRun", 20, 20, 0.05}, {"barWiderThanBall", 25, 20, 1}, {"ballWiderThanBar", 20, 25, 1},
    {"oddStep", 25, 20, 0.37},  {"inch", 1.25, 1, 0.01},         {"wide", 20000, 20000, 50},
};

class PictureOfJob : public testing::TestWithParam<JobCase> {
protected:
    // A fatal failure here keeps the test body from running, so the tests may rely on a complete
    // schedule and a drawable picture. Two rows are the least that give a step, since each step,
    // band and leftover joins a row to the one before it.
    void SetUp() override {
        const JobCase& c = GetParam();
        schedule = ComputeSchedule(Job(c.bar, c.ball, c.step));
        ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
        ASSERT_GE(schedule.Rows.size(), 2u);
        picture = DescribeProfile(schedule, '.');
        ASSERT_TRUE(picture.Drawable);
        R = 0.5 * c.ball;
        Rb = 0.5 * c.bar;
    }
    const std::vector<CutRow>& Rows() const { return schedule.Rows; }

    CutSchedule schedule;
    ProfilePicture picture;
    // Half the ball's and half the bar's diameter, set in SetUp. The ball's centre is at (R, 0),
    // as X counts from the end face and Y is the distance from the axis.
    double R = 0;
    double Rb = 0;
};

// A step goes from the previous contact straight up to this cut's radius, then along to this
// contact. With bar 25, ball 20 and step 1, cut 5 gives (4, 8), (4, 8.66), (5, 8.66). The first
// row has no step of its own, so there is one step fewer than rows, while the dots number one for
// each row.
TEST_P(PictureOfJob, everyStepsCornersAreTheTablesContactPoints) {
    const auto steps = ShapesOf(picture, PictureRole::Step, ShapeKind::Line);
    ASSERT_EQ(steps.size(), Rows().size() - 1);
    for (const PictureShape* step : steps) {
        const auto k = static_cast<std::size_t>(step->Cut);
        // Checked before k - 1 is used as an index, because k is unsigned and 0 would wrap round.
        ASSERT_GE(k, 1u);
        const auto points = picture.PointsOf(*step);
        ASSERT_EQ(points.size(), 3u);
        // Both ends must equal the table's contacts exactly. The radius in between may differ by
        // rounding, since it may be worked out from the tool's depth, so it gets a tolerance
        // relative to the bar.
        EXPECT_EQ(points[0], At(Rows()[k - 1].Touches)) << "cut " << k;
        EXPECT_EQ(points[2], At(Rows()[k].Touches)) << "cut " << k;
        // The sharp corner: the previous cut's position at this cut's radius, where its tool's
        // flat stands.
        EXPECT_EQ(points[1].X, Rows()[k - 1].Touches.X);
        EXPECT_NEAR(points[1].Y, Rows()[k].Touches.R, 1e-12 * Rb);
        // Where the sharp tool stands: its XF, and the bar's radius less its depth.
        EXPECT_EQ(points[2].X, Rows()[k].XF);
        EXPECT_NEAR(points[2].Y, Rb - Rows()[k].YF, 1e-12 * Rb);
    }
    const auto dots = ShapesOf(picture, PictureRole::Step, ShapeKind::Dot);
    ASSERT_EQ(dots.size(), Rows().size());
    for (std::size_t k = 0; k < dots.size(); ++k) {
        EXPECT_EQ(dots[k]->Cut, static_cast<int>(k));
        EXPECT_EQ(picture.PointsOf(*dots[k]).front(), At(Rows()[k].Touches));
    }
}

// The points run along the upper half circle with X strictly growing, and the polygon closes along
// the axis. This holds for the ball wider than its bar too: its outline is not cut off at the
// bar's surface.
TEST_P(PictureOfJob, ballOutlineRunsFromThePoleThroughTheTop) {
    const auto balls = ShapesOf(picture, PictureRole::BallOutline, ShapeKind::Area);
    ASSERT_EQ(balls.size(), 1u);
    const auto points = picture.PointsOf(*balls.front());
    EXPECT_EQ(points.front(), (PicturePoint{0, 0}));
    EXPECT_EQ(points.back(), (PicturePoint{2 * R, 0}));
    bool top = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The top has to be one of the points exactly. Were it to fall between two points, the
        // chord there would draw the ball lower than its radius.
        top = top || points[i] == PicturePoint{R, R};
        EXPECT_NEAR(std::hypot(points[i].X - R, points[i].Y), R, 1e-12 * R);
        EXPECT_GE(points[i].Y, 0);
        if (i > 0) {
            EXPECT_GT(points[i].X, points[i - 1].X);
        }
    }
    EXPECT_TRUE(top);
}

TEST_P(PictureOfJob, leftoverGreatestHeightsAreTheDistancesFromTheStepsOuterCorners) {
    const auto leftovers = ShapesOf(picture, PictureRole::Leftover, ShapeKind::Area);
    ASSERT_EQ(leftovers.size(), Rows().size() - 1);
    for (const PictureShape* leftover : leftovers) {
        const auto k = static_cast<std::size_t>(leftover->Cut);
        double greatest = -1;
        double least = 1;
        for (const PicturePoint& p : picture.PointsOf(*leftover)) {
            // Height above the ball is the distance from its centre less its radius: 0 at a
            // contact, positive outside.
            const double height = std::hypot(p.X - R, p.Y) - R;
            greatest = std::max(greatest, height);
            least = std::min(least, height);
        }
        const double previousX = Rows()[k - 1].Touches.X;
        const double r = Rows()[k].Touches.R;
        // The outer corner stands at the previous cut's X and this cut's radius. For ball 20 and
        // step 1, cut 5 has it at (4, 8.66), so the height is sqrt(36 + 75) - 10, about 0.536.
        const double lh = std::sqrt((R - previousX) * (R - previousX) + r * r) - R;
        EXPECT_NEAR(greatest, lh, 1e-12 * R) << "cut " << k;
        // Outside the ball, touching it.
        EXPECT_NEAR(least, 0, 1e-12 * R) << "cut " << k;
        // Its outer side is the step; its inner side runs back along the ball.
        ASSERT_EQ(leftover->OuterCount, 3u);
        // After the three points of the step, the polygon starts again at this cut's contact and
        // follows the ball back to the previous one, so the two sides meet at both contacts.
        const auto points = picture.PointsOf(*leftover);
        EXPECT_EQ(points[3], At(Rows()[k].Touches));
        EXPECT_EQ(points.back(), At(Rows()[k - 1].Touches));
    }
}

TEST_P(PictureOfJob, cutBandsCoverTheBarDownToTheSteps) {
    const auto bands = ShapesOf(picture, PictureRole::Removed, ShapeKind::Area);
    ASSERT_EQ(bands.size(), Rows().size() - 1);
    for (const PictureShape* band : bands) {
        const auto k = static_cast<std::size_t>(band->Cut);
        // The first two points lie on the bar's surface and form the outer side; the rest close
        // the band below. With a sharp tool that makes a rectangle, so for bar 25, ball 20 and
        // step 1, cut 5 takes 1 * (12.5 - 8.66) = 3.84.
        const auto points = picture.PointsOf(*band);
        ASSERT_EQ(band->OuterCount, 2u);
        EXPECT_EQ(points[0], (PicturePoint{Rows()[k - 1].Touches.X, Rb}));
        EXPECT_EQ(points[1], (PicturePoint{Rows()[k].Touches.X, Rb}));
        // The band of one cut: its width by the depth from the bar's surface to its step.
        const double width = Rows()[k].Touches.X - Rows()[k - 1].Touches.X;
        const double depth = Rb - Rows()[k].Touches.R;
        EXPECT_NEAR(std::fabs(TwiceArea(points)), 2 * width * depth, 1e-9 * Rb * Rb) << "cut " << k;
    }
}

TEST_P(PictureOfJob, everyMarkLiesInsideTheBox) {
    // Fitting scales the picture by this box, so a point outside it could end up beyond the
    // margins. The origin's arrows count as points too.
    for (const PicturePoint& p : picture.Points) {
        EXPECT_TRUE(p.X >= picture.Low.X && p.X <= picture.High.X);
        EXPECT_TRUE(p.Y >= picture.Low.Y && p.Y <= picture.High.Y);
    }
    // The bar's corner is the origin, marked 0, with the dials' directions.
    const auto origins = ShapesOf(picture, PictureRole::Origin, ShapeKind::Dot);
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(picture.PointsOf(*origins.front()).front(), (PicturePoint{0, Rb}));
    const auto arrows = ShapesOf(picture, PictureRole::Origin, ShapeKind::Arrow);
    ASSERT_EQ(arrows.size(), 2u);
    // The order matters here: the XF arrow is described first and the YF arrow second.
    const auto xf = picture.PointsOf(*arrows[0]);
    const auto yf = picture.PointsOf(*arrows[1]);
    EXPECT_GT(xf[1].X, xf[0].X); // +XF: towards the chuck
    EXPECT_EQ(xf[1].Y, xf[0].Y);
    EXPECT_LT(yf[1].Y, yf[0].Y); // +YF: into the work
    EXPECT_EQ(yf[1].X, yf[0].X);
}

INSTANTIATE_TEST_SUITE_P(Jobs, PictureOfJob, testing::ValuesIn(Jobs),
                         [](const auto& info) { return std::string(info.param.name); });

// Splits at runs of blanks, so the padding of the table's columns makes no difference. A cell must
// contain no blank itself, or the words after it would move along by one.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

struct CaptionCase {
    const char* name;
    char separator;
    // Index into the schedule's rows, used both for the selection and for the line read from the
    // report.
    std::size_t row;
};

class Caption : public testing::TestWithParam<CaptionCase> {};

// The expected caption is put together from the words of the report's own line, so the two must
// agree in rounding and decimal separator, digit for digit. The count of ten is asserted first
// because words up to index 9 are used.
TEST_P(Caption, holdsTheRowsCellsAsTheTableWritesThem) {
    const CaptionCase& c = GetParam();
    CutJob job = Job(20, 20, 0.05);
    job.LongOrigin = 12.5;
    job.CrossOrigin = 40;
    const CutSchedule schedule = ComputeSchedule(job);
    const ShownColumns all;
    std::istringstream report(CutReportText(schedule, all, c.separator));
    std::vector<std::string> lines;
    for (std::string line; std::getline(report, line);) {
        lines.push_back(line);
    }
    // The row's line comes after the header lines, whose number depends on the schedule and the
    // columns shown. An index past the end makes at() throw, which fails the test.
    const auto cells = Words(lines.at(ReportHeaderLineCount(schedule, all) + c.row));
    ASSERT_EQ(cells.size(), 10u);

    const ProfilePicture picture = DescribeProfile(schedule, c.separator, c.row);
    // Words 2, 4 and 5 of the line are left out of the caption; a new or moved column changes
    // these indices.
    EXPECT_EQ(picture.Caption, "Cut " + cells[0] + ": XF " + cells[1] + "  YF " + cells[3] +
                                   "  turns " + cells[6] + " + " + cells[7] + "  cross " +
                                   cells[8] + " + " + cells[9]);
    EXPECT_NE(picture.Description.find(picture.Caption), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Rows, Caption,
                         testing::Values(CaptionCase{"pole", '.', 0}, CaptionCase{"cut37", '.', 37},
                                         CaptionCase{"comma", ',', 1},
                                         CaptionCase{"last", ',', 199}),
                         [](const auto& info) { return std::string(info.param.name); });

// At XF 0.05 the ball's radius is sqrt(10² - 9.95²) = 0.99875, so the depth is 10 - 0.99875 =
// 9.00125, written 9,001. With 0.025 to a division and 100 divisions to a turn, 0.05 is 2
// divisions and 9.00125 is 360.05, which reads as 3 turns and 60,1.
TEST(ProfileCaption, firstRunCutOne) {
    const CutSchedule schedule = ComputeSchedule(Job(20, 20, 0.05));
    EXPECT_EQ(DescribeProfile(schedule, ',', 1).Caption,
              "Cut 1: XF 0,050  YF 9,001  turns 0 + 2,0  cross 3 + 60,1");
}

TEST(ProfileSelection, replacesOnlyTheSelectedCutsShapes) {
    const CutSchedule schedule = ComputeSchedule(Job(25, 20, 1));
    ProfilePicture picture = DescribeProfile(schedule, '.');
    EXPECT_FALSE(picture.SelectedRow);
    EXPECT_EQ(picture.Caption, "");
    EXPECT_EQ(picture.Shapes.size(), picture.SelectionShapes);
    // Copies, not references: SelectCut works on the picture itself, and the base shapes and
    // points are compared with these after each selection.
    const std::vector<PictureShape> base = picture.Shapes;
    const std::vector<PicturePoint> points = picture.Points;

    // The same picture is reselected each time, so shapes left from the cut before would show up
    // in the counts. Cut 0 is among them because it has no band: there is no earlier cut for it to
    // start from.
    for (const std::size_t k : {6u, 0u, 10u, 3u}) {
        SelectCut(picture, schedule, '.', k);
        ASSERT_EQ(picture.SelectedRow, k);
        EXPECT_TRUE(std::equal(
            base.begin(), base.end(), picture.Shapes.begin(),
            [](const auto& a, const auto& b) { return a.First == b.First && a.Count == b.Count; }));
        EXPECT_TRUE(std::equal(points.begin(), points.end(), picture.Points.begin()));
        const CutRow& row = schedule.Rows[k];
        const auto ring = ShapesOf(picture, PictureRole::Selection, ShapeKind::Dot);
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(picture.PointsOf(*ring.front()).front(), At(row.Touches));
        // The band it cut, where there is one: the same as its Removed band.
        const auto bands = ShapesOf(picture, PictureRole::Selection, ShapeKind::Area);
        ASSERT_EQ(bands.size(), k > 0 ? 1u : 0u);
        if (k > 0) {
            const auto removed = ShapesOf(picture, PictureRole::Removed, ShapeKind::Area);
            // Bands begin with cut 1, so the one belonging to cut k is at index k - 1.
            const auto expected = picture.PointsOf(*removed[k - 1]);
            const auto selected = picture.PointsOf(*bands.front());
            EXPECT_TRUE(
                std::equal(expected.begin(), expected.end(), selected.begin(), selected.end()));
        }
        // The tool's square end on the cut: its corner at XF and the depth YF, rising from there
        // over the band it has cut.
        const auto tools = ShapesOf(picture, PictureRole::Tool, ShapeKind::Area);
        ASSERT_EQ(tools.size(), 1u);
        const auto tool = picture.PointsOf(*tools.front());
        ASSERT_EQ(tool.size(), 4u);
        // 12.5 is the bar's radius. The four points go from the cutting corner up the side at XF,
        // across to the other side, which lies nearer the end face, and back down to the depth of
        // the cut.
        EXPECT_EQ(tool[0], (PicturePoint{row.XF, 12.5 - row.YF}));
        EXPECT_EQ(tool[1].X, row.XF);
        EXPECT_GT(tool[1].Y, tool[0].Y);
        EXPECT_LT(tool[2].X, row.XF);
        EXPECT_EQ(tool[3].Y, tool[0].Y);
    }
    // One past the last row selects nothing. It must take the selection away again, bringing back
    // the base counts and the base description.
    SelectCut(picture, schedule, '.', schedule.Rows.size());
    EXPECT_FALSE(picture.SelectedRow);
    EXPECT_EQ(picture.Shapes.size(), base.size());
    EXPECT_EQ(picture.Points.size(), points.size());
    EXPECT_EQ(picture.Description, picture.BaseDescription);
}

TEST(ProfileRecycled, aPictureMadeInAnothersMemoryIsTheSame) {
    const CutSchedule large = ComputeSchedule(Job(20, 20, 0.05));
    const CutSchedule small = ComputeSchedule(Job(25, 20, 1));
    const ProfilePicture fresh = DescribeProfile(small, '.', 3);
    // The picture handed over comes from a much longer schedule and has a selection of its own, so
    // points, shapes or texts surviving from it would differ from the fresh picture's.
    const ProfilePicture recycled = DescribeProfile(small, '.', 3, DescribeProfile(large, '.', 7));
    EXPECT_EQ(recycled.Points, fresh.Points);
    ASSERT_EQ(recycled.Shapes.size(), fresh.Shapes.size());
    for (std::size_t i = 0; i < fresh.Shapes.size(); ++i) {
        EXPECT_EQ(recycled.Shapes[i].First, fresh.Shapes[i].First);
        EXPECT_EQ(recycled.Shapes[i].Count, fresh.Shapes[i].Count);
        EXPECT_EQ(recycled.Shapes[i].Role, fresh.Shapes[i].Role);
        EXPECT_EQ(recycled.Shapes[i].Cut, fresh.Shapes[i].Cut);
    }
    EXPECT_EQ(recycled.Caption, fresh.Caption);
    EXPECT_EQ(recycled.Description, fresh.Description);
}

TEST(ProfileEnds, anErrorShowsTheCutsUpToIt) {
    // The longitudinal dial's travel in divisions passes the doubles at XF 18.
    CutJob job = Job(40, 40, 1);
    // Travel in divisions is XF / 1e-307. At XF 17 that is 1.7e308, which a double still holds; at
    // 18 it would be 1.8e308, above the largest double of about 1.798e308. Rows 0 to 17 remain: 18
    // contacts and 17 bands.
    job.LongDistPerDiv = 1e-307;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Fault);
    ASSERT_EQ(schedule.Rows.size(), 18u);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    EXPECT_EQ(ShapesOf(picture, PictureRole::Removed, ShapeKind::Area).size(), 17u);
    EXPECT_EQ(ShapesOf(picture, PictureRole::Step, ShapeKind::Dot).size(), 18u);
    EXPECT_NE(picture.Description.find("18 cuts up to the error"), std::string::npos);
}

TEST(ProfileEnds, noTableShowsTheBarAndTheBallOnly) {
    const CutSchedule schedule = ComputeSchedule(Job(22, 20, 0));
    ASSERT_EQ(schedule.End, ScheduleEnd::NoTable);
    // Row 0 is asked for although a step of 0 gives no table, so the request must leave the
    // picture without a selection.
    const ProfilePicture picture = DescribeProfile(schedule, '.', 0);
    ASSERT_TRUE(picture.Drawable);
    for (const PictureShape& shape : picture.Shapes) {
        EXPECT_TRUE(shape.Role != PictureRole::Removed && shape.Role != PictureRole::Leftover &&
                    shape.Role != PictureRole::Step && shape.Role != PictureRole::Selection &&
                    shape.Role != PictureRole::Tool);
    }
    EXPECT_EQ(ShapesOf(picture, PictureRole::BallOutline, ShapeKind::Area).size(), 1u);
    EXPECT_EQ(ShapesOf(picture, PictureRole::Stock, ShapeKind::Area).size(), 1u);
    EXPECT_FALSE(picture.SelectedRow);
    std::vector<std::string> labels;
    for (const PictureLabel& label : picture.Labels) {
        labels.push_back(label.Text);
    }
    EXPECT_NE(std::find(labels.begin(), labels.end(), "bar \xC3\x98 22"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "ball \xC3\x98 20"), labels.end());
}

TEST(ProfileEnds, sizesBeyondDrawingGiveAnEmptyPicture) {
    // The square of 1e308 overflows to infinity and that of 1e-300 vanishes to zero, so neither
    // size gives usable numbers. There is still a description to show in place of the drawing.
    for (const double size : {0.0, 1e308, 1e-300}) {
        const ProfilePicture picture = DescribeProfile(ComputeSchedule(Job(size, size, 0)), '.');
        EXPECT_FALSE(picture.Drawable) << size;
        EXPECT_TRUE(picture.Shapes.empty()) << size;
        EXPECT_FALSE(picture.Description.empty());
    }
}

TEST(ProfileEnds, diametersAreWrittenInTheUsersSeparator) {
    const ProfilePicture picture = DescribeProfile(ComputeSchedule(Job(25.5, 20.25, 1)), ',');
    std::vector<std::string> labels;
    for (const PictureLabel& label : picture.Labels) {
        labels.push_back(label.Text);
    }
    // The bytes C3 98 are the UTF-8 form of the diameter sign used here. The decimals appear
    // without padding zeros: 25.5 gives 25,5 and 20.25 gives 20,25.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "bar \xC3\x98 25,5"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "ball \xC3\x98 20,25"), labels.end());
}

} // namespace
} // namespace globturn

namespace globturn {
namespace {

// The real tool and the second half: the leftover drawn between each pair of cuts stands exactly
// as high as the LH column says, whatever the corner, the width or the half.
struct RealToolCase {
    const char* name;
    // A corner of 0 is a sharp tool, and a neck of 0 lets the ball run on to the axis at its far
    // end.
    double bar, corner, width, neck;
};

std::ostream& operator<<(std::ostream& out, const RealToolCase& c) {
    return out << c.name;
}

class PictureOfTheRealTool : public testing::TestWithParam<RealToolCase> {};

TEST_P(PictureOfTheRealTool, drawsTheLeftoverTheTableGives) {
    const RealToolCase& c = GetParam();
    CutJob job = Job(c.bar, 20, 0.5);
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.2;
    job.CornerRadius = c.corner;
    job.ToolWidth = c.width;
    job.NeckDiameter = c.neck;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    const double R = 10;
    std::size_t pairs = 0;
    for (std::size_t k = 1; k < schedule.Rows.size(); ++k) {
        // A leftover is drawn only between neighbouring cuts of the same half. Where the first
        // half passes over to the second, the two rows form no pair.
        pairs += schedule.Rows[k].Half == schedule.Rows[k - 1].Half ? 1 : 0;
    }
    const auto leftovers = ShapesOf(picture, PictureRole::Leftover, ShapeKind::Area);
    ASSERT_EQ(leftovers.size(), pairs);
    for (const PictureShape* leftover : leftovers) {
        const auto k = static_cast<std::size_t>(leftover->Cut);
        double greatest = 0;
        for (const PicturePoint& p : picture.PointsOf(*leftover)) {
            // The greatest height over the polygon's points is what the LH column must give. The
            // centre is at (10, 0), as the ball's diameter is fixed at 20 for these cases.
            greatest = std::max(greatest, std::hypot(p.X - R, p.Y) - R);
        }
        // A parting tool narrower than the step leaves the bar between its cuts: more than the
        // table's leftover, which takes each step as cut across.
        const CutRow& row = schedule.Rows[k];
        // With a width of 0, as in the secondHalf case, this holds for every second-half cut with
        // a positive DX.
        if (row.Half == CutHalf::Second && c.width < row.DX) {
            EXPECT_GE(greatest, row.LH - 1e-9 * R) << "cut " << k;
        } else {
            EXPECT_NEAR(greatest, row.LH, 1e-9 * R) << "cut " << k;
        }
    }
    // The finished outline ends at the neck and goes on along it.
    const auto balls = ShapesOf(picture, PictureRole::BallOutline, ShapeKind::Area);
    ASSERT_EQ(balls.size(), 1u);
    const auto outline = picture.PointsOf(*balls.front());
    if (c.neck > 0) {
        const double neck = 0.5 * c.neck;
        // Where the ball's far side comes down to the neck's radius. For a neck of 8 that is 10 +
        // sqrt(100 - 16), about 19.165. The point is searched for with an exact comparison, so
        // writing the formula another way could round differently and find nothing.
        const PicturePoint start{R + std::sqrt(R * R - neck * neck), neck};
        EXPECT_NE(std::find(outline.begin(), outline.end(), start), outline.end());
        EXPECT_EQ(outline[outline.size() - 2].Y, neck);
        EXPECT_EQ(outline.back().Y, 0);
    } else {
        EXPECT_EQ(outline.back(), (PicturePoint{2 * R, 0}));
    }
}

TEST_P(PictureOfTheRealTool, drawsTheToolWithTheCornerThatShapesItsHalf) {
    const RealToolCase& c = GetParam();
    CutJob job = Job(c.bar, 20, 1);
    job.CornerRadius = c.corner;
    job.ToolWidth = c.width;
    job.NeckDiameter = c.neck;
    const CutSchedule schedule = ComputeSchedule(job);
    ProfilePicture picture = DescribeProfile(schedule, '.');
    const double Rb = 0.5 * c.bar;
    // One cut near the start and the last but one; with a neck the end of the schedule belongs to
    // the second half, where the other corner shapes the work.
    for (const std::size_t k : {std::size_t{3}, schedule.Rows.size() - 2}) {
        SelectCut(picture, schedule, '.', k);
        const CutRow& row = schedule.Rows[k];
        const auto tools = ShapesOf(picture, PictureRole::Tool, ShapeKind::Area);
        ASSERT_EQ(tools.size(), 1u);
        const auto points = picture.PointsOf(*tools.front());
        // The shaping corner: at XF in the first half, a tool's width before it in the second;
        // its lowest point on the band the cut leaves.
        const double side = row.Half == CutHalf::First ? row.XF : row.XF - c.width;
        const double tip = Rb - row.YF;
        double lowest = points.front().Y;
        bool onSide = false;
        for (const PicturePoint& p : points) {
            lowest = std::min(lowest, p.Y);
            onSide = onSide || std::fabs(p.X - side) < 1e-12 * Rb;
        }
        EXPECT_NEAR(lowest, tip, 1e-12 * Rb) << "cut " << k;
        EXPECT_TRUE(onSide) << "cut " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureOfTheRealTool,
                         testing::Values(RealToolCase{"roundedCorner", 20, 0.4, 0, 0},
                                         RealToolCase{"secondHalf", 20, 0, 0, 8},
                                         RealToolCase{"everything", 22, 0.6, 3, 8},
                                         RealToolCase{"ballWiderThanBar", 18, 0.3, 2, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace globturn

namespace globturn {
namespace {

// The staircase the picture draws is the outline the cuts leave: with a sharp tool its points are
// that outline's corners one for one, with a rounded one it passes through every corner.
struct StaircaseCase {
    const char* name;
    double bar, step, corner, width, neck;
};

class Staircase : public testing::TestWithParam<StaircaseCase> {};

// DescribeProfile and TurnedOutline both start from the same schedule, and the steps drawn are
// joined into one line for the comparison. Tolerances are relative to the ball's diameter of 20,
// the same in all cases.
TEST_P(Staircase, isTheOutlinesVertices) {
    const StaircaseCase& c = GetParam();
    CutJob job = JobOf(c.bar, 20, c.step);
    job.CornerRadius = c.corner;
    job.ToolWidth = c.width;
    job.NeckDiameter = c.neck;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    const TurnedOutline outline(schedule);
    std::vector<PicturePoint> drawn;
    for (const PictureShape& shape : picture.Shapes) {
        if (shape.Role == PictureRole::Step && shape.Kind == ShapeKind::Line) {
            for (const PicturePoint& p : picture.PointsOf(shape)) {
                // Each step starts at the contact where the one before ended, so that shared point
                // would otherwise be listed twice. Only an exact repeat of the last point is
                // dropped.
                if (drawn.empty() || !(drawn.back() == p)) {
                    drawn.push_back(p);
                }
            }
        }
    }
    std::vector<OutlinePoint> corners;
    outline.AppendLine(corners, 0, outline.Reach());
    // Where the last tool reaches past its contact, up its side to the bar.
    if (outline.Reach() > schedule.Rows.back().Touches.X) {
        corners.push_back({outline.Reach(), outline.BarRadius()});
    }
    const auto same = [](PicturePoint a, OutlinePoint b) {
        return std::fabs(a.X - b.X) < 1e-12 * 20 && std::fabs(a.Y - b.Y) < 1e-12 * 20;
    };
    ASSERT_FALSE(drawn.empty());
    // The pole's contact comes first; the outline begins above it, on the first cut's flat.
    EXPECT_EQ(drawn.front(), (PicturePoint{0, 0}));
    if (c.corner == 0) {
        // The drawing has one point more than the outline, the contact at the pole, which is also
        // why the indices below are one apart.
        ASSERT_EQ(drawn.size() - 1, corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_TRUE(same(drawn[i + 1], corners[i]))
                << i << ": drawn (" << drawn[i + 1].X << ", " << drawn[i + 1].Y << "), outline ("
                << corners[i].X << ", " << corners[i].Y << ")";
        }
    } else {
        // The position only moves forward, so the corners must turn up in the same order as in the
        // outline. The drawing may have further points between them, such as those along a rounded
        // corner.
        std::size_t at = 0;
        for (const OutlinePoint& corner : corners) {
            while (at < drawn.size() && !same(drawn[at], corner)) {
                ++at;
            }
            ASSERT_LT(at, drawn.size()) << "corner (" << corner.X << ", " << corner.Y << ")";
        }
        // And every point drawn lies on the outline.
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            // RadiusAt gives one radius for each X, but an upright side has many points at the
            // same X. Such a point passes if it is not below that radius and shares its X with a
            // neighbour in the line.
            const double radius = outline.RadiusAt(drawn[i].X);
            const bool onSide = drawn[i].Y >= radius - 1e-9 &&
                                (drawn[i].X == drawn[i - 1].X ||
                                 (i + 1 < drawn.size() && drawn[i].X == drawn[i + 1].X));
            EXPECT_TRUE(std::fabs(drawn[i].Y - radius) < 1e-9 || onSide)
                << "(" << drawn[i].X << ", " << drawn[i].Y << ") against " << radius;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Staircase,
                         testing::Values(StaircaseCase{"sharp", 25, 1, 0, 0, 0},
                                         StaircaseCase{"sharpNeck", 22, 1, 0, 3, 8},
                                         StaircaseCase{"partingNarrowerThanTheStep", 20, 1, 0, 0.6,
                                                       6},
                                         StaircaseCase{"ballWiderThanBar", 16, 0.7, 0, 2, 8},
                                         StaircaseCase{"rounded", 25, 0.5, 0.4, 0, 0},
                                         StaircaseCase{"roundedNeck", 22, 0.8, 1, 3, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Staircase, neckEndsWhereTheNeckCutReaches) {
    CutJob job = JobOf(22, 20, 1);
    job.ToolWidth = 3;
    job.NeckDiameter = 8;
    const CutSchedule schedule = ComputeSchedule(job);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    // In the second half XF is the tool's chuck-side face, so the last cut's XF is as far as the
    // neck is turned. The finished outline follows the neck's radius of 4 to there and then drops
    // to the axis.
    const double reach = schedule.Rows.back().XF;
    for (const PictureShape& shape : picture.Shapes) {
        if (shape.Role == PictureRole::BallOutline) {
            const auto points = picture.PointsOf(shape);
            EXPECT_EQ(points.back(), (PicturePoint{reach, 0}));
            EXPECT_EQ(points[points.size() - 2], (PicturePoint{reach, 4}));
        }
        if (shape.Role == PictureRole::Removed && shape.Cut + 1 == int(schedule.Rows.size())) {
            // The neck cut's band runs on to the tool's chuck-side face.
            const auto points = picture.PointsOf(shape);
            EXPECT_EQ(points[1], (PicturePoint{reach, 11}));
        }
    }
}

} // namespace
} // namespace globturn

namespace globturn {
namespace {

TEST(ProfileOnPaper, leavesOutTheSelectedCutItsToolAndItsCaption) {
    const CutSchedule schedule = ComputeSchedule(JobOf(25, 20, 1));
    const ProfilePicture screen = DescribeProfile(schedule, '.', 3);
    ASSERT_EQ(screen.SelectedRow, std::optional<std::size_t>(3));
    // Works from the picture on screen, whose base part ends at SelectionShapes, and must give the
    // same SVG as one described without a selection, byte for byte.
    const ProfilePicture paper = WithoutSelection(screen);
    EXPECT_EQ(paper.SelectedRow, std::nullopt);
    EXPECT_EQ(paper.Caption, "");
    EXPECT_EQ(paper.Description, screen.BaseDescription);
    EXPECT_EQ(paper.Shapes.size(), screen.SelectionShapes);
    for (const PictureShape& shape : paper.Shapes) {
        EXPECT_NE(shape.Role, PictureRole::Selection);
        EXPECT_NE(shape.Role, PictureRole::Tool);
    }
    // The same drawing as a picture that never had a selection.
    const ProfilePicture never = DescribeProfile(schedule, '.');
    EXPECT_EQ(ProfileSvg(paper), ProfileSvg(never));
    EXPECT_EQ(ProfileSvg(paper).find("Cut 3"), std::string::npos);
    // Finding the words in the screen's SVG shows that the search above would have noticed them on
    // paper.
    EXPECT_NE(ProfileSvg(screen).find("Cut 3"), std::string::npos);
}

} // namespace
} // namespace globturn

namespace globturn {
namespace {

// The forms beyond the whole ball: their finished outline encloses the area worked out from the
// form (shaft, cap cut off the ball, quarter round), and every leftover drawn stands as high above
// the arc, from its centre, as the table's LH says.
struct FormCase {
    const char* name;
    WorkForm form;
    double bar, corner, neck;
    double area; // under the finished outline, worked by hand
};

std::ostream& operator<<(std::ostream& out, const FormCase& c) {
    return out << c.name;
}

class PictureOfForm : public testing::TestWithParam<FormCase> {};

TEST_P(PictureOfForm, drawsTheFormsOutlineAndTheLeftoverAboveItsArc) {
    const FormCase& c = GetParam();
    CutJob job = Job(c.bar, 20, 0.5);
    job.Form = c.form;
    // The fields of all the forms are set alike for each case, and Form decides which of them
    // count. The areas expected below are worked out for exactly these numbers.
    job.BallCentre = 15;
    job.ShaftDiameter = 10;
    job.EdgeRadius = 3;
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.2;
    job.CornerRadius = c.corner;
    job.NeckDiameter = c.neck;
    job.ToolWidth = 3;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    const auto finished = ShapesOf(picture, PictureRole::BallOutline, ShapeKind::Area);
    ASSERT_EQ(finished.size(), 1u);
    const auto outline = picture.PointsOf(*finished.front());
    EXPECT_EQ(outline.front(), (PicturePoint{0, 0}));
    EXPECT_EQ(outline.back().Y, 0);
    // Chords of half a degree fall short of the arcs by under 1e-5 of their area.
    EXPECT_NEAR(std::fabs(TwiceArea(outline)) / 2, c.area, 2e-5 * c.area);

    // The arc's centre and radius. The edge's quarter round is centred 3 in from the end face and
    // 3 below the bar's surface, so at (3, 7) for a bar of 20; the ball on its shaft is centred at
    // (15, 0).
    const double cx = c.form == WorkForm::EdgeRadius ? 3 : 15;
    const double cy = c.form == WorkForm::EdgeRadius ? 0.5 * c.bar - 3 : 0;
    const double r = c.form == WorkForm::EdgeRadius ? 3 : 10;
    for (const PictureShape* leftover : ShapesOf(picture, PictureRole::Leftover, ShapeKind::Area)) {
        const auto k = static_cast<std::size_t>(leftover->Cut);
        double greatest = 0;
        for (const PicturePoint& p : picture.PointsOf(*leftover)) {
            greatest = std::max(greatest, std::hypot(p.X - cx, p.Y - cy) - r);
        }
        const CutRow& row = schedule.Rows[k];
        // The 3 is the tool's width set above. A step wider than the tool leaves bar standing
        // between the cuts, so LH is then only the least height.
        if (row.Half == CutHalf::Second && 3 < row.DX) {
            EXPECT_GE(greatest, row.LH - 1e-9 * r) << "cut " << k;
        } else {
            EXPECT_NEAR(greatest, row.LH, 1e-9 * r) << "cut " << k;
        }
    }
}

// Under a ball on a shaft of radius 5 from the end to 15 − √75, then the ball about (15, 0) to its
// far end: the shaft's rectangle and the half disc less the cap the shaft cuts off, that cap being
// half the circle's segment beyond the chord at √75 from the centre.
double ShaftArea() {
    // The chord's distance from the centre follows from 10² - 5² = 75. The rectangle is 31.70, the
    // half disc 157.08 and the cap 4.53, which makes about 184.25 in all.
    const double d = std::sqrt(75.0);
    const double cap = 0.5 * (100 * std::acos(d / 10) - d * 5);
    return 5 * (15 - d) + 50 * std::numbers::pi - cap;
}

// With the neck of radius 4: the ball ends at 15 + √84; the neck runs on to where the cuts reach.
double ShaftNeckArea(const CutJob& job) {
    const CutSchedule schedule = ComputeSchedule(job);
    const double reach = TurnedOutline(schedule).Reach();
    const double d = std::sqrt(84.0);
    // The far cap is cut off at the neck's radius of 4, where 10² - 4² = 84, and comes to about
    // 2.25. The neck then adds a rectangle 4 high from 24.165 to the reach.
    const double farCap = 0.5 * (100 * std::acos(d / 10) - d * 4);
    return ShaftArea() - farCap + 4 * (reach - (15 + d));
}

// Has to match the job built in PictureOfForm for the neck cases, corner included. The reach comes
// from the cuts themselves, so a different step, leftover or tool width would shift the expected
// area away from the one drawn.
CutJob ShaftNeckJob(double corner) {
    CutJob job = Job(25, 20, 0.5);
    job.Form = WorkForm::BallOnShaft;
    job.BallCentre = 15;
    job.ShaftDiameter = 10;
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.2;
    job.CornerRadius = corner;
    job.NeckDiameter = 8;
    job.ToolWidth = 3;
    return job;
}

// The quarter round of 3 on a bar of radius r from the end face, then the bar on as far as the
// drawing of the finished work goes, the bar's radius further.
double EdgeArea(double barRadius) {
    // A rectangle 3 long below the arc's centre, a quarter disc of 9π/4 and a square of the bar's
    // radius. For a radius of 10 that is 21 + 7.07 + 100 = 128.07.
    return 3 * (barRadius - 3) + 2.25 * std::numbers::pi + barRadius * barRadius;
}

// The neck areas call ComputeSchedule while the parameters are being built, before any test body
// runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureOfForm,
    testing::Values(FormCase{"shaft", WorkForm::BallOnShaft, 25, 0, 0, ShaftArea()},
                    FormCase{"shaftWithCorner", WorkForm::BallOnShaft, 25, 0.4, 0, ShaftArea()},
                    FormCase{"shaftNeck", WorkForm::BallOnShaft, 25, 0, 8,
                             ShaftNeckArea(ShaftNeckJob(0))},
                    FormCase{"shaftNeckCorner", WorkForm::BallOnShaft, 25, 0.4, 8,
                             ShaftNeckArea(ShaftNeckJob(0.4))},
                    FormCase{"edge", WorkForm::EdgeRadius, 20, 0, 0, EdgeArea(10)},
                    FormCase{"edgeWithCorner", WorkForm::EdgeRadius, 16, 0.8, 0, EdgeArea(8)}),
    [](const auto& info) { return std::string(info.param.name); });

// Inputs that make no form draw the bar alone: nothing finished to show.
TEST(ProfileEnds, noFormShowsTheBarAlone) {
    CutJob job = Job(20, 20, 0.5);
    job.Form = WorkForm::EdgeRadius;
    // A quarter round of 12 does not fit a bar whose radius is 10.
    job.EdgeRadius = 12;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::NoForm);
    const ProfilePicture picture = DescribeProfile(schedule, '.');
    ASSERT_TRUE(picture.Drawable);
    EXPECT_TRUE(ShapesOf(picture, PictureRole::BallOutline, ShapeKind::Area).empty());
    EXPECT_EQ(ShapesOf(picture, PictureRole::Stock, ShapeKind::Area).size(), 1u);
}

} // namespace
} // namespace globturn
