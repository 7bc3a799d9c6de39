// The checks of an outline's table, on tables written here by hand in the report's form: the
// worked taper and cove, a neck roughed in layers and parted off, a shoulder's inside corner. Each
// as worked out passes; each spoilt as a table could be, the check that should fails.
#include "finished_outline.h"
#include "outline_table_check.h"
#include "report_table_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace globturn::simulation {
namespace {

// A row to print: XS is a valley row's; the heading, if any, stands before it.
struct TextRow {
    double XF = 0;
    double YF = 0;
    double XS = 0;
    double LH = 0;
    bool Roughing = false;
    std::string Heading = {};
};

std::string Cell(double value, int places) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " %9.*f", places, value);
    return buffer;
}

// The table as the report writes it: the header, the rows (a heading line before a stretch's
// first), the largest-leftover line.
std::string ReportText(const std::vector<TextRow>& rows, double barRadius, int places) {
    std::string text = "  N        XF        YF        WD        LH        XS\n";
    std::size_t largest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TextRow& row = rows[i];
        if (!row.Heading.empty()) {
            text += row.Heading + "\n";
        }
        char number[32];
        std::snprintf(number, sizeof number, "%3zu", i);
        text += number + Cell(row.XF, places) + Cell(row.YF, places) +
                Cell(2 * std::max(barRadius - row.YF, 0.0), places) + Cell(row.LH, places) +
                Cell(row.XS, places) + (row.Roughing ? " roughing" : "") + "\n";
        if (row.LH > rows[largest].LH) {
            largest = i;
        }
    }
    char line[96];
    std::snprintf(line, sizeof line, "\nLargest leftover = %.*f at cut %zu\n", places,
                  rows[largest].LH, largest);
    return text + line;
}

std::vector<std::string> Checks(const OutlineJob& job, const std::vector<TextRow>& rows,
                                const OutlineRules& rules = {}) {
    std::vector<std::string> checks;
    for (const TableFinding& finding : CheckOutlineTable(
             job, ReadReportTable(ReportText(rows, 0.5 * job.BarDiameter, 6)), rules)) {
        checks.push_back(finding.Check + ": " + finding.Detail);
    }
    return checks;
}

bool Holds(const std::vector<std::string>& checks, const std::string& check) {
    return std::any_of(checks.begin(), checks.end(),
                       [&](const std::string& found) { return found.starts_with(check); });
}

// The taper Ø10 to Ø20 over 20 on the bar of 20, leftovers of 0.05, sharp tools: 98 cuts.
OutlineJob TaperJob() {
    OutlineJob job;
    job.BarDiameter = 20;
    job.Points = ReadOutlineText("0 10; 20 20");
    job.ToolWidth = 1;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    job.Places = 6;
    return job;
}

std::vector<TextRow> TaperRows() {
    const double sine = 1 / std::sqrt(17.0);
    const double dx = 0.05 / sine;
    std::vector<TextRow> rows{{0, 5, 0, 0}};
    for (int k = 1; k <= 97; ++k) {
        rows.push_back({k * dx, 5 - k * dx / 4, 0, 0.05});
    }
    rows.push_back({20, 0, 0, (20 - 97 * dx) * sine});
    return rows;
}

TEST(OutlineTableCheck, theWorkedTaperPasses) {
    const std::vector<std::string> checks = Checks(TaperJob(), TaperRows());
    EXPECT_TRUE(checks.empty()) << testing::PrintToString(checks);
}

TEST(OutlineTableCheck, aTaperCutMissingLeavesMoreThanItsRowSays) {
    std::vector<TextRow> rows = TaperRows();
    rows.erase(rows.begin() + 50);
    const std::vector<std::string> checks = Checks(TaperJob(), rows);
    EXPECT_TRUE(Holds(checks, "LH differs from what is left: cut 50"))
        << testing::PrintToString(checks);
    EXPECT_TRUE(Holds(checks, "leftover plan leaves more than asked: cut 50"));
    EXPECT_FALSE(Holds(checks, "cut into the work"));
}

