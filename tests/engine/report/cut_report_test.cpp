// The report text: header block, legend, column header and the row lines, to the character.
#include "cut_report.h"
#include "number_text.h"
#include "report_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace globturn {
namespace {

// Records the report's lines.
class ListSink : public CutReportSink {
public:
    // Owned copies: the writer hands over a string_view, whose characters need last no longer than
    // the call, while the tests read the lines after the table is built.
    std::vector<std::string> lines;
    void AppendLine(std::string_view line) override { lines.emplace_back(line); }
};

struct Report {
    ListSink sink;
    std::vector<std::string> mathErrors;
    std::string error;
    ScheduleEnd end = ScheduleEnd::NoTable;
};

// The sink must exist before BuildCutTable runs, since the lines go to it during that call. The
// schedule's one Message is then sorted by how the schedule ended: the square root error into
// mathErrors, a fault into error. Any other end leaves both empty, which the tests for no table
// and no form rely on.
Report Build(const CutInputs& inputs, const ShownColumns& columns = {}, char separator = '.') {
    Report report;
    const CutSchedule schedule = BuildCutTable(inputs, columns, separator, report.sink);
    report.end = schedule.End;
    if (schedule.End == ScheduleEnd::SquareRootDomain) {
        report.mathErrors.push_back(schedule.Message);
    } else if (schedule.End == ScheduleEnd::Fault) {
        report.error = schedule.Message;
    }
    return report;
}

// Starts from None because default columns are already shown. The order of the names has no effect
// on the report: XT given before YF still prints YF first.
ShownColumns Only(std::initializer_list<std::string_view> names) {
    ShownColumns columns = ShownColumns::None();
    for (const std::string_view name : names) {
        columns.Show(name);
    }
    return columns;
}

// 24 lines: the title, nine parameters, a blank, ten legend lines, two blanks and the column
// header. Tests that use the default columns therefore find row n at lines[24 + n]. The column
// header is three characters for N and nine for each further heading, the same widths as the rows
// below it.
const std::vector<std::string> FirstRunHeader{
    "Incremental Sphere Turning Data",
    "Bar diameter = 20",
    "Ball diameter = 20",
    "Longitudinal Increment = 0.05",
    "Longitudinal Origin = 0",
    "Longitudinal Divisions per Turn = 100",
    "Longitudinal Distance per Division = 0.025",
    "Cross Feed Origin = 0",
    "Cross Feed Divisions per Turn = 100",
    "Cross Feed Distance per Division = 0.025",
    "",
    "N = cut number",
    "XF = axial (along lathe bed) position of tool",
    "DX = increment in x from last cut",
    "YF = depth of cut",
    "DY = increment in y from last cut",
    "WD = work diameter resulting from depth of cut YF",
    "XT = Number of complete longitudinal turns from Longitudinal Origin",
    "XD = Number of longitudinal divisions",
    "YT = Number of complete cross feed turns from Cross Feed Origin",
    "YD = Number of cross feed divisions",
    "",
    "",
    "  N       XF       DX       YF       DY       WD       XT       XD       YT       YD",
};

TEST(BuildCutTable, firstRunJob_writesHeaderBlockAndTwoHundredRows) {
    const Report report = Build(CutInputs{});
    const auto& lines = report.sink.lines;
    // 200 rows because the increment of 0.05 goes 200 times into the ball's radius of 10; they are
    // numbered 0 to 199, and the last stands at 199 × 0.05 = 9.95.
    ASSERT_EQ(lines.size(), 24u + 200u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 24), FirstRunHeader);
    EXPECT_EQ(
        lines[24],
        "  0    0.000    0.000   10.000    0.000    0.000        0      0.0        4      0.0");
    // Worked: 0.05 from the end the ball's radius is √(10² − 9.95²) = 0.99875, so YF = 10 −
    // 0.99875 = 9.001 and WD = 1.997. Along the bed 0.05 / 0.025 is 2 divisions; across, 9.00125 /
    // 0.025 = 360.05 divisions, or 3 turns and 60.05, written 60.1.
    EXPECT_EQ(
        lines[25],
        "  1    0.050    0.050    9.001   -0.999    1.997        0      2.0        3     60.1");
    // At 9.95 the depth left is 10 − √(10² − 0.05²) = 0.000125, which three decimals write as
    // 0.000. The position is 398 divisions, 3 turns and 98.
    EXPECT_EQ(
        lines.back(),
        "199    9.950    0.050    0.000    0.000   20.000        3     98.0        0      0.0");
    EXPECT_EQ(report.end, ScheduleEnd::Complete);
    EXPECT_TRUE(report.error.empty());
    EXPECT_TRUE(report.mathErrors.empty());
}

