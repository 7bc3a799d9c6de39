// Random outlines through the report text, checked against the simulation of their cuts
// (outline_table_check.h): every plan, facing corners 0 to 2, valley tools 0.5 to 4 wide with
// corners 0 to half their width, with and without a depth of cut, some parted off. Each table
// must cut nothing into the work beyond rounding, keep every row within the depth of cut into
// what stands before it, print as LH and in the footer what each step leaves, leave no more than
// the leftover plan asks (and equal steps by the number-of-cuts plan) wherever the tool reaches,
// and leave no ring anywhere a tool could take it. The worked taper and cove through the engine,
// and the ball on a shaft's neck without a collar.
//
// The engine cuts these outlines once the outline form lands: until then the tests that need it
// are disabled. Today's ball tables go through the same checks, as the first flank of an outline.
#include "engine_report.h"
#include "finished_outline.h"
#include "input_fields.h"
#include "outline_simulation.h"
#include "outline_table_check.h"
#include "random_outline.h"
#include "report_columns.h"
#include "report_table_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace globturn {
namespace {

using simulation::OutlineJob;
using simulation::OutlineRules;
using simulation::TableFinding;

// The new inputs and column, by the names the input and column tables are to give them (after
// their options). The one place to change when the engine names them otherwise.
constexpr OptionInput NewInputs[] = {
    {"--outline", "Outline", false},
    {"--valley-corner-radius", "ValleyCornerRadius", false},
    {"--depth-of-cut", "DepthOfCut", false},
    {"--part-off", "PartOff", true},
};
constexpr std::string_view OutlineForm = "outline"; // --form's choice
constexpr std::string_view StopColumn = "XS";
// How the checks read what the contract leaves open (outline_table_check.h).
const OutlineRules Rules{simulation::LeftoverCounts::Either, false};

std::string Text(double value, int places = 2) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
    return buffer;
}

// The value an option's text stands for, so that the checks use the very number the engine read.
double Read(const std::string& text) {
    return std::stod(text);
}

struct OutlineRandomJob {
    JobOptions Options;
    OutlineJob Job;
    simulation::RandomOutline Outline;
};

// What the random jobs may hold.
struct OutlineJobRange {
    bool Corners = true;
    bool DepthOfCut = true; // one job in two
    bool AlwaysDepthOfCut = false;
    bool AlwaysPartedOff = false;
};

OutlineRandomJob MakeOutlineJob(std::mt19937_64& random, int index, const OutlineJobRange& range) {
    std::uniform_real_distribution<double> unit(0, 1);
    OutlineRandomJob made;
    made.Outline = simulation::MakeRandomOutline(random);
    if (range.AlwaysPartedOff) {
        made.Outline.PartOff = true;
    }
    OutlineJob& job = made.Job;
    JobOptions& options = made.Options;
    job.BarDiameter = made.Outline.BarDiameter;
    job.Points = made.Outline.Points;
    job.PartOff = made.Outline.PartOff;
    job.Places = 6;
    options = {{"--bar", Text(job.BarDiameter)},
               {"--form", std::string(OutlineForm)},
               {"--outline", made.Outline.Text()}};
    // Every plan in turn.
    switch (index % 3) {
    case 0: {
        job.Plan = "increment";
        const std::string step = Text(0.05 + 0.95 * unit(random));
        options.push_back({"--increment", step});
        break;
    }
    case 1: {
        job.Plan = "leftover";
        const std::string e = Text(0.02 + 0.28 * unit(random));
        job.Leftover = Read(e);
        options.push_back({"--plan", "leftover"});
        options.push_back({"--leftover", e});
        break;
    }
    default:
        job.Plan = "cuts";
        job.Cuts = 2 + static_cast<int>(random() % 29);
        options.push_back({"--plan", "cuts"});
        options.push_back({"--cuts", std::to_string(job.Cuts)});
    }
    if (range.Corners && random() % 3 != 0) {
        const std::string rho = Text(0.05 + 1.95 * unit(random));
        job.FacingCorner = Read(rho);
        options.push_back({"--corner-radius", rho});
    }
    const std::string width = Text(0.5 + 3.5 * unit(random));
    job.ToolWidth = Read(width);
    options.push_back({"--tool-width", width});
    // Always given, so that a facing corner wider than half the tool is never taken for it:
    // sharp, a round nose (half the width, to three places down), or between.
    if (range.Corners) {
        const unsigned kind = random() % 4;
        const std::string corner = kind == 0 ? Text(0)
                                   : kind == 1
                                       ? Text(std::floor(job.ToolWidth * 500) / 1000, 3)
                                       : Text(std::floor(job.ToolWidth * unit(random) * 50) / 100);
        job.ValleyCorner = Read(corner);
    }
    options.push_back({"--valley-corner-radius", Text(job.ValleyCorner, 3)});
    if (range.AlwaysDepthOfCut || (range.DepthOfCut && random() % 2 == 0)) {
        const std::string depth = Text(0.3 + 2.7 * unit(random));
        job.DepthOfCut = Read(depth);
        options.push_back({"--depth-of-cut", depth});
    }
    if (job.PartOff) {
        options.push_back({"--part-off", ""});
    }
    options.push_back({"--places", "6"});
    return made;
}

