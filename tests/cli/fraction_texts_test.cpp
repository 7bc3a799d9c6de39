// Lengths typed as fractions, through globturn-table: each reads as its value and the header
// writes it as typed; a text that reads otherwise than it looks is named on standard error.
#include "table_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using globturn::RunTable;
using globturn::TableRun;

// One job given twice: with lengths as fractions, and with the values they should read as. The
// test runs both through globturn-table and compares them, so a case holds no expected table, only
// the header lines that may differ. An empty list in typed means that the two outputs must be
// identical, which is how the texts that are no fractions are checked.
struct FractionCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> readAs; // the same job, its values written as decimals
    std::vector<std::string> typed;  // the header lines that keep a fraction as typed, in order
    std::string err;                 // before any error of the table itself
};

// Carries nothing of its own: a case is only data, and the runs are made in the test body.
class FractionTexts : public testing::TestWithParam<FractionCase> {};

// The plain decimal run is the reference. Equal rows show that the fraction reached the
// calculation as its value, for example 1/64 as 0.015625, while the header lines that differ show
// that the text was kept.
TEST_P(FractionTexts, readAsTheirValues_theHeaderAsTyped) {
    const FractionCase& c = GetParam();
    const TableRun run = RunTable(c.arguments);
    const TableRun read = RunTable(c.readAs);
    EXPECT_EQ(run.status, read.status);
    // The note about a misread text comes before the table's own error. A job that fails in both
    // spellings, as the negative increment does, therefore still compares equal when its own note
    // is empty.
    EXPECT_EQ(run.err, c.err + read.err);
    const std::vector<std::string> lines = run.Lines();
    const std::vector<std::string> readLines = read.Lines();
    // Both checks stop the test: the loop below indexes the two lists together, and two empty
    // outputs would agree without showing anything.
    ASSERT_EQ(lines.size(), readLines.size());
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != readLines[i]) {
            differing.push_back(lines[i]);
        }
    }
    // Compares content and order at once. A row that differs would be collected too and fail here,
    // as would a fraction that the header writes as a decimal.
    EXPECT_EQ(differing, c.typed);
}