TEST(BuildCutTable, negativeFeedsCountDownFromTheirOrigins) {
    CutInputs inputs;
    inputs.SetFlag("LongPositiveFeed", false);
    inputs.SetFlag("CrossPositiveFeed", false);
    inputs.Set("LongOrigin", "50");
    inputs.Set("CrossOrigin", "25");
    // Binding the reference to a member of the returned Report keeps the whole temporary alive
    // until the end of the test, so no copy is needed. The same form is used in the tests below.
    const auto& lines = Build(inputs).sink.lines;
    ASSERT_GT(lines.size(), 28u);
    EXPECT_EQ(
        lines[24],
        "  0    0.000    0.000   10.000    0.000    0.000        0     50.0        4     25.0");
    // The dial runs backwards from its origin: 50 − 2 = 48 along the bed. Across, 360.05 divisions
    // are 3 turns and 60.05; 25 − 60.05 = −35.05 falls below zero, so a turn of 100 is added to
    // give 64.95, written 64.9 because the unrounded value lies just under the half.
    EXPECT_EQ(
        lines[25],
        "  1    0.050    0.050    9.001   -0.999    1.997        0     48.0        3     64.9");
    // Row 4 stays above zero and needs no added turn: at 0.2 the depth is 8.010, 320.4 divisions,
    // 3 turns and 20.4, and 25 − 20.4 = 4.6.
    EXPECT_EQ(lines[28].substr(lines[28].size() - 9), "      4.6");
}

TEST(BuildCutTable, positiveFeedWrapBoundaries) {
    CutInputs inputs;
    inputs.Set("LongitudinalFeed", "1");
    inputs.Set("LongOrigin", "20");
    inputs.Set("CrossOrigin", "40");
    const auto& lines = Build(inputs).sink.lines;
    ASSERT_GT(lines.size(), 26u);
    // Both dials land exactly on 100. Along the bed 2 / 0.025 = 80 divisions plus the origin of
    // 20, written as 0 turns and 100.0. Across, 4 / 0.025 = 160, one turn and 60, plus the origin
    // of 40, written as 1 turn and 0.0. A change to either comparison shows up here.
    EXPECT_EQ(
        lines[26],
        "  2    2.000    1.000    4.000   -1.641   12.000        0    100.0        1      0.0");
}

TEST(BuildCutTable, noColumns_leaveTheCutNumberAlone) {
    const auto& lines = Build(CutInputs{}, ShownColumns::None()).sink.lines;
    // Nine legend lines fewer than the full header's 24. The cut number's own legend line, both
    // blanks and the column header stay even with no column chosen.
    ASSERT_EQ(lines.size(), 15u + 200u);
    EXPECT_EQ(lines[11], "N = cut number");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "  N");
    EXPECT_EQ(lines[15], "  0");
    EXPECT_EQ(lines.back(), "199");
}

