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
    // ASSERT rather than EXPECT, because the checks below index up to row 24 and must not run on a
    // shorter table.
    ASSERT_EQ(table.Rows.size(), 25u);
    EXPECT_EQ(table.Rows[1].N, 1);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[1], "XF"), 0.144);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[1], "YF"), 8.675);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[24], "WD"), 20);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[24], "LH"), 0.042);
    // No line of text stands between two of the rows, so the break is never set.
    EXPECT_FALSE(table.RowsBeforeBreak);
    ASSERT_EQ(table.Largest.size(), 1u);
    EXPECT_EQ(table.Largest[0].Name, "Largest leftover");
    EXPECT_DOUBLE_EQ(table.Largest[0].Value, 0.1);
    EXPECT_EQ(table.Largest[0].Cut, 1);
    EXPECT_FALSE(table.Largest[0].After);
}

// Checks a wide header, where a cell is found by its column's name and not by a fixed place.
TEST(ReportTableReader, readsEveryColumnOfTheDialPairs) {
    const ReadTable table = ReadReportTable(KeptReport("neck-cuts-width"));
    ASSERT_EQ(table.Columns,
              (std::vector<std::string>{"XF", "DX", "YF", "DY", "WD", "XT", "XD", "YT", "YD"}));
    ASSERT_EQ(table.Rows.size(), 21u);
    // The last row's first and last columns, cells 0 and 8: a shift anywhere along the row would
    // show in one of them.
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[20], "XF"), 22.023);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[20], "YD"), 40);
    const std::vector<std::string> below{
        "The neck meets the ball in a radius of 0.4, the tool's corner."};
    // Comparing the whole list also proves that blank lines are dropped and that no row was
    // mistaken for text.
    EXPECT_EQ(table.LinesBelow, below);
}

// Uses the decimal comma throughout, and puts a title and a "name = value" line above the header
// to show that both are passed over.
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
    // Rows 0 and 1 come before the heading. The blank line beside it doesn't count as a break by
    // itself.
    EXPECT_EQ(*table.RowsBeforeBreak, 2u);
    // The sentence about the neck and the largest line; the blank line above them is left out. The
    // sentence has no " = ", so it adds nothing to Largest.
    ASSERT_EQ(table.LinesBelow.size(), 2u);
    ASSERT_EQ(table.Largest.size(), 1u);
    EXPECT_DOUBLE_EQ(table.Largest[0].Value, 2.502);
    EXPECT_EQ(table.Largest[0].Cut, 14);
    EXPECT_TRUE(table.Largest[0].After);
}

// A table of an outline: a flank, two valleys (one under the second half's heading), a later
// flank, roughing passes and the stop column's cells.
TEST(ReportTableReader, partsTheRowsIntoStretchesWithTheirTools) {
    // The literals that end in a space join with the "roughing\n" after them into one line of the
    // report, so the text holds seven rows.
    const std::string text = "  N       XF       YF       WD       LH       XS       ST       SD\n"
                             "  0    0.000    3.000   14.000    0.000    0.000        0      0.0\n"
                             "  1    2.000    2.000   16.000    0.000    0.000        0      0.0 "
                             "roughing\n"
                             "  2    4.000    1.000   18.000    0.121    0.000        0      0.0\n"
                             "Valley 1: the parting tool, 3 wide; XF reads its chuck-side edge\n"
                             "  3    9.000    1.500   17.000    0.000   12.500        0    500.0 "
                             "roughing\n"
                             "  4    9.000    2.000   16.000    0.050   12.000        0    480.0\n"
                             "\n"
                             "Flank 2: the facing tool\n"
                             "  5   20.000    0.500   19.000    0.030    0.000        0      0.0\n"
                             "Second half: the parting tool, 3 wide; XF reads its chuck-side edge\n"
                             "  6   24.000    1.000   18.000    0.000   24.000        0    960.0\n"
                             "\n"
                             "Largest leftover = 0.121 at cut 2\n";
    const ReadTable table = ReadReportTable(text);
    ASSERT_EQ(table.Columns, (std::vector<std::string>{"XF", "YF", "WD", "LH", "XS", "ST", "SD"}));
    ASSERT_EQ(table.Rows.size(), 7u);
    ASSERT_EQ(table.Stretches.size(), 4u);
    // The second half's heading gives the valley tool like a numbered valley, but its number stays
    // 0.
    const std::vector<ReadTool> tools{ReadTool::Facing, ReadTool::Valley, ReadTool::Facing,
                                      ReadTool::Valley};
    // Rows 0 to 2 come before any heading, 3 and 4 under valley 1, 5 under flank 2 and 6 under the
    // second half.
    const std::vector<std::size_t> firstRows{0, 3, 5, 6};
    const std::vector<long> numbers{0, 1, 2, 0};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(table.Stretches[i].Tool, tools[i]) << "stretch " << i;
        EXPECT_EQ(table.Stretches[i].FirstRow, firstRows[i]) << "stretch " << i;
        EXPECT_EQ(table.Stretches[i].Number, numbers[i]) << "stretch " << i;
    }
    // The first stretch was opened by a row and not by a heading, so it has no text.
    EXPECT_TRUE(table.Stretches[0].Heading.empty());
    EXPECT_EQ(table.Stretches[2].Heading, "Flank 2: the facing tool");
    const std::vector<std::size_t> stretchOf{0, 0, 0, 1, 1, 2, 3};
    const std::vector<bool> roughing{false, true, false, true, false, false, false};
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        EXPECT_EQ(table.Rows[i].Stretch, stretchOf[i]) << "row " << i;
        EXPECT_EQ(table.Rows[i].Roughing, roughing[i]) << "row " << i;
    }
    EXPECT_EQ(table.ToolOf(table.Rows[4]), ReadTool::Valley);
    // Row 3 is a roughing pass: its extra word must not shift the cells, and XS is still the fifth
    // of them.
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[3], "XS"), 12.5);
    EXPECT_DOUBLE_EQ(table.Cell(table.Rows[4], "SD"), 480);
    ASSERT_TRUE(table.RowsBeforeBreak);
    // Headings also stand before rows 5 and 6, but the break stays where the first one, before row
    // 3, put it.
    EXPECT_EQ(*table.RowsBeforeBreak, 3u);
    ASSERT_EQ(table.Largest.size(), 1u);
    EXPECT_EQ(table.Largest[0].Cut, 2);
}

