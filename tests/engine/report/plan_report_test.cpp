// The report of the plans and of the LH column, to the character: the plan's header line, the
// LH column and legend, and the largest-leftover line after the rows.
#include "cut_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace globturn {
namespace {

// Keeps its own copy of each line, because the string_view it is handed need not outlive the call.
// The tests then index the collected lines, so one extra or missing heading line shifts every
// position they check.
class ListSink : public CutReportSink {
public:
    std::vector<std::string> lines;
    void AppendLine(std::string_view line) override { lines.emplace_back(line); }
};

// The separator given here only shapes the written numbers. A CutInputs carries its own separator,
// so a test of decimal commas must pass it in both places, as the header cases do.
std::vector<std::string> Lines(const CutInputs& inputs, const ShownColumns& columns = {},
                               char separator = '.') {
    ListSink sink;
    BuildCutTable(inputs, columns, separator, sink);
    return sink.lines;
}

// The default columns plus LH, which adds one legend line: the heading up to and including the
// column header grows from 24 lines to 25.
ShownColumns AllColumns() {
    ShownColumns columns;
    columns.Show("LH");
    return columns;
}

// Only the plan's name is set; its number and the other fields keep their defaults.
CutInputs Plan(const char* plan) {
    CutInputs inputs;
    inputs.Set("PlannerCutPlan", plan);
    return inputs;
}

struct HeaderCase {
    const char* plan;
    char separator;
    const char* line;
};

class PlanHeaderLine : public testing::TestWithParam<HeaderCase> {};

// The plan's line replaces the increment at index 3 without adding or removing any, so its
// neighbours and the legend's start at index 11 must stay put for every plan. The size check
// guarantees the heading and at least one row.
TEST_P(PlanHeaderLine, takesTheIncrementsPlace) {
    CutInputs inputs(GetParam().separator);
    inputs.Set("PlannerCutPlan", GetParam().plan);
    const auto lines = Lines(inputs, {}, GetParam().separator);
    ASSERT_GT(lines.size(), 24u);
    EXPECT_EQ(lines[3], GetParam().line);
    EXPECT_EQ(lines[2], "Ball diameter = 20");
    EXPECT_EQ(lines[4], "Longitudinal Origin = 0");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "N = cut number");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanHeaderLine,
                         testing::Values(HeaderCase{"increment", '.',
                                                    "Longitudinal Increment = 0.05"},
                                         HeaderCase{"leftover", '.', "Largest Leftover = 0.05"},
                                         HeaderCase{"leftover", ',', "Largest Leftover = 0,05"},
                                         HeaderCase{"cuts", '.', "Number of Cuts = 20"}));

// The header shows the number that was read, not the text typed: "0x10" is hexadecimal and appears
// as 16, and the unit after the leftover is dropped. A leftover of 1E-6 needs more cuts than the
// table holds, yet the heading is still written.
TEST(PlanHeaderLine, showsTheValueRead) {
    CutInputs inputs = Plan("cuts");
    inputs.Set("PlannerCuts", "0x10");
    EXPECT_EQ(Lines(inputs)[3], "Number of Cuts = 16");
    inputs = Plan("leftover");
    inputs.Set("PlannerLeftover", "0.000001 mm");
    EXPECT_EQ(Lines(inputs)[3], "Largest Leftover = 1E-6");
}

TEST(LeftoverColumn, sitsBetweenWDAndXT) {
    const auto lines = Lines(CutInputs{}, AllColumns());
    ASSERT_EQ(lines.size(), 25u + 200u + 2u);
    EXPECT_EQ(lines[16], "WD = work diameter resulting from depth of cut YF");
    EXPECT_EQ(lines[17], "LH = largest leftover above the ball since the last cut");
    EXPECT_EQ(lines[18], "XT = Number of complete longitudinal turns from Longitudinal Origin");
    EXPECT_EQ(lines[24], "  N       XF       DX       YF       DY       WD       LH       XT"
                         "       XD       YT       YD");
    // Cut n stands at index 25 + n. For cut 1 the radius at x = 0.05 is √0.9975 = 0.99875, so YF
    // is 10 − 0.99875 = 9.00125. That is 3 turns of 100 × 0.025 = 2.5 and 1.50125 more, or 60.05
    // divisions, written 60.1.
    EXPECT_EQ(lines[25], "  0    0.000    0.000   10.000    0.000    0.000    0.000        0"
                         "      0.0        4      0.0");
    EXPECT_EQ(lines[26], "  1    0.050    0.050    9.001   -0.999    1.997    0.050        0"
                         "      2.0        3     60.1");
    EXPECT_EQ(lines[224], "199    9.950    0.050    0.000    0.000   20.000    0.000        3"
                          "     98.0        0      0.0");
    EXPECT_EQ(lines[225], "");
    EXPECT_EQ(lines[226], "Largest leftover = 0.050 at cut 1");
}

