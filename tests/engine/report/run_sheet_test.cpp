// The run sheet's reading of the report text and its pages: the header block, the column header
// and the cut rows found again in text that may have been edited, and what goes on which page.
#include "cut_report.h"
#include "run_sheet_pages.h"
#include "run_sheet_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace globturn {
namespace {

// Runs the real chain of reading, computing and writing on untouched inputs, so the text is 23
// header lines, a column header and 200 rows. Changing a default input moves the counts and row
// positions that the tests below rely on.
std::string FirstRunReport(const ShownColumns& columns = {}) {
    return CutReportText(ComputeSchedule(ReadCutJob(CutInputs{}, '.')), columns, '.');
}

// A text with n line breaks gives n + 1 lines, so an empty text gives one empty line and a final
// break would add another. The report ends without a break, which is why lines.back() is its last
// row in the edits below.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    lines.push_back(text.substr(at));
    return lines;
}

// The exact inverse of Split: breaks go between the lines and none after the last, so an unedited
// report comes back character for character.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    return text;
}

// Counts by flag and not by the table's size, because the table also keeps lines between the rows
// that are not cuts.
std::size_t Cuts(const ReadReport& report) {
    return static_cast<std::size_t>(std::count_if(report.Table.begin(), report.Table.end(),
                                                  [](const TableLine& l) { return l.IsCut; }));
}

TEST(RecogniseReport, firstRunReport_fallsIntoItsParts) {
    const ReadReport report = RecogniseReport(FirstRunReport());
    ASSERT_TRUE(report.Recognised);
    ASSERT_EQ(report.Header.size(), 23u);
    EXPECT_EQ(report.Header.front(), "Incremental Sphere Turning Data");
    EXPECT_EQ(report.Header[11], "N = cut number");
    EXPECT_EQ(
        report.ColumnHeader,
        "  N       XF       DX       YF       DY       WD       XT       XD       YT       YD");
    ASSERT_EQ(report.Table.size(), 200u);
    EXPECT_EQ(Cuts(report), 200u);
    EXPECT_EQ(
        report.Table.back().Text,
        "199    9.950    0.050    0.000    0.000   20.000        3     98.0        0      0.0");
    EXPECT_TRUE(report.After.empty());
}

// The blank before the closing line belongs to After as well: the table ends at its last cut row.
TEST(RecogniseReport, largestLeftoverLineFollowsTheRows) {
    ShownColumns columns;
    columns.Show("LH");
    const ReadReport report = RecogniseReport(FirstRunReport(columns));
    ASSERT_TRUE(report.Recognised);
    EXPECT_EQ(Cuts(report), 200u);
    EXPECT_EQ(report.After, (std::vector<std::string>{"", "Largest leftover = 0.050 at cut 1"}));
}

// Each of the nine default columns has one legend line, so hiding them takes the header from 23
// lines to 14. A bare "  N" is still enough to find the table.
TEST(RecogniseReport, noColumns_theCutNumbersAlone) {
    const ReadReport report = RecogniseReport(FirstRunReport(ShownColumns::None()));
    ASSERT_TRUE(report.Recognised);
    EXPECT_EQ(report.ColumnHeader, "  N");
    EXPECT_EQ(Cuts(report), 200u);
    EXPECT_EQ(report.Header.size(), 14u);
}

// Hand edits, each made to the first-run report: the row count, the lines that are not cuts
// among the rows and the lines after them.
struct EditCase {
    const char* name;
    // A plain function pointer suffices because the lambdas in the cases capture nothing; each
    // edits the split lines in place before they are joined again.
    void (*edit)(std::vector<std::string>& lines);
    std::size_t cuts;
    std::size_t notCuts; // the table's lines that are not cut rows
    std::size_t after;
};

class EditedReport : public testing::TestWithParam<EditCase> {};