TEST(BuildCutTable, someColumns_keepTheirOrder) {
    // Naming XT also brings XD, so two names give three legend lines: 15 + 3 = 18.
    const auto& lines = Build(CutInputs{}, Only({"XT", "YF"})).sink.lines;
    ASSERT_EQ(lines.size(), 18u + 200u);
    EXPECT_EQ(lines[12], "YF = depth of cut");
    EXPECT_EQ(lines[13], "XT = Number of complete longitudinal turns from Longitudinal Origin");
    EXPECT_EQ(lines[14], "XD = Number of longitudinal divisions");
    EXPECT_EQ(lines[17], "  N       YF       XT       XD");
    EXPECT_EQ(lines[19], "  1    9.001        0      2.0");
}

TEST(BuildCutTable, cutNumbersFromAThousandShiftTheCells) {
    CutInputs inputs;
    inputs.Set("LongitudinalFeed", "0.01");
    inputs.Set("BarDiameter", "25");
    const auto& lines = Build(inputs).sink.lines;
    // 10 / 0.01 = 1000, so the rows run from 0 to 1000 and the last number needs a fourth
    // character. The cut number's three characters are a minimum: a longer number is written whole
    // and pushes the cells one place right, 13 characters up to the end of XF in place of 12.
    ASSERT_EQ(lines.size(), 24u + 1001u);
    EXPECT_EQ(lines[24 + 999].substr(0, 12), "999    9.990");
    EXPECT_EQ(lines[24 + 1000].substr(0, 13), "1000   10.000");
}

TEST(BuildCutTable, zeroOrEmptyIncrement_leavesTheReportEmpty) {
    // Texts that all come to a zero increment, with which the position would never advance. The
    // run ends before the header, so not one line reaches the sink, and it is not counted as an
    // error.
    for (const char* increment : {"0", "", "abc", "-0"}) {
        CutInputs inputs;
        inputs.Set("LongitudinalFeed", increment);
        const Report report = Build(inputs);
        EXPECT_TRUE(report.sink.lines.empty()) << increment;
        EXPECT_EQ(report.end, ScheduleEnd::NoTable);
        EXPECT_TRUE(report.error.empty());
    }
}

TEST(BuildCutTable, negativeIncrement_givesOneRowAndTheSquareRootError) {
    CutInputs inputs;
    inputs.Set("LongitudinalFeed", "-0.05");
    const Report report = Build(inputs);
    // The header's 24 lines and row 0. The next position is −0.05, where 10² − 10.05² is negative
    // and has no square root, so the table stops after the row already written.
    ASSERT_EQ(report.sink.lines.size(), 25u);
    EXPECT_EQ(report.sink.lines[3], "Longitudinal Increment = -0.05");
    EXPECT_EQ(report.mathErrors, std::vector<std::string>{"sqrt: DOMAIN error"});
    EXPECT_TRUE(report.error.empty());
}

TEST(BuildCutTable, fault_keepsTheHeaderBlockAndLeavesTheCaret) {
    CutInputs inputs;
    // With no distance per division, row 0 at position 0 already needs 0 / 0, an invalid
    // operation. The header is written by then, so its 24 lines stay and no row follows.
    inputs.Set("LongDistPerDiv", "0");
    const Report report = Build(inputs);
    EXPECT_EQ(report.error, "Invalid floating point operation");
    EXPECT_EQ(report.sink.lines.size(), 24u);
    EXPECT_EQ(report.end, ScheduleEnd::Fault);
}

TEST(BuildCutTable, parameterLinesShowTheValuesRead) {
    CutInputs inputs;
    inputs.Set("BarDiameter", "");
    inputs.Set("LongDivPerTurn", "abc");
    inputs.Set("LongDistPerDiv", "0.000001");
    inputs.Set("CrossOrigin", "3 mm");
    const auto& lines = Build(inputs).sink.lines;
    ASSERT_GE(lines.size(), 10u);
    // The header shows the number that was read and not the text typed. An empty diameter is 0,
    // divisions per turn that are no number fall back to 100, a very small distance takes the
    // exponent form, and of "3 mm" the leading number counts.
    EXPECT_EQ(lines[1], "Bar diameter = 0");
    EXPECT_EQ(lines[5], "Longitudinal Divisions per Turn = 100");
    EXPECT_EQ(lines[6], "Longitudinal Distance per Division = 1E-6");
    EXPECT_EQ(lines[7], "Cross Feed Origin = 3");
}