// A whole number, blanks and a fraction add up: 1 1/4 is 1 + 0.25 = 1.25. Where the text is no
// valid fraction, the stray characters between digits are dropped instead: 1 1/0 loses its blank
// and slash and reads as 110, and 1/2 in reads as 12. Such cases expect a note on standard error
// and no differing line, since the header then shows the value read. A hyphen is not dropped that
// way: 1-1/4 reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FractionTexts,
    testing::Values(
        FractionCase{"inchLathe",
                     {"--bar", "1 1/4", "--ball", "1", "--increment", "1/64", "--long-dist-per-div",
                      "1/1000", "--cross-dist-per-div", "1/1000", "--places", "4"},
                     {"--bar", "1.25", "--ball", "1", "--increment", "0.015625",
                      "--long-dist-per-div", "0.001", "--cross-dist-per-div", "0.001", "--places",
                      "4"},
                     {"Bar diameter = 1 1/4", "Longitudinal Increment = 1/64",
                      "Longitudinal Distance per Division = 1/1000",
                      "Cross Feed Distance per Division = 1/1000"},
                     ""},
        FractionCase{"improperFraction",
                     {"--bar", "5/4", "--ball", "1", "--increment", "1/32"},
                     {"--bar", "1.25", "--ball", "1", "--increment", "0.03125"},
                     {"Bar diameter = 5/4", "Longitudinal Increment = 1/32"},
                     ""},
        FractionCase{"cornerRadius",
                     {"--bar", "1", "--ball", "1", "--plan", "leftover", "--leftover", "1/500",
                      "--corner-radius", "1/64"},
                     {"--bar", "1", "--ball", "1", "--plan", "leftover", "--leftover", "0.002",
                      "--corner-radius", "0.015625"},
                     {"Largest Leftover = 1/500", "Corner Radius = 1/64"},
                     ""},
        FractionCase{"secondHalf",
                     {"--bar", "1", "--ball", "3/4", "--increment", "1/64", "--neck", "3/8",
                      "--tool-width", "1/8", "--neck-length", "1/4"},
                     {"--bar", "1", "--ball", "0.75", "--increment", "0.015625", "--neck", "0.375",
                      "--tool-width", "0.125", "--neck-length", "0.25"},
                     {"Ball diameter = 3/4", "Longitudinal Increment = 1/64", "Neck Diameter = 3/8",
                      "Tool Width = 1/8", "Neck Length = 1/4"},
                     ""},
        FractionCase{"ballOnAShaft",
                     {"--form", "shaft", "--bar", "1", "--ball", "1", "--ball-centre", "3/4",
                      "--shaft", "1/2", "--increment", "1/32"},
                     {"--form", "shaft", "--bar", "1", "--ball", "1", "--ball-centre", "0.75",
                      "--shaft", "0.5", "--increment", "0.03125"},
                     {"Ball Centre = 3/4", "Shaft Diameter = 1/2", "Longitudinal Increment = 1/32"},
                     ""},
        FractionCase{
            "edgeRadius",
            {"--form", "edge", "--bar", "1", "--edge-radius", "1/8", "--increment", "1/64"},
            {"--form", "edge", "--bar", "1", "--edge-radius", "0.125", "--increment", "0.015625"},
            {"Edge Radius = 1/8", "Longitudinal Increment = 1/64"},
            ""},
        // The square root's error, as for -0.375.
        FractionCase{"negative",
                     {"--increment", "-3/8"},
                     {"--increment", "-0.375"},
                     {"Longitudinal Increment = -3/8"},
                     ""},
        FractionCase{
            "commaSeparator",
            {"--decimal-separator", ",", "--bar", "1 1/4", "--ball", "1", "--increment", "0,05"},
            {"--decimal-separator", ",", "--bar", "1,25", "--ball", "1", "--increment", "0,05"},
            {"Bar diameter = 1 1/4"},
            ""},
        FractionCase{"blanksAround",
                     {"--bar", "  1  1/4 ", "--ball", "1", "--increment", "1/16"},
                     {"--bar", "1.25", "--ball", "1", "--increment", "0.0625"},
                     {"Bar diameter = 1  1/4", "Longitudinal Increment = 1/16"},
                     ""},
        // No fractions: read as before, and named where characters between digits are dropped.
        FractionCase{"divisionByZero",
                     {"--bar", "1 1/0", "--increment", "1"},
                     {"--bar", "110", "--increment", "1"},
                     {},
                     "globturn-table: --bar 1 1/0 reads as 110\n"},
        FractionCase{"separatorInAFraction",
                     {"--decimal-separator", ",", "--tool-width", "1 0,5/2"},
                     {"--decimal-separator", ",", "--tool-width", "1052"},
                     {},
                     "globturn-table: --tool-width 1 0,5/2 reads as 1052\n"},
        FractionCase{"unitAfterAFraction",
                     {"--corner-radius", "1/2 in", "--increment", "1"},
                     {"--corner-radius", "12", "--increment", "1"},
                     {},
                     "globturn-table: --corner-radius 1/2 in reads as 12\n"},
        FractionCase{"hyphenatedMixedNumber",
                     {"--corner-radius", "1-1/4"},
                     {"--corner-radius", "0"},
                     {},
                     "globturn-table: --corner-radius 1-1/4 reads as 0\n"},
        FractionCase{"originCountsDivisions",
                     {"--long-origin", "1/2"},
                     {"--long-origin", "12"},
                     {},
                     "globturn-table: --long-origin 1/2 reads as 12\n"},
        FractionCase{"decimalJoined",
                     {"--tool-width", "1.5 x 2"},
                     {"--tool-width", "1.52"},
                     {},
                     "globturn-table: --tool-width 1.5 x 2 reads as 1.52\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rule for values that come from a job file. The file writes its decimals with a full
// stop even though the run uses a comma: its 0.002 must match the 0,002 of the reference run.
TEST(FractionTexts, inAJobFile_readAsTheirValues_theHeaderAsTyped) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "globturn-fraction-test.globturn";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program opens it.
    std::ofstream(path, std::ios::binary)
        << "[Job]\nVersion = 1\nBarDiameter = 1 1/4\nBallDiameter = 1\nCornerRadius = 1/64\n"
           "PlannerCutPlan = leftover\nPlannerLeftover = 0.002\n";
    const TableRun run = RunTable({"--job", path.string(), "--decimal-separator", ","});
    const TableRun read =
        RunTable({"--bar", "1,25", "--ball", "1", "--corner-radius", "0,015625", "--plan",
                  "leftover", "--leftover", "0,002", "--decimal-separator", ","});
    // Removed before the checks, because a failing ASSERT leaves the function at once and would
    // leave the file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = run.Lines();
    // Guards the fixed indices 1 and 10 used below.
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[1], "Bar diameter = 1 1/4");
    EXPECT_EQ(lines[10], "Corner Radius = 1/64");
    // Puts the decimal spelling in place of the two fractions, after which the whole report must
    // equal the reference, rows included.
    lines[1] = "Bar diameter = 1,25";
    lines[10] = "Corner Radius = 0,015625";
    EXPECT_EQ(lines, read.Lines());
}

} // namespace