TEST(LeftoverColumn, aloneWithTheCutNumber) {
    ShownColumns columns = ShownColumns::None();
    columns.Show("LH");
    const auto lines = Lines(Plan("cuts"), columns);
    // 16 heading lines, with LH's legend as the only one after N's; 21 rows, since 20 cuts follow
    // the start's cut 0; then a blank and the closing line.
    ASSERT_EQ(lines.size(), 16u + 21u + 2u);
    EXPECT_EQ(lines[12], "LH = largest leftover above the ball since the last cut");
    EXPECT_EQ(lines[15], "  N       LH");
    EXPECT_EQ(lines[16], "  0    0.000");
    EXPECT_EQ(lines[17], "  1    0.247");
    EXPECT_EQ(lines.back(), "Largest leftover = 0.247 at cut 1");
}

TEST(LeftoverColumn, hiddenByDefaultAndWithoutItsLine) {
    EXPECT_FALSE(ShownColumns().IsShown("LH"));
    const auto lines = Lines(Plan("leftover"));
    ASSERT_EQ(lines.size(), 24u + 101u);
    EXPECT_EQ(lines.back(), "100   10.000    0.867    0.000   -0.038   20.000        4      0.0"
                            "        0      0.0");
}

// The line names the largest value as written and the first cut that writes it, not the cut of
// the largest unrounded value.
TEST(LargestLeftoverLine, namesTheFirstCutOfTheLargestWrittenValue) {
    // The schedule is filled by hand so that rounding decides. To three places the values read
    // 0.000, 0.049, 0.050, 0.050, 0.050 and 0.020: cut 2 is the first to write 0.050, although cut
    // 3 holds the larger 0.0503.
    CutSchedule schedule;
    schedule.End = ScheduleEnd::Complete;
    schedule.Job = ReadCutJob(CutInputs{}, '.');
    for (const double leftover : {0.0, 0.0494, 0.04951, 0.0503, 0.0499, 0.02}) {
        CutRow row;
        row.N = static_cast<std::int32_t>(schedule.Rows.size());
        row.LH = leftover;
        schedule.Rows.push_back(row);
    }
    ShownColumns columns = ShownColumns::None();
    columns.Show("LH");
    ListSink sink;
    WriteCutReport(schedule, columns, ',', sink);
    EXPECT_EQ(sink.lines.back(), "Largest leftover = 0,050 at cut 2");
    EXPECT_EQ(sink.lines[sink.lines.size() - 2], "");
}

struct NoLineCase {
    const char* name;
    const char* field;
    const char* text;
    std::size_t lines;
};

class NoLargestLeftoverLine : public testing::TestWithParam<NoLineCase> {};

// Only a complete table of two cuts or more has one.
TEST_P(NoLargestLeftoverLine, afterATableThatIsShortOrEndedByAnError) {
    CutInputs inputs;
    inputs.Set(GetParam().field, GetParam().text);
    const auto lines = Lines(inputs, AllColumns());
    EXPECT_EQ(lines.size(), GetParam().lines);
    // The search is for a capital L: the LH legend says "largest leftover" in small letters and
    // stays in the heading, and the increment plan has no "Largest Leftover" header line.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Largest"), std::string::npos) << line;
    }
}

// With LH shown the heading takes 25 lines. A ball of no size gives the pole's row alone; a
// negative feed fails after cut 0; zero cross distance fails before any row but keeps the heading;
// a zero increment gives no report at all.
INSTANTIATE_TEST_SUITE_P(Cases, NoLargestLeftoverLine,
                         testing::Values(NoLineCase{"oneCut", "BallDiameter", "0", 25u + 1u},
                                         NoLineCase{"squareRootError", "LongitudinalFeed", "-0.05",
                                                    25u + 1u},
                                         NoLineCase{"fault", "CrossDistPerDiv", "0", 25u},
                                         NoLineCase{"noTable", "LongitudinalFeed", "0", 0u}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace globturn