// The kind of job a finding belongs to, so that one command line stands for each class.
std::string KindOf(const OutlineRandomJob& made) {
    const OutlineJob& job = made.Job;
    std::string kind = "plan " + job.Plan;
    kind += job.FacingCorner > 0 ? ", facing corner" : ", facing sharp";
    kind += job.ValleyCorner > 0 ? ", valley corner" : ", valley sharp";
    if (job.DepthOfCut) {
        kind += ", depth of cut";
    }
    if (job.PartOff) {
        kind += ", parted off";
    }
    bool valley = false;
    const simulation::FinishedOutline work = made.Outline.Work();
    for (const simulation::OutlineStretch& stretch : work.Stretches()) {
        valley = valley || stretch.Kind == simulation::StretchKind::Valley;
    }
    kind += valley ? ", valleys" : ", flank alone";
    return kind;
}

std::vector<std::string> TableColumns() {
    return {"XF", "YF", "WD", "LH", std::string(StopColumn)};
}

// Runs the job through the report and checks its table.
std::vector<TableFinding> CheckJob(const OutlineRandomJob& made, std::size_t* rows = nullptr) {
    const EngineReport report = ReportOf(made.Options, TableColumns(), NewInputs);
    if (!report.Complete) {
        return {{"table incomplete", report.Message}};
    }
    const ReadTable table = ReadReportTable(report.Text);
    if (rows) {
        *rows = table.Rows.size();
    }
    if (table.Rows.size() != report.Rows) {
        return {{"rows unread",
                 std::to_string(table.Rows.size()) + " of " + std::to_string(report.Rows)}};
    }
    return simulation::CheckOutlineTable(made.Job, table, Rules);
}

// The failures over many jobs by check and kind of job, each with the shortest table that shows
// it.
class FindingClasses {
public:
    void Add(const OutlineRandomJob& made, std::size_t rows,
             const std::vector<TableFinding>& findings) {
        std::vector<std::string> seen;
        for (const TableFinding& finding : findings) {
            const std::string key = finding.Check + " | " + KindOf(made);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                continue;
            }
            seen.push_back(key);
            Example& example = classes_[key];
            ++example.Jobs;
            if (example.Jobs == 1 || rows < example.Rows) {
                example.Rows = rows;
                example.CommandLine = CommandLineOf(made.Options);
                example.Detail = finding.Detail;
            }
        }
    }
    bool Empty() const { return classes_.empty(); }
    std::string Summary() const {
        std::string text;
        for (const auto& [key, example] : classes_) {
            text += key + ": " + std::to_string(example.Jobs) + " jobs; " + example.CommandLine +
                    " (" + std::to_string(example.Rows) + " rows; " + example.Detail + ")\n";
        }
        return text;
    }

private:
    struct Example {
        int Jobs = 0;
        std::size_t Rows = 0;
        std::string CommandLine;
        std::string Detail;
    };
    std::map<std::string, Example> classes_;
};

