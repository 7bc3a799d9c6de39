// The kept reports that show the leftover column, read back as printed and checked against the
// simulation of their cuts: every corner on the ball, nothing cut into it, and each leftover as
// the cuts leave it.
#include "cut_simulation.h"
#include "kept_report.h"
#include "report_table_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace globturn {
namespace {

using simulation::CutSimulation;

// The header's "<prefix> = <value>" lines, by prefix.
std::map<std::string, double> HeaderValues(const std::string& text) {
    std::map<std::string, double> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && line.rfind("  N", 0) != 0) {
        const std::size_t equals = line.find(" = ");
        if (equals != std::string::npos) {
            values[line.substr(0, equals)] = std::atof(line.c_str() + equals + 3);
        }
    }
    return values;
}

// Where the second half starts in a table without a heading between the halves: the first row
// after the pole that cuts no shallower than the row before. The halves meet at one depth, and
// in these reports no two first-half rows print the same depth.
std::size_t FirstHalfRows(const ReadTable& table) {
    for (std::size_t i = 2; i < table.Rows.size(); ++i) {
        if (table.Cell(table.Rows[i], "YF") >= table.Cell(table.Rows[i - 1], "YF")) {
            return i;
        }
    }
    return table.Rows.size();
}

class KeptReportSimulation : public testing::TestWithParam<const char*> {};

TEST_P(KeptReportSimulation, agreesWithTheCutsAsPrinted) {
    const std::string text = KeptReport(GetParam());
    const ReadTable table = ReadReportTable(text);
    ASSERT_GE(table.Rows.size(), 2u);
    std::map<std::string, double> header = HeaderValues(text);
    const double ballRadius = 0.5 * header["Ball diameter"];
    const double barRadius = 0.5 * header["Bar diameter"];
    const double neckRadius = 0.5 * header["Neck Diameter"];
    const std::size_t firstHalf = neckRadius > 0 ? FirstHalfRows(table) : table.Rows.size();
    std::vector<simulation::Cut> cuts;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        cuts.push_back({table.Cell(table.Rows[i], "XF"), table.Cell(table.Rows[i], "YF"),
                        i < firstHalf ? simulation::Half::First : simulation::Half::Second});
    }
    const CutSimulation sim({barRadius, header["Corner Radius"], header["Tool Width"]},
                            simulation::BallWork(ballRadius), cuts);
    const double tolerance = 0.002;
    double largest = 0;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        EXPECT_NEAR(sim.ContactGap(i), 0, tolerance) << "cut " << i;
        EXPECT_LE(sim.Contact(i).Y, barRadius + tolerance) << "cut " << i;
        if (i == 0) {
            continue;
        }
        const double leftover = sim.LeftoverBetween(i - 1, i);
        largest = std::max(largest, leftover);
        EXPECT_NEAR(table.Cell(table.Rows[i], "LH"), leftover, tolerance) << "cut " << i;
        EXPECT_GE(sim.LowestCut(sim.Contact(i - 1).X, sim.Contact(i).X).Value, -tolerance)
            << "cut " << i;
    }
    ASSERT_FALSE(table.Largest.empty());
    if (table.Largest[0].After) {
        // The band past a first half that stopped short of the equator, as the cuts leave it.
        const double lastX = sim.Contact(cuts.size() - 1).X;
        const double band = sim.Highest(lastX, std::min(ballRadius, barRadius)).Value;
        EXPECT_GT(band, largest);
        largest = band;
    }
    EXPECT_NEAR(table.Largest[0].Value, largest, tolerance);
    if (neckRadius > 0) {
        const double end = cuts.back().XF;
        EXPECT_NEAR(sim.LowestRadius(sim.Contact(cuts.size() - 1).X, end).Value, neckRadius,
                    tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(WithLeftoverColumn, KeptReportSimulation,
                         testing::Values("first-run-lh", "leftover-plan-lh", "cuts-plan-lh",
                                         "leftover-thick-bar", "leftover-thin-bar",
                                         "corner-radius-lh", "neck-leftover", "neck-steps",
                                         "neck-ball-wider", "machinist-neck",
                                         "band-past-last-cut"));

} // namespace
} // namespace globturn
