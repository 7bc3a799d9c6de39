// The table read back from report texts: kept reports, a heading between the halves' rows, the
// comma as separator and the lines below the table.
#include "kept_report.h"
#include "report_table_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace globturn {
namespace {

// A kept report's standard output: what follows the line "---".
TEST(ReportTableReader, readsAKeptReportsRowsAndItsLargestLine) {
    const ReadTable table = ReadReportTable(KeptReport("corner-radius-lh"));
    ASSERT_EQ(table.Columns, (std::vector<std::string>{"XF", "YF", "WD", "LH"}));
    ASSERT_EQ(table.Rows.size(), 25u);
    EXPECT_EQ(table.Rows[1].N, 1);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[1], "XF"), 0.144);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[1], "YF"), 8.675);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[24], "WD"), 20);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[24], "LH"), 0.042);
    EXPECT_FALSE(table.RowsBeforeBreak);
    ASSERT_EQ(table.Largest.size(), 1u);
    EXPECT_EQ(table.Largest[0].Name, "Largest leftover");
    EXPECT_DOUBLE_EQ(table.Largest[0].Value, 0.1);
    EXPECT_EQ(table.Largest[0].Cut, 1);
    EXPECT_FALSE(table.Largest[0].After);
}

TEST(ReportTableReader, readsEveryColumnOfTheDialPairs) {
    const ReadTable table = ReadReportTable(KeptReport("neck-cuts-width"));
    ASSERT_EQ(table.Columns,
              (std::vector<std::string>{"XF", "DX", "YF", "DY", "WD", "XT", "XD", "YT", "YD"}));
    ASSERT_EQ(table.Rows.size(), 21u);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[20], "XF"), 22.023);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[20], "YD"), 40);
    const std::vector<std::string> below{
        "The neck meets the ball in a radius of 0.4, the tool's corner."};
    EXPECT_EQ(table.LinesBelow, below);
}

TEST(ReportTableReader, marksALineBetweenTheRowsAndReadsLinesBelow) {
    const std::string text = "Incremental Sphere Turning Data\n"
                             "Bar diameter = 20\n"
                             "\n"
                             "  N       XF       YF       LH\n"
                             "  0    0,000   10,000    0,000\n"
                             "  1    1,000    5,641    0,050\n"
                             "\n"
                             "Second half: the parting tool's tailstock-side corner\n"
                             "  2   13,000    0,000    0,000\n"
                             "\n"
                             "The neck meets the ball in a radius of 0,4, the tool's corner.\n"
                             "Largest leftover = 2,502 after cut 14\n";
    const ReadTable table = ReadReportTable(text, ',');
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[1], "YF"), 5.641);
    ASSERT_TRUE(table.RowsBeforeBreak);
    EXPECT_EQ(*table.RowsBeforeBreak, 2u);
    ASSERT_EQ(table.LinesBelow.size(), 2u);
    ASSERT_EQ(table.Largest.size(), 1u);
    EXPECT_DOUBLE_EQ(table.Largest[0].Value, 2.502);
    EXPECT_EQ(table.Largest[0].Cut, 14);
    EXPECT_TRUE(table.Largest[0].After);
}

TEST(ReportTableReader, readsNothingWithoutAHeader) {
    const ReadTable table = ReadReportTable("Incremental Sphere Turning Data\n  0    0.000\n");
    EXPECT_TRUE(table.Columns.empty());
    EXPECT_TRUE(table.Rows.empty());
}

} // namespace
} // namespace globturn