FindingClasses CheckRandomJobs(std::uint64_t seed, int count, const OutlineJobRange& range) {
    std::mt19937_64 random(seed);
    FindingClasses classes;
    for (int i = 0; i < count; ++i) {
        const OutlineRandomJob made = MakeOutlineJob(random, i, range);
        if (std::getenv("GLOBTURN_PRINT_JOBS") != nullptr) {
            std::fprintf(stderr, "JOB %s\n", CommandLineOf(made.Options).c_str());
        }
        std::size_t rows = 0;
        std::vector<TableFinding> findings;
        try {
            findings = CheckJob(made, &rows);
        } catch (const std::exception& error) {
            findings = {{"job not run", error.what()}};
        }
        classes.Add(made, rows, findings);
    }
    return classes;
}

// One job given as globturn-table's options in GLOBTURN_CHECK_JOB, checked and its findings
// printed: for looking into a finding of the random jobs. Nothing to do without it.
TEST(OutlineTableProperty, aJobGivenToCheckAgreesWithItsCuts) {
    const char* given = std::getenv("GLOBTURN_CHECK_JOB");
    if (given == nullptr) {
        return;
    }
    OutlineRandomJob made;
    OutlineJob& job = made.Job;
    job.Places = 6;
    std::vector<std::string> words;
    for (std::string text = given; !text.empty();) {
        const bool quoted = text.front() == '"';
        const std::size_t end = quoted ? text.find('"', 1) : text.find(' ');
        words.push_back(quoted ? text.substr(1, end - 1) : text.substr(0, end));
        text = end == std::string::npos ? "" : text.substr(end + 1);
        text.erase(0, text.find_first_not_of(' ') == std::string::npos
                          ? text.size()
                          : text.find_first_not_of(' '));
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& option = words[i];
        const bool flag = option == "--part-off";
        const std::string value = flag || i + 1 >= words.size() ? "" : words[++i];
        made.Options.push_back({option, value});
        if (option == "--bar") {
            job.BarDiameter = Read(value);
        } else if (option == "--outline") {
            job.Points = simulation::ReadOutlineText(value);
        } else if (flag) {
            job.PartOff = true;
        } else if (option == "--corner-radius") {
            job.FacingCorner = Read(value);
        } else if (option == "--tool-width") {
            job.ToolWidth = Read(value);
        } else if (option == "--valley-corner-radius") {
            job.ValleyCorner = Read(value);
        } else if (option == "--plan") {
            job.Plan = value;
        } else if (option == "--leftover") {
            job.Leftover = Read(value);
        } else if (option == "--cuts") {
            job.Cuts = std::stoi(value);
        } else if (option == "--depth-of-cut") {
            job.DepthOfCut = Read(value);
        } else if (option == "--places") {
            job.Places = std::stoi(value);
        }
    }
    for (const TableFinding& finding : CheckJob(made)) {
        ADD_FAILURE() << finding.Check << ": " << finding.Detail;
    }
}

// The random jobs themselves, without the engine: every option one the checks read back to the
// same number, every job one the simulation can stand its tools on.
TEST(OutlineTableProperty, randomJobsAreJobsTheSimulationTakes) {
    std::mt19937_64 random(20261231);
    for (int i = 0; i < 300; ++i) {
        const OutlineRandomJob made = MakeOutlineJob(random, i, {});
        const OutlineJob& job = made.Job;
        EXPECT_LE(job.ValleyCorner, 0.5 * job.ToolWidth) << CommandLineOf(made.Options);
        EXPECT_GE(job.ToolWidth, 0.5);
        EXPECT_LE(job.ToolWidth, 4);
        EXPECT_LE(job.FacingCorner, 2);
        EXPECT_NO_THROW(simulation::OutlineSimulation(
            {0.5 * job.BarDiameter, job.FacingCorner, job.ToolWidth, job.ValleyCorner},
            made.Outline.Work(), {}))
            << CommandLineOf(made.Options);
        for (const auto& [option, value] : made.Options) {
            if (option == "--valley-corner-radius") {
                EXPECT_EQ(Read(value), job.ValleyCorner);
            } else if (option == "--tool-width") {
                EXPECT_EQ(Read(value), job.ToolWidth);
            } else if (option == "--outline") {
                EXPECT_EQ(simulation::OutlineText(simulation::ReadOutlineText(value)), value);
            }
        }
    }
}

