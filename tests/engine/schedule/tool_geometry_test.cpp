// The real tool and the real dials: a rounded corner, a cross dial read on the diameter, the
// length columns' decimals and cells that never run into each other.
#include "cut_report.h"
#include "cut_schedule.h"
#include "number_text.h"

#include "engine_test_jobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace globturn {
namespace {

// Bar and ball are diameters and the step runs along the axis: 20, 20, 0.5 reaches the equator at
// 10 after 20 steps.
CutJob Job(double bar, double ball, double step) {
    return JobOf(bar, ball, step);
}

// Blank lines inside the text are kept, so an index counts printed lines; a final newline adds no
// empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs of blanks count as one separator, so two cells printed with no blank between them come back
// as a single field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; in >> field;) {
        fields.push_back(field);
    }
    return fields;
}

TEST(CornerRadius, movesTheSharpCornerAlongTheNormal) {
    CutJob job = Job(20, 20, 0.5);
    job.CornerRadius = 0.4;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    // Cuts 0 to 20, the pole and the equator both included.
    ASSERT_EQ(schedule.Rows.size(), 21u);
    // At the pole the corner passes the centre by its radius to touch the tip.
    EXPECT_EQ(Cell(schedule.Rows[0].XF), "0.000");
    EXPECT_EQ(Cell(schedule.Rows[0].YF), "10.400");
    EXPECT_EQ(Cell(schedule.Rows[0].WD), "0.000");
    // The contact is at x = 0.5, r = √(100 − 90.25) = 3.122. Along the axis the corner adds 0.4 ·
    // (1 − 9.5/10) = 0.020; in depth it adds 0.4 · (1 − 3.122/10) = 0.275 to 6.878.
    EXPECT_EQ(Cell(schedule.Rows[1].XF), "0.520");
    EXPECT_EQ(Cell(schedule.Rows[1].YF), "7.153");
    // The diameter follows the depth of the cut, 2 · (10 − 7.153), not the contact, which would
    // give 6.245. At the pole the same sum would be −0.8, yet the cell stays at 0.
    EXPECT_EQ(Cell(schedule.Rows[1].WD), "5.695");
    EXPECT_EQ(Cell(schedule.Rows[20].XF), "10.400");
    EXPECT_EQ(Cell(schedule.Rows[20].YF), "0.000");
    EXPECT_EQ(Cell(schedule.Rows[20].WD), "20.000");
    // The cut still touches the ball where the sharp tool's does.
    EXPECT_EQ(schedule.Rows[1].Touches.X, 0.5);
}

// Here the normal leans equally on both axes, so both readings must grow by the same 0.4 · (1 −
// 1/√2) = 0.117, from 2.929 to 3.046. A mix-up of the two directions would show in the uneven
// rows, not here.
TEST(CornerRadius, atFortyFiveDegrees) {
    const double radius = 10;
    const double x = radius - radius / std::sqrt(2.0);
    const Contact contact{x, std::sqrt(radius * radius - (radius - x) * (radius - x))};
    const ToolPosition sharp = PlaceTool(contact, {10, radius, 0});
    const ToolPosition rounded = PlaceTool(contact, {10, radius, 0.4});
    EXPECT_EQ(Cell(sharp.XF), "2.929");
    EXPECT_EQ(Cell(sharp.YF), "2.929");
    EXPECT_EQ(Cell(rounded.XF), "3.046");
    EXPECT_EQ(Cell(rounded.YF), "3.046");
}

TEST(CornerRadius, zeroOrNegativeLeavesEveryRowAsTheSharpTools) {
    // Bars as wide as the ball, wider and narrower.
    for (const double bar : {20.0, 25.0, 18.0}) {
        const CutSchedule sharp = ComputeSchedule(Job(bar, 20, 0.05));
        // Minus zero equals zero in a comparison but differs in its sign bit, which could pass
        // into a result unnoticed by anything but a comparison of bytes.
        for (const double corner : {0.0, -0.0, -0.4}) {
            CutJob job = Job(bar, 20, 0.05);
            job.CornerRadius = corner;
            const CutSchedule schedule = ComputeSchedule(job);
            // The loop below indexes both tables with the same i, so unequal lengths must stop the
            // test here.
            ASSERT_EQ(schedule.Rows.size(), sharp.Rows.size());
            for (std::size_t i = 0; i < sharp.Rows.size(); ++i) {
                // Bit for bit: the same doubles, not only the same cells.
                EXPECT_EQ(std::memcmp(&schedule.Rows[i].XF, &sharp.Rows[i].XF, sizeof(double)), 0);
                EXPECT_EQ(std::memcmp(&schedule.Rows[i].YF, &sharp.Rows[i].YF, sizeof(double)), 0);
                EXPECT_EQ(std::memcmp(&schedule.Rows[i].WD, &sharp.Rows[i].WD, sizeof(double)), 0);
            }
        }
    }
}