// The subtraction cannot wrap around, as the cuts are counted from the same table. Every edit here
// must leave the report recognised: a damaged row costs that row and not the whole table.
TEST_P(EditedReport, isReadLineByLine) {
    std::vector<std::string> lines = Split(FirstRunReport());
    GetParam().edit(lines);
    const ReadReport report = RecogniseReport(Join(lines));
    ASSERT_TRUE(report.Recognised);
    EXPECT_EQ(Cuts(report), GetParam().cuts);
    EXPECT_EQ(report.Table.size() - Cuts(report), GetParam().notCuts);
    EXPECT_EQ(report.After.size(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditedReport,
    testing::Values(
        EditCase{"noteAmongTheRows", [](auto& l) { l.insert(l.begin() + 30, "tool changed here"); },
                 200, 1, 0},
        EditCase{"wordAddedToARow", [](auto& l) { l[30] += " done"; }, 199, 1, 0},
        EditCase{"cellDeleted", [](auto& l) { l[30].resize(l[30].size() - 9); }, 199, 1, 0},
        EditCase{"notesAfterTheRows",
                 [](auto& l) {
                     l.push_back("");
                     l.push_back("checked by J.");
                 },
                 200, 0, 2},
        EditCase{"lastRowsDeleted", [](auto& l) { l.resize(l.size() - 150); }, 50, 0, 0},
        EditCase{"tabsAndBlanksInTheColumnHeader",
                 [](auto& l) { l[23] = "  N\tXF DX  YF DY WD XT XD YT YD"; }, 200, 0, 0},
        EditCase{"rowsBeyondAThousand", [](auto& l) { l.back() = "1000 1 2 3 4 5 6 7 8 9"; }, 200,
                 0, 0},
        EditCase{"lastRowEditedAway", [](auto& l) { l.back() = "finished early"; }, 199, 0, 1}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(RecogniseReport, wordAddedToARow_keepsTheRowAmongTheTable) {
    std::vector<std::string> lines = Split(FirstRunReport());
    lines[30] += " done";
    const ReadReport report = RecogniseReport(Join(lines));
    ASSERT_EQ(report.Table.size(), 200u);
    EXPECT_EQ(report.Table[6].Text, lines[30]);
    EXPECT_FALSE(report.Table[6].IsCut);
    EXPECT_TRUE(report.Table[5].IsCut);
}

// None of these texts has a usable column header: there is nothing at all, a note, a legend with a
// row but no header, and a header naming an unknown column. The whole text must come back as
// header lines, so that no words of it are lost.
TEST(RecogniseReport, textBeyondRecognition_isAllHeader) {
    for (const std::string& text :
         {std::string(), std::string("a note\n\nanother"), std::string("N = cut number\n  0  1"),
          std::string("  N  XF  QQ\n  0  1  2")}) {
        // Split would give one empty line for an empty text, whereas the recognised report has no
        // lines at all, hence the special case.
        std::vector<std::string> lines = text.empty() ? std::vector<std::string>{} : Split(text);
        const ReadReport report = RecogniseReport(text);
        EXPECT_FALSE(report.Recognised) << text;
        EXPECT_EQ(report.Header, lines) << text;
        EXPECT_TRUE(report.Table.empty());
    }
    // Rows alone do not make a table. Without the column header the remaining 224 − 1 = 223 lines
    // all count as header, although 200 of them still look like cuts.
    std::vector<std::string> lines = Split(FirstRunReport());
    lines.erase(lines.begin() + 23);
    const ReadReport report = RecogniseReport(Join(lines));
    EXPECT_FALSE(report.Recognised);
    EXPECT_EQ(report.Header.size(), 223u);
}

struct RowEdit {
    const char* name;
    std::size_t row;  // the table's line edited
    std::string from; // replaced once in that line
    std::string to;
    bool edited;
};

class EditedRow : public ::testing::TestWithParam<RowEdit> {};

// The comparison is by cells, so wider or narrower blanks mark nothing. The replacement takes the
// first match in the line: in row 100, "0.0" is first found in the DX cell, and 0.050 becomes
// 0.350. Changing 199 to 200 gives a number that the computed table does not have, which also
// counts as an edit.
INSTANTIATE_TEST_SUITE_P(MarkEditedRows, EditedRow,
                         ::testing::Values(RowEdit{"unchanged", 100, "", "", false},
                                           RowEdit{"blanksWidened", 100, "    ", "      ", false},
                                           RowEdit{"blanksNarrowed", 100, "    ", " ", false},
                                           RowEdit{"lastDigit", 100, "0.0", "0.3", true},
                                           RowEdit{"cutNumber", 100, "100", "101", true},
                                           RowEdit{"numberNotComputed", 199, "199", "200", true},
                                           RowEdit{"firstRow", 0, "0.000", "0.001", true}),
                         [](const ::testing::TestParamInfo<RowEdit>& info) {
                             return std::string(info.param.name);
                         });

// The edited text is set beside a fresh computation of the same job. MarkEditedRows sets the flags
// in its first argument and returns whether it marked anything; the loop then checks that no
// neighbouring row was marked too.
TEST_P(EditedRow, isMarkedAloneWhenItsCellsDiffer) {
    const std::string computed = FirstRunReport();
    const ReadReport expected = RecogniseReport(computed);
    std::string text = expected.Table.at(GetParam().row).Text;
    if (!GetParam().from.empty()) {
        const std::size_t at = text.find(GetParam().from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, GetParam().from.size(), GetParam().to);
    }
    std::vector<std::string> lines = Split(computed);
    // The 1 stands for the column header between the header block and the table's first row.
    lines.at(expected.Header.size() + 1 + GetParam().row) = text;
    ReadReport report = RecogniseReport(Join(lines));
    // The edits keep the number of cells, so the row must still be read as a cut; otherwise the
    // test would be about recognition and not about marking.
    ASSERT_EQ(Cuts(report), 200u);
    EXPECT_EQ(MarkEditedRows(report, expected), GetParam().edited);
    for (std::size_t i = 0; i < report.Table.size(); ++i) {
        EXPECT_EQ(report.Table[i].Edited, GetParam().edited && i == GetParam().row) << i;
    }
}

// The flag is set by hand here, so this test depends only on how the sheet's items are built. The
// last member of SheetParts tells whether the table fits the sheet's width; the 0 before it asks
// for no picture.
TEST(MarkEditedRows, noteFollowsTheRowsAndTooWideTableGivesItsPlace) {
    ShownColumns columns;
    columns.Show("LH");
    const ReadReport computed = RecogniseReport(FirstRunReport(columns));
    ReadReport report = computed;
    report.Table[3].Edited = true;
    const std::vector<std::string> feeds{"feed"};
    const std::vector<std::string> procedure{"how"};
    const std::vector<SheetItem> items =
        RunSheetItems(report, SheetParts{feeds, procedure, 0, true});
    std::vector<std::string> closing;
    int marked = 0;
    for (const SheetItem& item : items) {
        if (item.Kind == SheetItemKind::Closing) {
            closing.push_back(item.Text);
        }
        marked += item.Edited ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
    // The note about edited rows comes first, right after the table, with a blank of its own; the
    // report's own closing lines keep their order behind it.
    EXPECT_EQ(closing, (std::vector<std::string>{"", std::string(EditedRowsNote), "",
                                                 "Largest leftover = 0.050 at cut 1"}));
    // Gives the position of the first item with this text, or the list's length when there is
    // none, so a missing "how" cannot pass for one that stands two places after "feed".
    const auto at = [&](const std::vector<SheetItem>& list, const std::string& text) {
        return std::find_if(list.begin(), list.end(),
                            [&](const SheetItem& item) { return item.Text == text; }) -
               list.begin();
    };
    EXPECT_EQ(at(items, "how"), at(items, "feed") + 2);

    // When the table does not fit, its column header, rows and closing kinds all disappear and a
    // single line takes their place. The largest leftover is still printed last, now as an item
    // outside the table.
    const std::vector<SheetItem> narrow =
        RunSheetItems(report, SheetParts{feeds, procedure, 0, false});
    EXPECT_TRUE(std::none_of(narrow.begin(), narrow.end(),
                             [](const SheetItem& item) { return InTable(item.Kind); }));
    EXPECT_EQ(narrow.at(narrow.size() - 3).Text, TableTooWideLine);
    EXPECT_EQ(narrow.back().Text, "Largest leftover = 0.050 at cut 1");
}

// A job made without inputs feeds both dials in the positive direction. The longitudinal line is
// always first, and each flag changes only its own line.
TEST(FeedDirectionLines, sayEachDialsDirection) {
    CutJob job;
    EXPECT_EQ(FeedDirectionLines(job),
              (std::array<std::string, 2>{"Longitudinal feed: positive", "Cross feed: positive"}));
    job.CrossPositiveFeed = false;
    EXPECT_EQ(FeedDirectionLines(job),
              (std::array<std::string, 2>{"Longitudinal feed: positive", "Cross feed: negative"}));
    job.LongPositiveFeed = false;
    job.CrossPositiveFeed = true;
    EXPECT_EQ(FeedDirectionLines(job)[0], "Longitudinal feed: negative");
}

// The same two lines FeedDirectionLines gives for a job with both feeds positive, written out here
// so that the item tests do not depend on it.
const std::vector<std::string> Feeds{"Longitudinal feed: positive", "Cross feed: positive"};

// With LH the header block has 24 lines, of which the two closing blanks are dropped. The sum then
// follows the order of the sheet: 22 header lines, a blank, 2 feeds, a blank, the picture, a
// blank, the column header, 200 cuts and 2 closing lines, 231 in all.
TEST(RunSheetItems, headerBlockFeedsPictureThenTheTable) {
    ShownColumns columns;
    columns.Show("LH");
    const auto items = RunSheetItems(RecogniseReport(FirstRunReport(columns)), Feeds, 12);
    // The header block without its two closing blanks.
    ASSERT_EQ(items.size(), 22u + 1 + 2 + 1 + 1 + 1 + 1 + 200 + 2);
    EXPECT_EQ(items[21].Text, "YD = Number of cross feed divisions");
    EXPECT_EQ(items[22].Text, "");
    EXPECT_EQ(items[23].Text, Feeds[0]);
    EXPECT_EQ(items[24].Text, Feeds[1]);
    EXPECT_EQ(items[25].Text, "");
    EXPECT_EQ(items[26].Kind, SheetItemKind::Picture);
    EXPECT_EQ(items[26].Lines, 12);
    EXPECT_EQ(items[27].Text, "");
    EXPECT_EQ(items[28].Kind, SheetItemKind::ColumnHeader);
    EXPECT_EQ(items[29].Kind, SheetItemKind::Cut);
    EXPECT_EQ(items[228].Kind, SheetItemKind::Cut);
    EXPECT_EQ(items[229].Kind, SheetItemKind::Closing);
    EXPECT_EQ(items[230].Text, "Largest leftover = 0.050 at cut 1");
    for (const SheetItem& item : items) {
        EXPECT_EQ(InTable(item.Kind),
                  item.Kind != SheetItemKind::Text && item.Kind != SheetItemKind::Picture);
    }
}

// Without a recognised table there is no header block to put first, so the feeds and the picture
// lead and the text follows as plain lines. With no text, feeds or picture, not even the
// separating blanks remain.
TEST(RunSheetItems, textNotRecognised_followsFeedsAndPictureAsPlainLines) {
    const auto items = RunSheetItems(RecogniseReport("a note\nanother"), Feeds, 3);
    std::vector<std::pair<SheetItemKind, std::string>> seen;
    for (const SheetItem& item : items) {
        seen.emplace_back(item.Kind, item.Text);
    }
    using K = SheetItemKind;
    EXPECT_EQ(seen, (std::vector<std::pair<K, std::string>>{{K::Text, Feeds[0]},
                                                            {K::Text, Feeds[1]},
                                                            {K::Text, ""},
                                                            {K::Picture, ""},
                                                            {K::Text, ""},
                                                            {K::Text, "a note"},
                                                            {K::Text, "another"}}));
    EXPECT_TRUE(RunSheetItems(RecogniseReport(""), {}, 0).empty());
}

// The pages of the first-run sheet at several page heights: the invariants a machinist counts on.
class FirstRunPages : public testing::TestWithParam<int> {};

TEST_P(FirstRunPages, keepEveryCutOnceUnderItsColumnHeader) {
    const int room = GetParam();
    ShownColumns columns;
    columns.Show("LH");
    // The picture takes 20 lines, more than the whole page at heights 2, 3, 4 and 7, so those runs
    // also cover a page that holds one item too tall for it.
    const auto items = RunSheetItems(RecogniseReport(FirstRunReport(columns)), Feeds, 20);
    const auto pages = PaginateRunSheet(items, room);
    std::map<std::string, int> cuts;
    std::size_t placed = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const SheetPage& page = pages[p];
        ASSERT_FALSE(page.empty());
        int lines = 0;
        bool holdsRows = false;
        for (std::size_t i = 0; i < page.size(); ++i) {
            lines += page[i].Lines;
            holdsRows = holdsRows || page[i].Kind == SheetItemKind::Cut;
            if (page[i].Kind == SheetItemKind::Cut) {
                // The row's text serves as its key. It begins with the cut number, so no two rows
                // share it, and a count above one means a row was printed twice.
                ++cuts[page[i].Text];
            }
            // A column header at the top of a later page is taken for a repeat and left out, so
            // that the count can be compared with the list of items, where the header stands once.
            if (page[i].Kind != SheetItemKind::ColumnHeader || p == 0 || i > 0) {
                ++placed;
            }
        }
        // Only a page with a single item may be over-full, since an item cannot be split.
        EXPECT_TRUE(lines <= room || page.size() == 1) << "page " << p;
        EXPECT_NE(page.back().Kind, SheetItemKind::ColumnHeader) << "page " << p;
        if (p > 0) {
            EXPECT_FALSE(page.front().Kind == SheetItemKind::Text && page.front().Text.empty());
            // Holds in both directions: a later page with rows starts with the column header, and
            // a later page without rows, such as one holding only closing lines, does not repeat
            // it.
            EXPECT_EQ(page.front().Kind == SheetItemKind::ColumnHeader, holdsRows) << "page " << p;
        }
    }
    EXPECT_EQ(cuts.size(), 200u);
    EXPECT_TRUE(std::all_of(cuts.begin(), cuts.end(), [](const auto& c) { return c.second == 1; }));
    // Nothing lost but blanks that would have started a page.
    std::size_t blanks = 0;
    for (const SheetItem& item : items) {
        blanks += item.Kind != SheetItemKind::Picture && item.Text.empty();
    }
    EXPECT_LE(placed, items.size());
    EXPECT_GE(placed + blanks, items.size());
    // The closing lines together, and with the last row where a page holds the column header,
    // the row and them.
    const SheetPage& last = pages.back();
    EXPECT_EQ(last.back().Text, "Largest leftover = 0.050 at cut 1");
    // Four lines are the least that hold the column header, the last row, the blank and the
    // closing line together. At heights 2 and 3 the closing line may stand without its row.
    if (room >= 4) {
        ASSERT_GE(last.size(), 3u);
        EXPECT_EQ(last[last.size() - 2].Kind, SheetItemKind::Closing);
        EXPECT_EQ(last[last.size() - 3].Kind, SheetItemKind::Cut);
    }
}

// The heights are not arbitrary. The check on the first item of a later page needs the table to
// begin on the first page or at the top of another. At 21 the picture and its blank fill a page
// exactly; at 60 the table starts on page one. Filled in order, a height of 30 would put the
// picture above the column header on page two and fail that check.
INSTANTIATE_TEST_SUITE_P(Heights, FirstRunPages, testing::Values(2, 3, 4, 7, 21, 60, 65, 300));

// At a height of one the column header can never share a page with a row. It must then be placed
// once and not repeated, or the repeats would take up every page and the rows would never get
// their turn.
TEST(PaginateRunSheet, pagesOfOneLine_stillTakeEveryItemInOrder) {
    using K = SheetItemKind;
    const std::vector<SheetItem> items{{K::Text, "a"},
                                       {K::ColumnHeader, "  N"},
                                       {K::Cut, "  0"},
                                       {K::Cut, "  1"},
                                       {K::Closing, "end"}};
    std::vector<std::string> placed;
    for (const SheetPage& page : PaginateRunSheet(items, 1)) {
        ASSERT_EQ(page.size(), 1u);
        placed.push_back(page.front().Text);
    }
    EXPECT_EQ(placed, (std::vector<std::string>{"a", "  N", "  0", "  1", "end"}));
}

// The two texts and the column header would fill the three lines exactly and leave the header at
// the foot of the page with no row below it. It moves on instead, and page one stays a line short.
TEST(PaginateRunSheet, columnHeaderGoesOverWithItsFirstRow) {
    using K = SheetItemKind;
    const std::vector<SheetItem> items{
        {K::Text, "a"}, {K::Text, "b"}, {K::ColumnHeader, "  N"}, {K::Cut, "  0"}, {K::Cut, "  1"}};
    const auto pages = PaginateRunSheet(items, 3);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 2u);
    ASSERT_EQ(pages[1].size(), 3u);
    EXPECT_EQ(pages[1][0].Kind, K::ColumnHeader);
    EXPECT_EQ(pages[1][2].Text, "  1");
}

// The items take five lines. At height 4, filling page one would part the blank from "Largest", so
// page one stops after cut 0 and page two takes the repeated header, cut 1, the blank and
// "Largest". At height 3 that group of four does not fit, so page one keeps both rows.
TEST(PaginateRunSheet, closingLinesMoveTogether) {
    using K = SheetItemKind;
    const std::vector<SheetItem> items{{K::ColumnHeader, "  N"},
                                       {K::Cut, "  0"},
                                       {K::Cut, "  1"},
                                       {K::Closing, ""},
                                       {K::Closing, "Largest"}};
    // The last row goes over with them, under the column header; the blank between stays.
    const auto pages = PaginateRunSheet(items, 4);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 2u);
    ASSERT_EQ(pages[1].size(), 4u);
    EXPECT_EQ(pages[1][0].Kind, K::ColumnHeader);
    EXPECT_EQ(pages[1][1].Text, "  1");
    EXPECT_EQ(pages[1][3].Text, "Largest");
    // Where the page cannot hold the row with them, they go over alone, without their blank.
    const auto small = PaginateRunSheet(items, 3);
    ASSERT_EQ(small.size(), 2u);
    ASSERT_EQ(small[1].size(), 1u);
    EXPECT_EQ(small[1][0].Text, "Largest");
}

// The third value is the item's height in lines; the other items leave it out and count as one
// line each. The picture's 9 lines exceed the page's 4, so "a" ends its page early and "b" starts
// a new one.
TEST(PaginateRunSheet, aPictureTallerThanAPageHasOneOfItsOwn) {
    using K = SheetItemKind;
    const std::vector<SheetItem> items{{K::Text, "a"}, {K::Picture, "", 9}, {K::Text, "b"}};
    const auto pages = PaginateRunSheet(items, 4);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].front().Kind, K::Picture);
    EXPECT_EQ(pages[2].front().Text, "b");
}

// An empty sheet still has one page, so code that takes the first page finds one.
TEST(PaginateRunSheet, nothingGivesOneEmptyPage) {
    const auto pages = PaginateRunSheet({}, 50);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].empty());
}

// Codes are matched in capitals only, so "us" is not taken for "US", and an empty code, as when no
// territory is known, does not select Letter.
TEST(UsesLetterPaper, theAmericasLetterTerritories) {
    for (const char* code : {"US", "CA", "MX", "PH", "CL"}) {
        EXPECT_TRUE(UsesLetterPaper(code)) << code;
    }
    for (const char* code : {"GB", "DE", "FR", "AU", "JP", "", "us"}) {
        EXPECT_FALSE(UsesLetterPaper(code)) << code;
    }
}

} // namespace
} // namespace globturn
