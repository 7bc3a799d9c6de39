// The leftover of a tool with a rounded corner, against a brute-force reference that samples the
// two cuts' outlines: the highest point, measured from the ball's centre, of the material they
// leave.
#include "cut_schedule.h"
#include "leftover.h"
#include "tool_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>

namespace globturn {
namespace {

// Height of a cut's removal boundary at x: its flat, its rounded corner, then nothing removed
// beyond its side.
double Boundary(const Contact& contact, const ToolGeometry& tool, double x) {
    const double xf = PlaceTool(contact, tool).XF;
    const double b = BandRadius(contact, tool);
    const double rho = tool.CornerRadius;
    if (x <= xf - rho) {
        return b;
    }
    if (x > xf) {
        return std::numeric_limits<double>::infinity();
    }
    const double dx = x - (xf - rho);
    return b + rho - std::sqrt(std::max(rho * rho - dx * dx, 0.0));
}

// The highest point of the material between the contacts, sampled: what the cuts leave at x is
// up to the lower of their two boundaries.
double SampledLeftover(const Contact& previous, const Contact& current, const ToolGeometry& tool,
                       int samples) {
    const double radius = tool.BallRadius;
    double highest = 0;
    for (int i = 0; i <= samples; ++i) {
        const double x = previous.X + (current.X - previous.X) * i / samples;
        const double y = std::min(Boundary(previous, tool, x), Boundary(current, tool, x));
        highest = std::max(highest, std::hypot(radius - x, y) - radius);
    }
    return highest;
}

Contact OnBall(double x, double radius) {
    return {x, std::sqrt(x * (2 * radius - x))};
}

TEST(RoundedCornerLeftover, theWorkedExample) {
    // Ball 20, bar 20, step 0.5, corner 0.4: cut 1 leaves 0.397 where the sharp tool leaves 0.476.
    const ToolGeometry tool{10, 10, 0.4};
    const Contact pole{0, 0};
    const Contact first = OnBall(0.5, 10);
    EXPECT_NEAR(Leftover(pole, first, tool), 0.397, 0.0005);
    EXPECT_NEAR(Leftover(pole, first, {10, 10, 0}), 0.476, 0.0005);
}

TEST(RoundedCornerLeftover, agreesWithTheSampledOutlinesInEveryCase) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> unit(0, 1);
    std::map<LeftoverMeeting, int> seen;
    for (int trial = 0; trial < 300; ++trial) {
        const double radius = 1 + 99 * unit(random);
        const ToolGeometry tool{radius * (1 + unit(random)), radius,
                                radius * 0.2 * unit(random) + 1e-3};
        // Steps from much smaller than the corner to much larger, anywhere on the first half.
        const double step =
            std::min(tool.CornerRadius * std::pow(10.0, -1.5 + 2.5 * unit(random)), 0.5 * radius);
        const double x = (radius - step) * unit(random);
        const Contact previous = OnBall(x, radius);
        const Contact current = OnBall(x + step, radius);
        const double leftover = Leftover(previous, current, tool);
        const int samples = 40000;
        const double sampled = SampledLeftover(previous, current, tool, samples);
        // The sampled profile misses the peak by at most about one sample's width.
        EXPECT_NEAR(leftover, sampled, 2 * step / samples + 1e-9 * radius)
            << "R " << radius << " rho " << tool.CornerRadius << " x " << x << " step " << step;
        // Never more than the sharp corner leaves at the same contacts.
        EXPECT_LE(leftover, SharpCornerLeftover(previous, current, radius) + 1e-12 * radius);
        ++seen[RoundedCornerPeak(previous, current, tool).Meeting];
    }
    for (const LeftoverMeeting meeting :
         {LeftoverMeeting::FlatAgainstCorner, LeftoverMeeting::FlatAgainstSide,
          LeftoverMeeting::CornerAgainstSide, LeftoverMeeting::Corners}) {
        EXPECT_GT(seen[meeting], 0) << "case " << static_cast<int>(meeting) << " never met";
    }
}

// Placed by what the rounded corner really leaves, every step but the last leaves the asked
// leftover itself: a sharp corner's plan took 100 cuts where 35 leave 0.05.
TEST(RoundedCornerLeftover, keepsTheEqualLeftoverPlansPromise) {
    CutJob job;
    job.BarDiameter = 20;
    job.BallDiameter = 20;
    job.LongDistPerDiv = 0.025;
    job.CrossDistPerDiv = 0.025;
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = 0.05;
    job.CornerRadius = 0.4;
    const CutSchedule schedule = ComputeSchedule(job);
    ASSERT_EQ(schedule.End, ScheduleEnd::Complete);
    ASSERT_EQ(schedule.Rows.size(), 36u);
    for (const CutRow& row : schedule.Rows) {
        EXPECT_LE(row.LH, 0.05 + 1e-12) << "cut " << row.N;
        if (row.N > 0 && row.N < 35) {
            EXPECT_NEAR(row.LH, 0.05, 1e-12) << "cut " << row.N;
        }
    }
}

} // namespace
} // namespace globturn