TEST(OutlineTableCheck, aTaperCutTooDeepCutsIntoTheWork) {
    std::vector<TextRow> rows = TaperRows();
    rows[40].YF += 0.01;
    const std::vector<std::string> checks = Checks(TaperJob(), rows);
    EXPECT_TRUE(Holds(checks, "cut into the work")) << testing::PrintToString(checks);
}

TEST(OutlineTableCheck, aFooterNamingAnotherLeftoverIsFound) {
    const std::vector<TextRow> rows = TaperRows();
    std::string text = ReportText(rows, 10, 6);
    text.replace(text.find("Largest leftover = 0.050000"), 27, "Largest leftover = 0.060000");
    const std::vector<TableFinding> findings = CheckOutlineTable(TaperJob(), ReadReportTable(text));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Check, "footer differs from the largest leftover");
}

// The cove R 5 about (15, 12) under the bar of 20, a sharp valley tool 1 wide, leftovers of 0.05:
// 41 layers with (distance below the centre)² in steps of 0.4975 from 4, then the deepest where
// the tool's corners stand on the circle.
OutlineJob CoveJob() {
    const double meet = std::sqrt(21.0);
    OutlineJob job;
    job.BarDiameter = 20;
    job.Points = {{0, 20, std::nullopt}, {15 - meet, 20, -5}, {15 + meet, 20, std::nullopt}};
    job.ToolWidth = 1;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    job.Places = 6;
    return job;
}

std::vector<TextRow> CoveRows() {
    std::vector<TextRow> rows;
    for (int k = 1; k <= 41; ++k) {
        const double d2 = 4 + 0.4975 * k;
        const double half = std::sqrt(25 - d2);
        rows.push_back({15 - half + 1, std::sqrt(d2) - 2, 15 + half, 0.05});
    }
    rows.front().Heading = "Valley 1: the grooving tool, 1 wide; XF reads its chuck-side edge";
    rows.push_back({15.5, std::sqrt(24.75) - 2, 15.5, 5 - std::sqrt(24.6475)});
    return rows;
}

TEST(OutlineTableCheck, theWorkedCovePassesWithWhatTheToolCannotReachAtItsBottom) {
    const std::vector<std::string> checks = Checks(CoveJob(), CoveRows());
    EXPECT_TRUE(checks.empty()) << testing::PrintToString(checks);
}

TEST(OutlineTableCheck, aCoveStoppedShortLeavesARing) {
    std::vector<TextRow> rows = CoveRows();
    rows.resize(38);
    const std::vector<std::string> checks = Checks(CoveJob(), rows);
    EXPECT_TRUE(Holds(checks, "ring left where a tool reaches")) << testing::PrintToString(checks);
}

TEST(OutlineTableCheck, aValleyRowStoppedShortOfItsFlankLeavesMoreThanItSays) {
    std::vector<TextRow> rows = CoveRows();
    rows[20].XS -= 0.2;
    const std::vector<std::string> checks = Checks(CoveJob(), rows);
    EXPECT_TRUE(Holds(checks, "LH differs from what is left: cut 2"))
        << testing::PrintToString(checks);
    EXPECT_TRUE(Holds(checks, "leftover plan leaves more than asked: cut 2"));
}

// Valley rows read as facing rows (no heading) cut into the work: the facing tool's flat runs
// back over the cove's end-side flank.
TEST(OutlineTableCheck, valleyRowsWithoutTheirHeadingAreReadAsFacing) {
    std::vector<TextRow> rows = CoveRows();
    rows.front().Heading.clear();
    const std::vector<std::string> checks = Checks(CoveJob(), rows);
    EXPECT_TRUE(Holds(checks, "cut into the work")) << testing::PrintToString(checks);
}

