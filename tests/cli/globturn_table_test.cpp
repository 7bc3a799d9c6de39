// globturn-table end to end: the real executable, its standard output, error output and status.
#include "table_options.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TableRun {
    std::string out;
    std::string err;
    int status = -1;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs globturn-table with `arguments` and the locale `lcAll`, capturing both outputs.
TableRun RunTable(const std::vector<std::string>& arguments, const std::string& lcAll = "C.UTF-8") {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("globturn-table-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string outPath = (folder / "out").string();
    const std::string errPath = (folder / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<std::string> argvText{GLOBTURN_TABLE};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LC_", 0) != 0 && entry.rfind("LANG", 0) != 0) {
            envText.push_back(entry);
        }
    }
    envText.push_back("LC_ALL=" + lcAll);
    std::vector<char*> env;
    for (auto& text : envText) {
        env.push_back(text.data());
    }
    env.push_back(nullptr);

    TableRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, GLOBTURN_TABLE, &actions, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    std::filesystem::remove_all(folder);
    return run;
}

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
                                         UsageCase{{"--decimal-separator", ",,"},
                                                   "takes one character"}));

TEST(GlobturnTable, help_goesToStandardOutput) {
    const TableRun run = RunTable({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, globturn::TableUsage());
}

} // namespace

namespace {

TEST(GlobturnTablePlans, leftoverPlanWithTheLHColumn) {
    const TableRun run =
        RunTable({"--plan", "leftover", "--leftover", "0.05", "--columns", "XF,WD,LH"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 18u + 101u + 2u);
    EXPECT_EQ(lines[3], "Largest Leftover = 0.05");
    EXPECT_EQ(lines[17], "  N       XF       WD       LH");
    EXPECT_EQ(lines[118], "100   10.000   20.000    0.038");
    EXPECT_EQ(lines.back(), "Largest leftover = 0.050 at cut 1");
}

TEST(GlobturnTablePlans, cutsPlanReadsItsNumberAsAnInteger) {
    const TableRun run = RunTable({"--plan", "cuts", "--cuts", "$14", "--columns", "none"});
    EXPECT_EQ(run.status, 0);
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 15u + 21u);
    EXPECT_EQ(lines[3], "Number of Cuts = 20");
    EXPECT_EQ(lines.back(), " 20");
}

TEST(GlobturnTablePlans, aPlanWithoutCutsPrintsNothing) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"--plan", "leftover", "--leftover", "0"},
                                               {"--plan", "leftover", "--leftover", "-1"},
                                               {"--plan", "cuts", "--cuts", "0"},
                                               {"--plan", "cuts", "--cuts", "2.5"}}) {
        const TableRun run = RunTable(arguments);
        EXPECT_EQ(run.status, 0) << arguments.back();
        EXPECT_EQ(run.out, "") << arguments.back();
        EXPECT_EQ(run.err, "") << arguments.back();
    }
}

TEST(GlobturnTablePlans, pastTheCapacityNamesTheFieldToChange) {
    const TableRun run = RunTable({"--plan", "leftover", "--leftover", "1e-6", "--columns", "XF"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.Lines().size(), 16u + 50000u);
    EXPECT_EQ(run.err, "The table would hold more than 50000 cuts; enter a larger Largest "
                       "Leftover.\n");
}

TEST(GlobturnTablePlans, anUnknownPlanIsAUsageError) {
    for (const char* plan : {"bogus", "", "Leftover"}) {
        const TableRun run = RunTable({"--plan", plan});
        EXPECT_EQ(run.status, 2) << plan;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--plan takes increment, leftover or cuts"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(RunTable({"--plan"}).status, 2);
}

TEST(GlobturnTablePlans, helpDescribesThePlansAndTheLHColumn) {
    const std::string usage = globturn::TableUsage();
    for (const char* text :
         {"--plan PLAN", "(default increment)",
          "increment: ", "leftover: ", "cuts: ", "--leftover TEXT", "(default 0.05)", "--cuts TEXT",
          "(default 20)", "XF,DX,YF,DY,WD,LH,XT,YT", "(default: XF,DX,YF,DY,WD,XT,YT)"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
    const std::string manual = globturn::TableManualOptions();
    for (const char* text : {".BI \\-\\-plan \" PLAN\"", "\\fBleftover\\fR", ".BI \\-\\-cuts",
                             "XF,DX,YF,DY,WD,LH,XT,YT"}) {
        EXPECT_NE(manual.find(text), std::string::npos) << text;
    }
}

} // namespace