// With radius 0 the normal has no direction, and dividing by the radius would give no number. The
// one row must read as a pole cut does: 10 deep plus the corner's 0.4.
TEST(CornerRadius, onABallOfNoSize) {
    CutJob job = Job(20, 0, 1);
    job.CornerRadius = 0.4;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.Rows.size(), 1u);
    EXPECT_EQ(schedule.Rows[0].XF, 0);
    EXPECT_EQ(Cell(schedule.Rows[0].YF), "10.400");
    EXPECT_EQ(schedule.Rows[0].WD, 0);
}

TEST(CrossDialOnTheDiameter, countsTwiceTheDepth) {
    CutJob job = Job(20, 20, 0.05);
    job.CrossDialReadsDiameter = true;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_GE(schedule.Rows.size(), 2u);
    // The depth of 10 counts as 20 on this dial; at 2.5 a turn that is 8 turns and no divisions.
    EXPECT_EQ(schedule.Rows[0].YT, 8);
    EXPECT_EQ(Cell(schedule.Rows[0].YD, 1), "0.0");
    // Depth 9.00125 counts as 18.0025: 7 turns make 17.5, and the remaining 0.5025 is 20.1
    // divisions of 0.025.
    EXPECT_EQ(schedule.Rows[1].YT, 7);
    EXPECT_EQ(Cell(schedule.Rows[1].YD, 1), "20.1");
    // The depth itself is the same.
    EXPECT_EQ(schedule.Rows[1].YF, ComputeSchedule(Job(20, 20, 0.05)).Rows[1].YF);
}

struct PlacesCase {
    int places;
    const char* header;
    const char* firstRow;
};

class LengthDecimals : public testing::TestWithParam<PlacesCase> {};

// Only the five length columns change, each six characters wider than its decimals; the dial
// columns keep nine characters and one decimal in every case.
TEST_P(LengthDecimals, setTheLengthCellsAndTheirWidth) {
    CutJob job = Job(20, 20, 0.05);
    job.LengthPlaces = GetParam().places;
    const std::vector<std::string> lines =
        Lines(CutReportText(ComputeSchedule(job), ShownColumns(), '.'));
    ASSERT_GT(lines.size(), 25u);
    EXPECT_EQ(lines[23], GetParam().header);
    EXPECT_EQ(lines[25], GetParam().firstRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LengthDecimals,
    testing::Values(
        PlacesCase{1, "  N     XF     DX     YF     DY     WD       XT       XD       YT       YD",
                   "  1    0.1    0.1    9.0   -1.0    2.0        0      2.0        3     60.1"},
        PlacesCase{3,
                   "  N       XF       DX       YF       DY       WD       XT       XD       YT"
                   "       YD",
                   "  1    0.050    0.050    9.001   -0.999    1.997        0      2.0        3"
                   "     60.1"},
        PlacesCase{4,
                   "  N        XF        DX        YF        DY        WD       XT       XD"
                   "       YT       YD",
                   "  1    0.0500    0.0500    9.0013   -0.9987    1.9975        0      2.0"
                   "        3     60.1"},
        PlacesCase{6,
                   "  N          XF          DX          YF          DY          WD       XT"
                   "       XD       YT       YD",
                   "  1    0.050000    0.050000    9.001251   -0.998749    1.997498        0"
                   "      2.0        3     60.1"}),
    [](const auto& info) { return std::to_string(info.param.places) + "places"; });

// The job is the usual one a thousand times larger, dials included, so the turns and divisions
// stay as they are in millimetres.
TEST(Cells, neverRunIntoTheCellBefore) {
    // A table in micrometres: the values fill their nine characters.
    CutJob job = Job(20000, 20000, 50);
    job.LongDistPerDiv = 25;
    job.CrossDistPerDiv = 25;
    const std::vector<std::string> lines =
        Lines(CutReportText(ComputeSchedule(job), ShownColumns(), '.'));
    // 24 lines up to and including the header, then cuts 0 to 200.
    ASSERT_EQ(lines.size(), 24u + 201u);
    // 10000.000 takes all nine characters of its column, so a blank is put before it and this row
    // grows one character longer than the others.
    EXPECT_EQ(lines[24], "  0    0.000    0.000 10000.000    0.000    0.000        0      0.0"
                         "        4      0.0");
    for (std::size_t i = 24; i < lines.size(); ++i) {
        // The cut number and nine columns; two cells run together would leave nine fields.
        EXPECT_EQ(Fields(lines[i]).size(), 10u) << lines[i];
    }
    // Cells narrower than their width are written as always.
    EXPECT_EQ(lines[25], "  1   50.000   50.000 9001.251 -998.749 1997.498        0      2.0"
                         "        3     60.1");
}

} // namespace
} // namespace globturn
