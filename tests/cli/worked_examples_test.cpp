// Worked examples of the tool as it stands in the holder, each worked out by hand from the
// geometry: a contact (x, r) on the ball, the corner's centre ρ further out along the ball's
// normal, the tool's flat bottom ρ below the centre. Each printed number must match within one
// unit of its last place.
#include "table_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using globturn::RunTable;

// The rows of a report printed with the columns XF, YF, WD and LH, by cut number.
struct Row {
    double XF = 0, YF = 0, WD = 0, LH = 0;
};

struct Table {
    std::map<int, Row> rows;
    std::vector<std::string> after; // the lines below the rows
};

Table ReadTable(const std::vector<std::string>& lines) {
    Table table;
    bool inRows = false;
    for (const std::string& line : lines) {
        if (line == "  N       XF       YF       WD       LH") {
            inRows = true;
            continue;
        }
        const bool stretchLine = line.starts_with("Second half: ") || line.starts_with("Valley ") ||
                                 line.starts_with("Flank ") || line.starts_with("Part off: ");
        if (!inRows || (stretchLine && table.after.empty())) {
            continue;
        }
        std::istringstream in(line);
        int n = 0;
        Row row;
        if (table.after.empty() && in >> n >> row.XF >> row.YF >> row.WD >> row.LH) {
            table.rows[n] = row;
        } else if (!line.empty()) {
            table.after.push_back(line);
        }
    }
    return table;
}

struct Expected {
    int cut;
    double XF, YF, WD, LH; // NAN: not given by the example
};

struct Example {
    const char* name;
    std::vector<std::string> arguments;
    int rows;
    std::vector<Expected> cuts;
    std::vector<std::string> after;
};

void PrintTo(const Example& example, std::ostream* out) {
    *out << example.name;
}

class WorkedExample : public testing::TestWithParam<Example> {};

