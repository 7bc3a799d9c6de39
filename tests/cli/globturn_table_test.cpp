// globturn-table end to end: the real executable, its standard output, error output and status.
#include "table_options.h"
#include "table_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using globturn::RunTable;
using globturn::TableRun;

TEST(GlobturnTable, firstRunJob_printsTheWholeReport) {
    const TableRun run = RunTable({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 224u);
    EXPECT_EQ(lines.front(), "Incremental Sphere Turning Data");
    EXPECT_EQ(
        lines.back(),
        "199    9.950    0.050    0.000    0.000   20.000        3     98.0        0      0.0");
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

TEST(GlobturnTable, textsAreReadAsTheWindowReadsThem) {
    const TableRun run = RunTable({"--bar", " 25 mm", "--long-div-per-turn", "abc", "--ball", ""});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(lines[1], "Bar diameter = 25");
    EXPECT_EQ(lines[2], "Ball diameter = 0");
    EXPECT_EQ(lines[5], "Longitudinal Divisions per Turn = 100");
    EXPECT_EQ(lines.size(), 25u); // a ball of diameter 0 has one cut
}

TEST(GlobturnTable, negativeFeedsAndColumns) {
    const TableRun run = RunTable({"--long-negative", "--cross-negative", "--long-origin", "50",
                                   "--cross-origin", "25", "--columns", "XT,YT"});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[18], "  N       XT       XD       YT       YD");
    EXPECT_EQ(lines[19], "  0        0     50.0        4     25.0");
    EXPECT_EQ(lines[20], "  1        0     48.0        3     64.9");
}

TEST(GlobturnTable, noColumnsAndAnotherSeparator) {
    const TableRun run =
        RunTable({"--columns", "none", "--decimal-separator", ",", "--increment", "0,05",
                  "--long-dist-per-div", "0,025", "--cross-dist-per-div", "0,025"});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 215u);
    EXPECT_EQ(lines[3], "Longitudinal Increment = 0,05");
    EXPECT_EQ(lines[14], "  N");
}

TEST(GlobturnTable, unreadableRegionalSettingGivesTheFullStop) {
    const TableRun run = RunTable({"--increment", "0.5"}, "xx_NOWHERE.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.Lines().at(3), "Longitudinal Increment = 0.5");
}

TEST(GlobturnTable, zeroIncrement_printsNothing) {
    const TableRun run = RunTable({"--increment", ""});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(GlobturnTable, fault_printsTheLinesSoFarAndTheMessage) {
    const TableRun run = RunTable({"--long-dist-per-div", "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Lines().size(), 24u);
    EXPECT_EQ(run.err, "Invalid floating point operation.\n");
}

TEST(GlobturnTable, squareRootOfANegative_isReportedAfterTheFirstRow) {
    const TableRun run = RunTable({"--increment", "-0.05"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Lines().size(), 25u);
    EXPECT_EQ(run.err, "sqrt: DOMAIN error\n");
}

struct UsageCase {
    std::vector<std::string> arguments;
    const char* complaint;
};

class GlobturnTableUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(GlobturnTableUsage, errorsGiveStatusTwoAndTheUsage) {
    const TableRun run = RunTable(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Usage: globturn-table"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, GlobturnTableUsage,
                         testing::Values(UsageCase{{"--bogus"}, "unknown option '--bogus'"},
                                         UsageCase{{"--bar"}, "option --bar needs a value"},
                                         UsageCase{{"--columns", "XF,ZZ"}, "unknown column 'ZZ'"},
                                         UsageCase{{"--columns", ""}, "--columns needs a list"},
                                         UsageCase{{"--format", "pdf"}, "unknown format 'pdf'"},
                                         UsageCase{{"--format"}, "--format needs a value"},
                                         UsageCase{{"--decimal-separator", ",,"},
                                                   "takes one character"}));

TEST(GlobturnTable, help_goesToStandardOutput) {
    const TableRun run = RunTable({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, globturn::TableUsage());
}

} // namespace