// A table whose first rows are a valley's: the cove of the worked example begins at the bar.
TEST(ReportTableReader, readsAHeadingBeforeTheFirstRow) {
    // The heading comes straight after the header, so it is already pending when row 0 is read.
    const std::string text = "  N       XF       YF       XS\n"
                             "Valley 1: the grooving tool, 1 wide; XF reads its chuck-side edge\n"
                             "  0   11.472    0.121   19.528\n"
                             "  1   11.534    0.241   19.466\n";
    const ReadTable table = ReadReportTable(text);
    // Row 0 takes the valley's heading, so no empty facing stretch is put in front of it.
    ASSERT_EQ(table.Stretches.size(), 1u);
    EXPECT_EQ(table.Stretches[0].Tool, ReadTool::Valley);
    EXPECT_EQ(table.Stretches[0].Number, 1);
    EXPECT_EQ(table.Rows[1].Stretch, 0u);
    // A break needs a row on both sides; this heading has none above it.
    EXPECT_FALSE(table.RowsBeforeBreak);
}

// Lines that only look like headings part no stretch; a word other than "roughing" after the
// cells makes no row.
TEST(ReportTableReader, takesOnlyHeadingsAndTheRoughingWordAsSuch) {
    // "Valley:" lacks the space that must follow the word, and "Flanks" has an "s" in its place.
    // The last line has four words where two columns make a row of three, or of four only when the
    // fourth is "roughing".
    const std::string text = "  N       XF       YF\n"
                             "  0    0.000    3.000\n"
                             "Valley: no number\n"
                             "Flanks 2: not the word\n"
                             "  1    1.000    2.000\n"
                             "  2    2.000    1.000 finishing\n";
    const ReadTable table = ReadReportTable(text);
    ASSERT_EQ(table.Rows.size(), 2u);
    // Both rows share the default stretch, since neither line between them was taken as a heading.
    ASSERT_EQ(table.Stretches.size(), 1u);
    EXPECT_EQ(table.ToolOf(table.Rows[1]), ReadTool::Facing);
    EXPECT_FALSE(table.Rows[1].Roughing);
    // The refused "finishing" line follows the last row read, so it is kept as a line below the
    // table.
    ASSERT_EQ(table.LinesBelow.size(), 1u);
}

// The second line has the look of a row, but without a header there are no columns to measure it
// by, and the reader returns before trying any row.
TEST(ReportTableReader, readsNothingWithoutAHeader) {
    const ReadTable table = ReadReportTable("Incremental Sphere Turning Data\n  0    0.000\n");
    EXPECT_TRUE(table.Columns.empty());
    EXPECT_TRUE(table.Rows.empty());
}

} // namespace
} // namespace globturn