// Each form names itself and its own inputs in the header, after the ball's diameter, and only
// for itself: the ball's header is the first run's; the edge has no ball to name.
struct FormHeaderCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::pair<const char*, const char*>> texts;
    std::vector<std::string> lines; // lines 1 to 5 of the header
};

class FormHeaders : public testing::TestWithParam<FormHeaderCase> {};

TEST_P(FormHeaders, nameTheFormAndItsInputsAlone) {
    CutInputs inputs;
    for (const auto& [field, text] : GetParam().texts) {
        inputs.Set(field, text);
    }
    const auto& lines = Build(inputs).sink.lines;
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 6), GetParam().lines);
}

// The cases also fill in fields their form doesn't use: BallCentre and EdgeRadius for the ball,
// NeckDiameter for the edge. Five consecutive lines are compared, so a stray line among them would
// shift the rest and fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormHeaders,
    testing::Values(
        FormHeaderCase{"ball",
                       {{"Form", "ball"}, {"BallCentre", "30"}, {"EdgeRadius", "4"}},
                       {"Bar diameter = 20", "Ball diameter = 20", "Longitudinal Increment = 0.05",
                        "Longitudinal Origin = 0", "Longitudinal Divisions per Turn = 100"}},
        FormHeaderCase{"shaft",
                       {{"Form", "shaft"}, {"BallCentre", "15"}, {"ShaftDiameter", "10"}},
                       {"Bar diameter = 20", "Ball diameter = 20", "Form = Ball On A Shaft",
                        "Ball Centre = 15", "Shaft Diameter = 10"}},
        FormHeaderCase{"edge",
                       {{"Form", "edge"}, {"EdgeRadius", "3"}, {"NeckDiameter", "8"}},
                       {"Bar diameter = 20", "Form = Edge Radius", "Edge Radius = 3",
                        "Longitudinal Increment = 0.05", "Longitudinal Origin = 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Inputs that make no form leave one line in place of the table, in the user's separator, and no
// error to box.
TEST(BuildCutTable, noForm_leavesTheLineThatSaysWhy) {
    CutInputs inputs(',');
    inputs.Set("Form", "edge");
    // Half of 5,5 is 2,75, less than the edge radius of 3, so no form can be made. The message
    // must repeat that limit with the comma.
    inputs.Set("BarDiameter", "5,5");
    inputs.Set("EdgeRadius", "3");
    const Report report = Build(inputs, {}, ',');
    EXPECT_EQ(report.end, ScheduleEnd::NoForm);
    EXPECT_EQ(report.sink.lines,
              std::vector<std::string>{"No table: the Edge Radius must be no more than the bar's "
                                       "radius, 2,75."});
    EXPECT_TRUE(report.error.empty());
    EXPECT_TRUE(report.mathErrors.empty());
}

TEST(BuildCutTable, commaSeparator_readsAndWritesCommas) {
    CutInputs inputs;
    // These three are the first run's only values with a fraction, so they are retyped with the
    // comma; the remaining start values in the header are whole numbers and read alike with either
    // separator.
    inputs.Set("LongitudinalFeed", "0,05");
    inputs.Set("LongDistPerDiv", "0,025");
    inputs.Set("CrossDistPerDiv", "0,025");
    const auto& lines = Build(inputs, {}, ',').sink.lines;
    ASSERT_EQ(lines.size(), 224u);
    EXPECT_EQ(lines[3], "Longitudinal Increment = 0,05");
    EXPECT_EQ(
        lines[25],
        "  1    0,050    0,050    9,001   -0,999    1,997        0      2,0        3     60,1");
}

// A row line is the cut number in three characters, then each shown cell's text right-aligned in
// its width, or after one blank where it fills the width. Random rows of every size, sign and
// rounding edge, with both separators and every number of decimals, against lines composed here
// cell by cell.
TEST(WriteCutReport, rowLinesAreTheCellTextsRightAligned) {
    // A fixed seed, so that a row that fails comes back on the next run.
    std::mt19937_64 random(15);
    const auto anyValue = [&random]() -> double {
        switch (random() % 6) {
        case 0:
            return 0;
        case 1: // a half at the last place of some decimals
            // Even draws give the halves: 3000 / 2000 + 0.0005 = 1.5005, halfway at the third
            // decimal. Odd ones give whole thousandths, such as 3001 / 2000 + 0.0005 = 1.501.
            return static_cast<double>(random() % 2'000'000) / 2'000 + 0.0005;
        case 2: // far beyond the quick form's nine digits
            // At least 2^30 = 1,073,741,824, which already has ten digits.
            return std::ldexp(1.0 + static_cast<double>(random() % 1000), 30 + random() % 40);
        default: {
            // From 10^−12 to just under 2 × 10^12, so some values round to zero at every number of
            // places and others overfill their cell.
            const double magnitude = std::pow(10.0, static_cast<double>(random() % 25) - 12) *
                                     (1 + static_cast<double>(random() % 1'000'000) / 1'000'000);
            return random() % 2 == 0 ? magnitude : -magnitude;
        }
        }
    };
    const auto columns = ReportColumns();
    for (const char separator : {'.', ','}) {
        for (int places = 1; places <= 6; ++places) {
            // The schedule is filled by hand and not computed from a job, so that the writer meets
            // values no real workpiece would give.
            CutSchedule schedule;
            schedule.Job.LengthPlaces = places;
            schedule.End = ScheduleEnd::Complete;
            for (int i = 0; i < 300; ++i) {
                CutRow row;
                // Every fiftieth row gets a number of up to ten digits, still within 32 bits, to
                // overrun the three characters; the others count up to 299 and fit.
                row.N = i % 50 == 0 ? static_cast<std::int32_t>(random() % 2'000'000'000) : i;
                for (const ReportColumn& column : columns) {
                    for (const ColumnCell& cell : column.Cells) {
                        // A cell without a name is no part of the report: it gets no value here,
                        // and no text is expected for it below.
                        if (!cell.Name.empty()) {
                            row.*cell.Value = anyValue();
                        }
                    }
                }
                schedule.Rows.push_back(row);
            }
            ShownColumns shown = ShownColumns::None();
            for (const ReportColumn& column : columns) {
                shown.Show(column.Name, random() % 4 != 0);
            }
            ListSink sink;
            WriteCutReport(schedule, shown, separator, sink);
            const std::size_t header = ReportHeaderLineCount(schedule, shown);
            for (std::size_t r = 0; r < schedule.Rows.size(); ++r) {
                const CutRow& row = schedule.Rows[r];
                std::string expected = PadInteger(3, row.N);
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    if (!shown.IsShown(c)) {
                        continue;
                    }
                    for (const ColumnCell& cell : columns[c].Cells) {
                        if (cell.Name.empty()) {
                            continue;
                        }
                        const std::string text = CellText(cell, row, places, separator);
                        // Cells holding lengths widen with the decimals: 9 characters at three
                        // places, 12 at six. The others keep one width.
                        const std::size_t width =
                            cell.Places == LengthPlaces ? 6 + places : CellWidth;
                        // The single blank keeps a text that fills or overruns its cell apart from
                        // the one before it: 9.001 in nine characters gets four blanks, a text of
                        // nine or more gets one.
                        expected.append(text.size() < width ? width - text.size() : 1, ' ');
                        expected += text;
                    }
                }
                ASSERT_EQ(sink.lines[header + r], expected)
                    << "row " << r << ", places " << places << ", separator " << separator;
            }
        }
    }
}

// With a second half one line tells the tool's change before its first row; every row's line
// still begins with its number.
TEST(ReportLineOfRow, stepsOverTheSecondHalfsLine) {
    CutInputs inputs;
    inputs.Set("LongitudinalFeed", "2");
    inputs.Set("NeckDiameter", "8");
    inputs.Set("ToolWidth", "3");
    ListSink sink;
    const CutSchedule schedule = BuildCutTable(inputs, {}, '.', sink);
    const std::size_t header = ReportHeaderLineCount(schedule, {});
    // Rows 0 to 5 come first, so the extra line takes the place at header + 6, and from row 6 on
    // each row stands one line lower than its index alone would say.
    ASSERT_EQ(SecondHalfStart(schedule), std::optional<std::size_t>(6));
    EXPECT_EQ(sink.lines.at(header + 6),
              "Second half: the parting tool, 3 wide; XF reads its chuck-side edge");
    for (std::size_t row = 0; row < schedule.Rows.size(); ++row) {
        const std::size_t line = ReportLineOfRow(schedule, header, row);
        EXPECT_EQ(std::stoi(sink.lines.at(line).substr(0, 3)), schedule.Rows[row].N);
    }
}

TEST(ReportHeaderLineCount, isWhereTheFirstRowStands) {
    for (const ShownColumns& columns :
         {ShownColumns(), ShownColumns::None(), Only({"WD", "XT"}), Only({"YT"})}) {
        ListSink sink;
        const CutSchedule schedule = BuildCutTable(CutInputs{}, columns, '.', sink);
        const std::size_t header = ReportHeaderLineCount(schedule, columns);
        // The header's length varies with the legend, 24 lines with the default columns and 15
        // with none, so the count is checked for several choices. The sum also shows that nothing
        // follows the last row of this job.
        ASSERT_EQ(sink.lines.size(), header + schedule.Rows.size());
        EXPECT_EQ(sink.lines[header].substr(0, 3), "  0");
        EXPECT_EQ(sink.lines[header - 1].substr(0, 3), "  N");
    }
    CutInputs empty;
    empty.Set("LongitudinalFeed", "0");
    ListSink sink;
    // Where no table was made there is no header to step over, so the count is 0.
    EXPECT_EQ(ReportHeaderLineCount(BuildCutTable(empty, {}, '.', sink), {}), 0u);
}

} // namespace
} // namespace globturn

namespace globturn {
namespace {

// A large table written in two halves, each task on its own (here one after the other, the
// second first), gives the same text as one pass: the second half's line, the footer and the
// lines' ends each in their place.
TEST(CutReportText, rowsWrittenInTwoHalvesJoinAsOneText) {
    // Once without a second half and once with one, whose extra line has to land in the right part
    // of the text.
    for (const char* neck : {"", "8"}) {
        CutInputs inputs('.');
        inputs.Set("LongitudinalFeed", "0.001");
        inputs.Set("NeckDiameter", neck);
        inputs.Set("ToolWidth", "3");
        ShownColumns columns;
        columns.Show("LH");
        const CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, '.'));
        ASSERT_GT(schedule.Rows.size(), 8192u);
        int tasks = 0;
        const RunTogether secondFirst = [&tasks](const std::function<void()>& first,
                                                 const std::function<void()>& second) {
            // Running the second task first would show up a second half that relies on the first
            // having been written already.
            second();
            first();
            tasks += 2;
        };
        EXPECT_EQ(CutReportText(schedule, columns, ',', secondFirst),
                  CutReportText(schedule, columns, ','))
            << "neck " << neck;
        // Without this the comparison above would also pass if the runner were never called and
        // both texts came from a single pass.
        EXPECT_EQ(tasks, 2);
    }
}

} // namespace
} // namespace globturn
