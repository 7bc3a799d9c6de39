// The simulation of any outline against the simulation of the ball's circle, on ball tables the
// engine prints: the ball written as an outline (the arc from the pole to the equator, the bar
// beyond), the same rows stood on both, and the outline they leave, every contact and every
// step's leftover the same. And the second half plunged, on rows written by hand.
#include "cut_simulation.h"
#include "engine_report.h"
#include "finished_outline.h"
#include "outline_leftover.h"
#include "outline_simulation.h"
#include "report_table_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace globturn::simulation {
namespace {

struct BallJob {
    const char* Name;
    double Ball;
    double Bar;
    double Rho;
    JobOptions Options;
};

void PrintTo(const BallJob& job, std::ostream* out) {
    *out << job.Name;
}

class OutlineAgreesWithCircle : public testing::TestWithParam<BallJob> {};

TEST_P(OutlineAgreesWithCircle, onTheBallsFirstHalf) {
    const BallJob& job = GetParam();
    const EngineReport report = ReportOf(job.Options, {"XF", "YF", "WD"});
    ASSERT_TRUE(report.Complete) << report.Message;
    const ReadTable table = ReadReportTable(report.Text);
    ASSERT_GT(table.Rows.size(), 2u);
    ASSERT_FALSE(table.RowsBeforeBreak);
    const double radius = 0.5 * job.Ball;
    const double barRadius = 0.5 * job.Bar;
    std::vector<Cut> cuts;
    std::vector<OutlineRow> rows;
    for (const ReadRow& row : table.Rows) {
        cuts.push_back({table.Cell(row, "XF"), table.Cell(row, "YF"), Half::First});
        rows.push_back({CutTool::Facing, table.Cell(row, "XF"), table.Cell(row, "YF")});
    }
    const CutSimulation circle({barRadius, job.Rho, 0}, BallWork(radius), cuts);
    const FinishedOutline ball(barRadius, {{0, 0, radius}, {radius, job.Ball, std::nullopt}},
                               false);
    const OutlineSimulation outline({barRadius, job.Rho, 1, 0}, ball, rows);

    constexpr int Steps = 4000;
    for (int i = 0; i <= Steps; ++i) {
        const double x = -1 + (radius + 2) * i / Steps;
        ASSERT_NEAR(outline.Outline(x), circle.Outline(x), 1e-12) << "x = " << x;
    }
    // A sharp corner is the circle's contact as printed, the outline's nearest place to it the
    // other's: the two differ by the printing's rounding.
    const double same = job.Rho > 0 ? 1e-9 : 1e-3;
    std::vector<std::vector<Along>> steps;
    double previous = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Touch touch = outline.FacingContact(i);
        EXPECT_NEAR(touch.Foot.At.X, circle.Contact(i).X, same) << "cut " << i;
        EXPECT_NEAR(touch.Foot.At.Y, circle.Contact(i).Y, same) << "cut " << i;
        EXPECT_NEAR(touch.Gap, circle.ContactGap(i), 1e-9) << "cut " << i;
        steps.push_back({{previous, touch.Foot.S}});
        previous = touch.Foot.S;
    }
    const LeftoverMap left(outline, steps);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_NEAR(left.Left(i).Height, circle.LeftoverBetween(i - 1, i), 1e-7) << "cut " << i;
    }
    EXPECT_NEAR(outline.LowestCut(0, radius).Value,
                std::min(0.0, circle.LowestCut(0, radius).Value), 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineAgreesWithCircle,
    testing::Values(BallJob{"sharpByIncrements", 20, 20, 0, {{"--increment", "0.5"}}},
                    BallJob{"roundedByIncrements",
                            20,
                            20,
                            0.4,
                            {{"--increment", "0.5"}, {"--corner-radius", "0.4"}}},
                    BallJob{
                        "roundedByLeftover",
                        20,
                        20,
                        1,
                        {{"--plan", "leftover"}, {"--leftover", "0.05"}, {"--corner-radius", "1"}}},
                    BallJob{"sharpByCutsOnAThickerBar",
                            16,
                            20,
                            0,
                            {{"--ball", "16"}, {"--plan", "cuts"}, {"--cuts", "12"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The ball of 20 on the bar of 20, the second half plunged with a sharp parting tool 2 wide,
// rows placed by hand with its end-side corner on the ball: both simulations leave the same. (The
// circle's parting tool rounds its end-side corner alone, the valley tool both.)
TEST(OutlineAgreesWithCircle, onASecondHalfPlunged) {
    std::vector<Cut> cuts;
    std::vector<OutlineRow> rows;
    for (const double contact : {11.0, 13.0, 15.5, 18.0}) {
        const double y = std::sqrt(100 - (contact - 10) * (contact - 10));
        cuts.push_back({contact + 2, 10 - y, Half::Second});
        rows.push_back({CutTool::Valley, contact + 2, 10 - y, contact + 2});
    }
    const CutSimulation circle({10, 0, 2, SecondHalfFeed::Plunge}, BallWork(10), cuts);
    const FinishedOutline ball(10, {{0, 0, 10}, {20, 0, std::nullopt}}, false);
    const OutlineSimulation outline({10, 0, 2, 0}, ball, rows);
    for (int i = 0; i <= 4000; ++i) {
        const double x = 9 + 13.0 * i / 4000;
        ASSERT_NEAR(outline.Outline(x), circle.Outline(x), 1e-12) << "x = " << x;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(outline.EndSideContact(i).Gap, circle.ContactGap(i), 1e-9);
        EXPECT_NEAR(outline.EndSideContact(i).Foot.At.X, circle.Contact(i).X, 1e-12);
    }
}

} // namespace
} // namespace globturn::simulation