// The inputs and the column the outline tables need, where the engine's tables are to hold them.
TEST(OutlineTableProperty, DISABLED_theNewInputsAndTheStopColumnAreInTheTables) {
    for (const OptionInput& input : NewInputs) {
        const auto field =
            std::find_if(InputFields().begin(), InputFields().end(),
                         [&](const InputField& f) { return f.Option == input.Option; });
        ASSERT_TRUE(field != InputFields().end()) << "no input takes " << input.Option;
        EXPECT_EQ(field->Name, input.Field) << input.Option;
    }
    EXPECT_TRUE(ChoiceIndex(FindInputField("Form"), OutlineForm).has_value())
        << "no form " << OutlineForm;
    EXPECT_NO_THROW(ColumnIndex(StopColumn));
}

// Sharp tools, no depth of cut: the plans and the stretches alone.
TEST(OutlineTableProperty, DISABLED_sharpToolOutlineTablesAgreeWithTheirCuts) {
    OutlineJobRange range;
    range.Corners = false;
    range.DepthOfCut = false;
    const FindingClasses classes = CheckRandomJobs(20270101, 150, range);
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

// Every kind of job.
TEST(OutlineTableProperty, DISABLED_everyOutlineTableAgreesWithItsCuts) {
    const FindingClasses classes = CheckRandomJobs(20270102, 300, {});
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

// Every job with a depth of cut: roughing passes within it wherever a row would cut deeper.
TEST(OutlineTableProperty, DISABLED_outlineTablesWithADepthOfCutRoughWithinIt) {
    OutlineJobRange range;
    range.AlwaysDepthOfCut = true;
    const FindingClasses classes = CheckRandomJobs(20270103, 150, range);
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

// Every job parted off at its last point: its last valley turned to the far end, no collar
// before the part-off.
TEST(OutlineTableProperty, DISABLED_partedOffOutlineTablesLeaveNoCollar) {
    OutlineJobRange range;
    range.AlwaysPartedOff = true;
    const FindingClasses classes = CheckRandomJobs(20270104, 150, range);
    EXPECT_TRUE(classes.Empty()) << classes.Summary();
}

struct WorkedRow {
    long Cut;
    double XF, YF, WD;
    std::optional<double> LH;
    std::optional<double> XS = std::nullopt;
};

// A worked job's table: its rows' printed numbers against those worked out (to three places),
// and the whole table against the simulation of its cuts.
void ExpectWorked(const JobOptions& options, const OutlineJob& job, std::size_t rowCount,
                  const std::vector<WorkedRow>& worked) {
    const EngineReport report = ReportOf(options, TableColumns(), NewInputs);
    ASSERT_TRUE(report.Complete) << report.Message;
    const ReadTable table = ReadReportTable(report.Text);
    EXPECT_EQ(table.Rows.size(), rowCount);
    constexpr double Place = 0.0011; // a unit of the third place, and its rounding
    for (const WorkedRow& row : worked) {
        const auto read = std::find_if(table.Rows.begin(), table.Rows.end(),
                                       [&](const ReadRow& r) { return r.N == row.Cut; });
        ASSERT_NE(read, table.Rows.end()) << "cut " << row.Cut;
        EXPECT_NEAR(table.Cell(*read, "XF"), row.XF, Place) << "cut " << row.Cut;
        EXPECT_NEAR(table.Cell(*read, "YF"), row.YF, Place) << "cut " << row.Cut;
        EXPECT_NEAR(table.Cell(*read, "WD"), row.WD, 2 * Place) << "cut " << row.Cut;
        if (row.LH) {
            EXPECT_NEAR(table.Cell(*read, "LH"), *row.LH, Place) << "cut " << row.Cut;
        }
        if (row.XS) {
            EXPECT_NEAR(table.Cell(*read, "XS"), *row.XS, Place) << "cut " << row.Cut;
        }
    }
    for (const TableFinding& finding : simulation::CheckOutlineTable(job, table, Rules)) {
        ADD_FAILURE() << finding.Check << ": " << finding.Detail;
    }
}

OutlineJob TaperJob(const std::string& plan) {
    OutlineJob job;
    job.BarDiameter = 20;
    job.Points = simulation::ReadOutlineText("0 10; 20 20");
    job.Plan = plan;
    job.Leftover = 0.05;
    return job;
}

// The taper Ø10 to Ø20 over 20 on the bar of 20, leftovers of 0.05: steps of 0.05 / sin α, tan α
// = 1/4, 98 cuts. As a taper and as the outline of its two points.
TEST(OutlineTableProperty, DISABLED_theWorkedTaperByLeftoverAsWorkedOut) {
    const std::vector<WorkedRow> rows{{0, 0, 5, 10, std::nullopt},
                                      {1, 0.206, 4.948, 10.103, 0.050},
                                      {97, 19.997, 0.001, 19.999, std::nullopt},
                                      {98, 20, 0, 20, 0.001}};
    const JobOptions plan{{"--plan", "leftover"}, {"--leftover", "0.05"}};
    JobOptions taper{{"--form", "taper"},
                     {"--end-diameter", "10"},
                     {"--far-diameter", "20"},
                     {"--taper-length", "20"}};
    JobOptions outline{{"--form", std::string(OutlineForm)}, {"--outline", "0 10; 20 20"}};
    taper.insert(taper.end(), plan.begin(), plan.end());
    outline.insert(outline.end(), plan.begin(), plan.end());
    ExpectWorked(taper, TaperJob("leftover"), 99, rows);
    ExpectWorked(outline, TaperJob("leftover"), 99, rows);
}

// The same by increments of 0.5: 40 cuts, each leaving 0.5 · sin α = 0.121.
TEST(OutlineTableProperty, DISABLED_theWorkedTaperByIncrementsAsWorkedOut) {
    ExpectWorked({{"--form", std::string(OutlineForm)},
                  {"--outline", "0 10; 20 20"},
                  {"--increment", "0.5"}},
                 TaperJob("increment"), 41,
                 {{1, 0.5, 4.875, 10.25, 0.121}, {40, 20, 0, 20, 0.121}});
}

// The cove R 5 about 15 from the end, its bottom Ø14, on the bar of 20 (its centre 2 above the
// bar's surface), a grooving tool 1 wide, leftovers of 0.05: 41 layers with (distance below the
// centre)² in steps of 0.4975 from 4, then the deepest, the tool's corners on the circle.
TEST(OutlineTableProperty, DISABLED_theWorkedCoveAsWorkedOut) {
    const double meet = std::sqrt(21.0);
    OutlineJob job;
    job.BarDiameter = 20;
    job.Points = {{0, 20, std::nullopt}, {15 - meet, 20, -5}, {15 + meet, 20, std::nullopt}};
    job.ToolWidth = 1;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    ExpectWorked(
        {{"--form", "cove"},
         {"--cove-radius", "5"},
         {"--cove-centre", "15"},
         {"--cove-bottom", "14"},
         {"--tool-width", "1"},
         {"--plan", "leftover"},
         {"--leftover", "0.05"}},
        job, 42,
        {{0, 11.472, 0.121, 19.759, 0.050, 19.528}, {41, 15.5, 2.975, 14.050, 0.035, 15.5}});
}

// The ball of 20 about 25 from the end on a shaft of 10, bar 25, leftovers of 0.05, a neck of 8
// cut with a tool 3 wide, parted off the neck's length from where it meets the ball: nothing left
// above the neck's diameter between the ball and the part-off. Its outline: the shaft to where
// it meets the ball (25 − √75), the ball over its top down to the neck (25 + √84), the neck.
class NeckWithoutCollar : public testing::TestWithParam<const char*> {};

TEST_P(NeckWithoutCollar, DISABLED_leavesNothingAboveTheNeck) {
    const double length = Read(GetParam());
    const double meetsShaft = 25 - std::sqrt(75.0);
    const double meetsNeck = 25 + std::sqrt(84.0);
    OutlineJob job;
    job.BarDiameter = 25;
    job.Points = {{0, 10, std::nullopt},
                  {meetsShaft, 10, 10},
                  {25, 20, 10},
                  {meetsNeck, 8, std::nullopt},
                  {meetsNeck + length, 8, std::nullopt}};
    job.PartOff = true;
    job.ToolWidth = 3;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    const JobOptions options{{"--form", "shaft"},    {"--bar", "25"},
                             {"--ball", "20"},       {"--ball-centre", "25"},
                             {"--shaft", "10"},      {"--plan", "leftover"},
                             {"--leftover", "0.05"}, {"--neck", "8"},
                             {"--tool-width", "3"},  {"--neck-length", GetParam()}};
    const EngineReport report = ReportOf(options, TableColumns(), NewInputs);
    ASSERT_TRUE(report.Complete) << report.Message;
    const ReadTable table = ReadReportTable(report.Text);
    ASSERT_FALSE(table.Rows.empty());
    const double partOffFace = table.Cell(table.Rows.back(), "XF") - job.ToolWidth;
    EXPECT_NEAR(partOffFace, meetsNeck + length, 0.0011);

    std::vector<simulation::OutlineRow> rows;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        const ReadRow& read = table.Rows[i];
        const bool valley = table.ToolOf(read) == ReadTool::Valley || i + 1 == table.Rows.size();
        rows.push_back({valley ? simulation::CutTool::Valley : simulation::CutTool::Facing,
                        table.Cell(read, "XF"), table.Cell(read, "YF"),
                        table.Cell(read, std::string(StopColumn)), read.Roughing,
                        i + 1 == table.Rows.size()});
    }
    const simulation::FinishedOutline work(12.5, job.Points, true);
    const simulation::OutlineSimulation sim({12.5, 0, 3, 0}, work, rows);
    // Three places: within two units of the last.
    const double tolerance = 0.002;
    for (const double x : sim.Samples(meetsNeck + tolerance, partOffFace)) {
        EXPECT_LE(sim.Outline(x), 4 + tolerance) << "at x = " << x;
    }
    for (const TableFinding& finding : simulation::CheckOutlineTable(job, table, Rules)) {
        ADD_FAILURE() << finding.Check << ": " << finding.Detail;
    }
}

INSTANTIATE_TEST_SUITE_P(NeckLengths, NeckWithoutCollar, testing::Values("4", "10"),
                         [](const auto& info) { return std::string("length") + info.param; });

// Today's ball tables are the first flank of an outline: the arc from the pole to the equator and
// the bar beyond, on a bar as thick as the ball (on a thicker one the stock past the equator is
// the second half's, not finished work). They pass the checks of any outline's table: the
// leftover and number-of-cuts plans, sharp and rounded corners. (By increments today's first half
// may stop short of the equator and name the band past its last cut in the footer; an outline's
// flank ends with a cut at its top, as the worked taper's cut 98 does, and the band is a ring.)
TEST(OutlineTableProperty, todaysBallTablesPassTheOutlineChecks) {
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::string> failures;
    for (int i = 0; i < 60; ++i) {
        const std::string ball = Text(10 + 30 * unit(random));
        const double diameter = Read(ball);
        const std::string bar = ball;
        OutlineJob job;
        job.BarDiameter = Read(bar);
        job.Points = {{0, 0, 0.5 * diameter}, {0.5 * diameter, diameter, std::nullopt}};
        job.ToolWidth = 1;
        job.Places = 6;
        JobOptions options{{"--ball", ball}, {"--bar", bar}, {"--places", "6"}};
        switch (i % 2) {
        case 0: {
            const std::string e = Text(0.01 + 0.3 * unit(random));
            job.Plan = "leftover";
            job.Leftover = Read(e);
            options.push_back({"--plan", "leftover"});
            options.push_back({"--leftover", e});
            break;
        }
        default:
            job.Plan = "cuts";
            job.Cuts = 2 + static_cast<int>(random() % 30);
            options.push_back({"--plan", "cuts"});
            options.push_back({"--cuts", std::to_string(job.Cuts)});
        }
        if (random() % 2 == 0) {
            const std::string rho = Text(0.05 + 1.9 * unit(random));
            job.FacingCorner = Read(rho);
            options.push_back({"--corner-radius", rho});
        }
        const EngineReport report = ReportOf(options, {"XF", "YF", "WD", "LH"});
        ASSERT_TRUE(report.Complete) << report.Message;
        for (const TableFinding& finding :
             simulation::CheckOutlineTable(job, ReadReportTable(report.Text), Rules)) {
            failures.push_back(CommandLineOf(options) + ": " + finding.Check + ": " +
                               finding.Detail);
        }
    }
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
}

} // namespace
} // namespace globturn