// A neck of Ø8 from 10 to 20 behind a face down from the bar of 20, parted off at 20: the valley
// tool 2 wide in layers of the depth of cut 2 (two roughing passes), then the part-off past the
// axis.
OutlineJob NeckJob() {
    OutlineJob job;
    job.BarDiameter = 20;
    job.Points = ReadOutlineText("0 20; 10 20; 10 8; 20 8");
    job.PartOff = true;
    job.ToolWidth = 2;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    job.DepthOfCut = 2;
    job.Places = 6;
    return job;
}

std::vector<TextRow> NeckRows() {
    return {
        {12, 2, 22, 0, true, "Valley 1: the parting tool, 2 wide; XF reads its chuck-side edge"},
        {12, 4, 22, 0, true},
        {12, 6, 22, 0},
        {22, 10.5, 22, 0}};
}

TEST(OutlineTableCheck, aNeckRoughedInLayersAndPartedOffPasses) {
    const std::vector<std::string> checks = Checks(NeckJob(), NeckRows());
    EXPECT_TRUE(checks.empty()) << testing::PrintToString(checks);
    // The part-off plunges 4 into what stands: within the depth of cut only if it must be.
    OutlineRules rules;
    rules.PartOffWithinDepth = true;
    EXPECT_TRUE(Holds(Checks(NeckJob(), NeckRows(), rules), "deeper than the depth of cut: cut 3"));
}

TEST(OutlineTableCheck, aRoughingPassMissingCutsDeeperThanTheDepthOfCut) {
    std::vector<TextRow> rows = NeckRows();
    rows.erase(rows.begin() + 1);
    const std::vector<std::string> checks = Checks(NeckJob(), rows);
    EXPECT_TRUE(Holds(checks, "deeper than the depth of cut: cut 1 cuts 4.000000"))
        << testing::PrintToString(checks);
}

TEST(OutlineTableCheck, aNeckStoppedShortOfThePartOffLeavesACollar) {
    std::vector<TextRow> rows = NeckRows();
    rows[2].XS = 19;
    const std::vector<std::string> checks = Checks(NeckJob(), rows);
    EXPECT_TRUE(Holds(checks, "ring left where a tool reaches")) << testing::PrintToString(checks);
}

TEST(OutlineTableCheck, aPartOffOffTheLastPointIsFound) {
    std::vector<TextRow> rows = NeckRows();
    rows[3].XF = 22.5;
    const std::vector<std::string> checks = Checks(NeckJob(), rows);
    EXPECT_TRUE(Holds(checks, "part-off not at the last point")) << testing::PrintToString(checks);
}

// A valley down a taper from the bar's surface at 10 (r 10) to r 6 at 20, where a face rises to
// the bar: a valley tool 2 wide with corners of 0.5, its end-side corner on the taper, its
// chuck-side face against the face. A corner's centre 0.5 off the line 0.4x + y = 14 stands at
// cy = 14 + 0.5√1.16 − 0.4 cx. The first layer's corner crosses the bar's surface where that
// stands 0.05 above the taper, at x = 10 + 0.05√1.16 / 0.4 (found by halving); the layers after
// step 0.4359 down the taper, the last with its chuck-side face at 20. Under that last layer the
// inside corner is no tool's to take.
OutlineJob TaperValleyJob() {
    OutlineJob job;
    job.BarDiameter = 20;
    job.Points = ReadOutlineText("0 20; 10 20; 20 12");
    job.ToolWidth = 2;
    job.ValleyCorner = 0.5;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    job.Places = 6;
    return job;
}