TEST_P(WorkedExample, printsTheWorkedNumbers) {
    const Example& example = GetParam();
    std::vector<std::string> arguments = example.arguments;
    arguments.insert(arguments.end(), {"--columns", "XF,YF,WD,LH"});
    const globturn::TableRun run = RunTable(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const Table table = ReadTable(run.Lines());
    EXPECT_EQ(static_cast<int>(table.rows.size()), example.rows);
    const auto near = [](double printed, double worked) {
        return std::isnan(worked) || std::fabs(printed - worked) <= 0.001 + 1e-9;
    };
    for (const Expected& cut : example.cuts) {
        ASSERT_TRUE(table.rows.count(cut.cut)) << "cut " << cut.cut;
        const Row& row = table.rows.at(cut.cut);
        EXPECT_TRUE(near(row.XF, cut.XF)) << "cut " << cut.cut << " XF " << row.XF;
        EXPECT_TRUE(near(row.YF, cut.YF)) << "cut " << cut.cut << " YF " << row.YF;
        EXPECT_TRUE(near(row.WD, cut.WD)) << "cut " << cut.cut << " WD " << row.WD;
        EXPECT_TRUE(near(row.LH, cut.LH)) << "cut " << cut.cut << " LH " << row.LH;
    }
    for (const std::string& line : example.after) {
        EXPECT_NE(std::find(table.after.begin(), table.after.end(), line), table.after.end())
            << line;
    }
}

constexpr double Any = NAN;

INSTANTIATE_TEST_SUITE_P(
    RoundedCorner, WorkedExample,
    testing::Values(
        // The neck cut's bottom stands on the neck, its corner tangent to the ball.
        Example{"neckWithCornerOfOne",
                {"--plan", "cuts", "--cuts", "2", "--neck", "8", "--tool-width", "3",
                 "--corner-radius", "1"},
                6,
                {{5, 21.798, 6.000, 8.000, Any}},
                {"The neck meets the ball in a radius of 1, the tool's corner."}},
        Example{"thinNeckWithLargeCorner",
                {"--plan", "cuts", "--cuts", "2", "--neck", "2", "--tool-width", "3",
                 "--corner-radius", "1.5"},
                7, // a plunge between the last two: they stand further apart than the tool
                {{6, 22.725, 9.000, 2.000, Any}},
                {"The neck meets the ball in a radius of 1.5, the tool's corner."}},
        // Placed by the leftover the rounded corner leaves.
        Example{"leftoverPlan",
                {"--plan", "leftover", "--leftover", "0.3", "--corner-radius", "1"},
                10,
                {{1, 0.521, 7.654, 4.691, 0.300},
                 {8, 8.550, 0.276, 19.447, 0.300},
                 {9, 11.000, 0.000, 20.000, 0.154}},
                {"Largest leftover = 0.300 at cut 1"}},
        Example{"cutsPlan",
                {"--plan", "cuts", "--cuts", "8", "--corner-radius", "1"},
                9,
                {{1, 0.578, 7.480, 5.040, 0.336},
                 {4, 3.222, 3.222, 13.556, 0.336},
                 {7, 7.480, 0.578, Any, 0.336},
                 {8, 11.000, 0.000, 20.000, 0.336}},
                {"Largest leftover = 0.336 at cut 1"}},
        Example{"machinistsJob",
                {"--bar", "25", "--plan", "leftover", "--leftover", "0.05", "--corner-radius",
                 "0.4", "--neck", "8", "--tool-width", "3"},
                64,
                {{35, 10.400, 2.500, 20.000, Any},
                 {36, 12.600, 2.500, 20.000, 0.000},
                 {63, 22.023, 8.500, 8.000, Any}},
                {"Largest leftover = 0.050 at cut 1",
                 "The neck meets the ball in a radius of 0.4, the tool's corner."}},
        // The first half ends with the last contact on the bar.
        Example{"thinBarEndsOnTheBar",
                {"--bar", "16", "--increment", "0.2", "--corner-radius", "2"},
                21,
                {{20, 4.800, 0.400, 15.200, 0.005}},
                {"Largest leftover = 0.103 at cut 1"}},
        // A cut closes the first half where the ball leaves a thinner bar.
        Example{"thinBarClosedBeforeTheNeck",
                {"--bar", "16", "--increment", "3", "--neck", "8", "--tool-width", "2"},
                7,
                {{2, 4.000, 0.000, 16.000, 0.630}, {3, 18.000, 0.000, 16.000, 0.000}},
                {"Largest leftover = 2.288 at cut 1"}},
        // A last cut parts the work off at the neck's far end: the tool's tailstock-side face
        // the neck's length beyond where the neck begins (the contact at r = 4, x = 10 + √84,
        // for a sharp tool; below the corner's centre, 10 + √(10.4² − 4.4²), for a rounded one).
        Example{"partingOffSharp",
                {"--neck", "8", "--tool-width", "3", "--neck-length", "12", "--increment", "2"},
                13,
                {{11, 22.165, 6.000, 8.000, Any}, {12, 34.165, 10.000, 0.000, 0.000}},
                {"The last cut parts the work off at the neck's far end, 12 from where the neck "
                 "meets the ball."}},
        Example{"partingOffRounded",
                {"--bar", "25", "--plan", "leftover", "--leftover", "0.05", "--corner-radius",
                 "0.4", "--neck", "8", "--tool-width", "3", "--neck-length", "12"},
                65,
                // The cut that parts off goes the corner's radius past the axis: no pip.
                {{63, 22.023, 8.500, 8.000, Any}, {64, 34.423, 12.900, 0.000, 0.000}},
                {"The neck meets the ball in a radius of 0.4, the tool's corner.",
                 "The last cut parts the work off at the neck's far end, 12 from where the neck "
                 "meets the ball."}},
        // The band past the last cut of equal steps that stop short of the equator.
        Example{"uncutBandBeforeTheEquator",
                {"--bar", "25", "--increment", "0.7"},
                15,
                {{14, 9.800, 2.502, Any, 0.038}},
                {"Largest leftover = 2.502 after cut 14"}}),
    [](const testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// Readings at whole divisions of 0.025, worked by hand from the ball and the dials: each cut at a
// whole longitudinal reading, its flat at the deepest whole cross reading that stands off the ball.
INSTANTIATE_TEST_SUITE_P(
    WholeDivisions, WorkedExample,
    testing::Values(
        // Cut 1 touches at r = √(10² − 9.95²) = 0.9987, YF 9.0013: shallower, 360 divisions,
        // 9.000; it leaves the end face's corner (0, 1) at √101 − 10. Cut 2 (YF 8.5890) reads
        // 343 divisions, 8.575, and leaves (0.05, 1.425) at 0.0515. Cut 14's step, (0.65, 3.7)
        // after YF 6.4535 and 6.3244 are set back to 6.450 and 6.300, stands 0.0555 out. From
        // 9.275 on the ball stands within a cross division of the bar: no cut there cuts anything.
        Example{"setBackShallower",
                {"--whole-divisions"},
                152,
                {{1, 0.050, 9.000, 2.000, 0.050}, {2, 0.100, 8.575, 2.850, 0.052}},
                {"Largest leftover = 0.055 at cut 14"}},
        // A cross dial whose origin reads 0.5: whole readings lie half a division off the
        // round distances. The neck layer (XF 10 + √84 + 3 = 22.1652, YF 6) goes towards the chuck
        // to 887 divisions and shallower to 239.5; the cut that parts off, from XF 34.1652, to
        // 1367 divisions and deeper, 400.5, past the axis.
        Example{"partingOffGoesDeeper",
                {"--neck", "8", "--tool-width", "3", "--neck-length", "12", "--increment", "2",
                 "--whole-divisions", "--cross-origin", "0.5"},
                11,
                {{9, 22.175, 5.9875, 8.025, Any}, {10, 34.175, 10.0125, 0.000, 0.000}},
                {}},
        // The leftover plan steps as far as a whole reading still leaves 0.05. From the pole: XF
        // 0.050 (r = 1, YF 9.000) leaves (0, 1) at √101 − 10 = 0.0499; 0.075 (r = 1.2224, YF 8.775)
        // would leave 0.0747. From 0.050: 0.075 leaves (0.05, 1.225) at 0.0251; 0.100 (YF 8.575)
        // would leave (0.05, 1.425) at 0.0515. From 0.075: 0.100 leaves (0.075, 1.425) at 0.0268.
        Example{"wholeStepsMeetTheLeftover",
                {"--plan", "leftover", "--leftover", "0.05", "--whole-divisions"},
                155,
                {{1, 0.050, 9.000, 2.000, 0.050},
                 {2, 0.075, 8.775, 2.450, 0.025},
                 {3, 0.100, 8.575, 2.850, 0.027}},
                {"Largest leftover = 0.050 at cut 1"}}),
    [](const testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// The forms beyond the whole ball, worked from their arcs. Edge Radius 3 on a bar of 20: the arc's
// centre (3, 7); the leftover plan steps r² (from the centre's height) by q = 2·3·0.05 + 0.05² =
// 0.3025, cut k at r² = kq, x = 3 − √(9 − kq), YF = 3 − r, WD = 2(7 + r), to the bar at k = 30.
// Ball On A Shaft: the ball about (15, 0) meets the shaft of radius 5 at 15 − √75 = 6.340; cut k
// at r² = 25 + kq, q = 2·10·0.05 + 0.05² = 1.0025, up to the equator at cut 75 (25 + 75q ≥ 100);
// the second half mirrors them about x = 15, XF 3 further for the parting tool's width, and goes
// on below the shaft's radius, r² = 25 − kq, down to the neck at 15 + √84 + 3 = 27.165.
INSTANTIATE_TEST_SUITE_P(
    Forms, WorkedExample,
    testing::Values(
        Example{
            "edgeRadius",
            {"--form", "edge", "--edge-radius", "3", "--plan", "leftover", "--leftover", "0.05"},
            31,
            {{0, 0.000, 3.000, 14.000, 0.000},
             {1, 0.051, 2.450, 15.100, 0.050},
             {2, 0.103, 2.222, 15.556, 0.050},
             {29, 2.523, 0.038, 19.924, 0.050},
             {30, 3.000, 0.000, 20.000, 0.038}},
            {"Largest leftover = 0.050 at cut 1"}},
        Example{"ballOnAShaft",
                {"--form", "shaft", "--bar", "25", "--ball", "20", "--ball-centre", "15", "--shaft",
                 "10", "--plan", "leftover", "--leftover", "0.05", "--neck", "8", "--tool-width",
                 "3"},
                161,
                {{0, 6.340, 7.500, 10.000, 0.000},
                 {1, 6.398, 7.401, 10.199, 0.050},
                 {74, 14.097, 2.541, 19.918, Any},
                 {75, 15.000, 2.500, 20.000, 0.041},
                 {76, 18.000, 2.500, 20.000, 0.000},
                 {77, 18.903, 2.541, 19.918, 0.041},
                 {151, 26.660, 7.500, 10.000, 0.050},
                 {159, 27.112, 8.379, 8.241, 0.050},
                 {160, 27.165, 8.500, 8.000, 0.049}},
                {"Largest leftover = 0.050 at cut 1"}},
        // The shaft's cut with a corner of 0.4: its flat on the shaft, the corner's centre at
        // radius 5.4, 10.4 from the ball's centre, so √79 before it: XF 15 − √79 + 0.4.
        Example{"ballOnAShaftWithCorner",
                {"--form",          "shaft", "--bar",   "25", "--ball",       "20",
                 "--ball-centre",   "15",    "--shaft", "10", "--plan",       "leftover",
                 "--leftover",      "0.05",  "--neck",  "8",  "--tool-width", "3",
                 "--corner-radius", "0.4"},
                53,
                {{0, 6.512, 7.500, 10.000, 0.000}, {52, 27.023, 8.500, 8.000, Any}},
                {"Largest leftover = 0.050 at cut 1",
                 "The shaft meets the ball in a radius of 0.4, the tool's corner.",
                 "The neck meets the ball in a radius of 0.4, the tool's corner."}},
        // The taper from Ø10 to Ø20 over 20: tan α = 0.25, so a step dx leaves dx·sin α, and each
        // of 0.05 is 0.05 / sin α = 0.206 long; 97 of them reach 19.997, the 98th the top.
        Example{"taperByLeftover",
                {"--form", "taper", "--end-diameter", "10", "--far-diameter", "20",
                 "--taper-length", "20", "--plan", "leftover", "--leftover", "0.05"},
                99,
                {{0, 0.000, 5.000, 10.000, 0.000},
                 {1, 0.206, 4.948, 10.103, 0.050},
                 {97, 19.997, 0.001, 19.999, Any},
                 {98, 20.000, 0.000, 20.000, 0.001}},
                {"Largest leftover = 0.050 at cut 1"}},
        // Steps of 0.5 leave 0.5 · sin α = 0.121.
        Example{"taperByIncrement",
                {"--form", "taper", "--end-diameter", "10", "--far-diameter", "20",
                 "--taper-length", "20", "--increment", "0.5"},
                41,
                {{1, 0.500, 4.875, 10.250, 0.121}, {40, 20.000, 0.000, 20.000, 0.121}},
                {"Largest leftover = 0.121 at cut 1"}},
        // The cove of radius 5 down to Ø14 at 15: its centre (15, 12) 2 above the bar. Layer k at
        // (distance below the centre)² = 4 + k · 0.4975 (10E − E²) while the tool of 1 fits between
        // the flanks, 41 of them; then the deepest, its corners on the circle 0.5 either side of
        // the centre, at 12 − √24.75 = 7.025: the tool leaves 0.025 at the bottom.
        Example{"cove",
                {"--form", "cove", "--cove-radius", "5", "--cove-centre", "15", "--cove-bottom",
                 "14", "--tool-width", "1", "--plan", "leftover", "--leftover", "0.05"},
                42,
                {{0, 11.472, 0.121, 19.759, 0.050}, {41, 15.500, 2.975, 14.050, 0.035}},
                {"Largest leftover = 0.050 at cut 0",
                 "Valley 1: the parting tool cannot reach further; it leaves 0.025 at 15.000."}}),
    [](const testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// The cove's traverses: layer 1 from its end-side corner at 10.472 to its chuck-side one at
// 19.528, the deepest a plunge at 15.5; and the outline typed as the taper's points is the taper.
TEST(WorkedExample, theCovesTraversesStopOnItsChuckSideFlank) {
    const globturn::TableRun run = RunTable(
        {"--form", "cove", "--cove-radius", "5", "--cove-centre", "15", "--cove-bottom", "14",
         "--tool-width", "1", "--plan", "leftover", "--leftover", "0.05", "--columns", "XF,XS"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> rows;
    for (const std::string& line : run.Lines()) {
        if (line.starts_with("  0 ") || line.starts_with(" 41 ")) {
            rows.push_back(line);
        }
    }
    // XS with its turns and divisions: 19.528 is 781.1 divisions of 0.025.
    EXPECT_EQ(rows, (std::vector<std::string>{"  0   11.472   19.528        7     81.1",
                                              " 41   15.500   15.500        6     20.0"}));
}

TEST(WorkedExample, theTapersPointsTypedAreTheTaper) {
    const std::vector<std::string> common = {"--plan", "leftover",  "--leftover",
                                             "0.05",   "--columns", "XF,YF,WD,LH,XS"};
    std::vector<std::string> taper = {"--form",         "taper", "--end-diameter", "10",
                                      "--far-diameter", "20",    "--taper-length", "20"};
    std::vector<std::string> typed = {"--form", "outline", "--outline", "0 10; 20 20"};
    taper.insert(taper.end(), common.begin(), common.end());
    typed.insert(typed.end(), common.begin(), common.end());
    const auto rowsOf = [](const globturn::TableRun& run) {
        std::vector<std::string> lines = run.Lines();
        const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("  N ");
        });
        return std::vector<std::string>(header, lines.end());
    };
    const globturn::TableRun byForm = RunTable(taper);
    const globturn::TableRun byPoints = RunTable(typed);
    ASSERT_EQ(byForm.status, 0);
    EXPECT_EQ(rowsOf(byForm), rowsOf(byPoints));
}

// Inputs that make no form: the table is a line that names the input, and the status says the
// table was not made.
TEST(WorkedExample, anInputThatMakesNoFormIsNamed) {
    const globturn::TableRun run =
        RunTable({"--form", "shaft", "--ball-centre", "5", "--shaft", "10"});
    EXPECT_EQ(run.status, 1);
    const std::string line = "No table: the Ball Centre must be at least 8.661 from the end of "
                             "the bar, for the shaft to meet the ball.";
    EXPECT_EQ(run.Lines(), std::vector<std::string>{line});
    EXPECT_EQ(run.err, line + "\n");
}

// With a sharp tool every rounded-corner rule leaves the table as it was.
TEST(WorkedExample, aSharpToolsNeckStandsOnTheBall) {
    const globturn::TableRun run = RunTable({"--plan", "cuts", "--cuts", "2", "--neck", "8",
                                             "--tool-width", "3", "--columns", "XF,YF,WD,LH"});
    ASSERT_EQ(run.status, 0);
    const Table table = ReadTable(run.Lines());
    // The contact at r = 4: x = 10 + √84.
    EXPECT_NEAR(table.rows.at(5).XF, 10 + std::sqrt(84.0) + 3, 0.001);
    EXPECT_EQ(table.after.size(), 1u); // the largest leftover's line alone: no fillet
}

} // namespace