std::vector<TextRow> TaperValleyRows() {
    const double off = 0.5 * std::sqrt(1.16);
    const auto centreY = [off](double cx) { return 14 + off - 0.4 * cx; };
    const auto layer = [&](double cx) {
        return TextRow{cx - 0.5 + 2, 10 - (centreY(cx) - 0.5), 20, 0};
    };
    // Where the first corner crosses the bar's surface, as its centre moves down the taper.
    const double crossing = 10 + 0.05 * std::sqrt(1.16) / 0.4;
    double lo = crossing;
    double hi = crossing + 1;
    for (int i = 0; i < 100; ++i) {
        const double cx = 0.5 * (lo + hi);
        const double rise = centreY(cx) - 10;
        const double crosses = cx - std::sqrt(std::max(0.25 - rise * rise, 0.0));
        (crosses < crossing ? lo : hi) = cx;
    }
    std::vector<TextRow> rows;
    const double along = 0.4359 / std::sqrt(1.16); // along x, per step down the taper
    for (double cx = lo; cx < 18.5; cx += along) {
        rows.push_back(layer(cx));
    }
    rows.push_back(layer(18.5));
    rows.front().Heading = "Valley 1: the grooving tool, 2 wide; XF reads its chuck-side edge";
    return rows;
}

TEST(OutlineTableCheck, aValleyOfRoundedCornersDownATaperToAFacePasses) {
    std::vector<TextRow> rows = TaperValleyRows();
    EXPECT_EQ(rows.size(), 21u); // 20 layers down the taper, and the last
    // Its leftovers as the simulation finds them; the checks of the rest stand on their own.
    OutlineJob job = TaperValleyJob();
    job.Plan = "increment";
    for (const std::string& check : Checks(job, rows)) {
        const std::size_t at = check.find("cut ");
        if (check.starts_with("LH differs") && at != std::string::npos) {
            const std::size_t cut = std::stoul(check.substr(at + 4));
            rows[cut].LH = std::stod(check.substr(check.find("leaves ") + 7));
        }
    }
    const std::vector<std::string> checks = Checks(TaperValleyJob(), rows);
    EXPECT_TRUE(checks.empty()) << testing::PrintToString(checks);
    EXPECT_NEAR(rows[0].LH, 0.05, 1e-5);
    // The last layer missing: what it takes is a ring.
    rows.pop_back();
    EXPECT_TRUE(Holds(Checks(TaperValleyJob(), rows), "ring left where a tool reaches"));
}

// A shoulder: Ø10 to 10, a face up to Ø16, Ø16 to 20, on the bar of 20; the facing tool's corner
// of 1 cannot reach the inside corners, where it leaves 1 − 1/√2.
TEST(OutlineTableCheck, whatNoToolReachesCountsInLeftoverOnlyAsTheRulesSay) {
    OutlineJob job;
    job.BarDiameter = 20;
    job.Points = ReadOutlineText("0 10; 10 10; 10 16; 20 16");
    job.FacingCorner = 1;
    job.ToolWidth = 3;
    job.ValleyCorner = 0.5;
    job.Plan = "leftover";
    job.Leftover = 0.05;
    job.Places = 6;
    const double fillet = 1 - 1 / std::sqrt(2.0);
    const std::vector<TextRow> reachable{{10, 5, 0, 0}, {20, 2, 0, 0}};
    const std::vector<TextRow> all{{10, 5, 0, fillet}, {20, 2, 0, fillet}};
    EXPECT_TRUE(Checks(job, reachable).empty()) << testing::PrintToString(Checks(job, reachable));
    EXPECT_TRUE(Checks(job, all).empty()) << testing::PrintToString(Checks(job, all));
    OutlineRules rules;
    rules.Leftover = LeftoverCounts::All;
    EXPECT_TRUE(Holds(Checks(job, reachable, rules), "LH differs from what is left: cut 0"));
    EXPECT_TRUE(Checks(job, all, rules).empty());
    rules.Leftover = LeftoverCounts::Reachable;
    EXPECT_TRUE(Checks(job, reachable, rules).empty());
    EXPECT_TRUE(Holds(Checks(job, all, rules), "LH differs from what is left: cut 0"));
}

} // namespace
} // namespace globturn::simulation
