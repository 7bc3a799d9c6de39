// The plans by leftover and by number of cuts, and the leftover (LH) of every plan: the worked
// examples, the ends, the limits, and a property over random balls, bars and targets.
#include "ball_outline.h"
#include "cut_report.h"
#include "leftover.h"
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace globturn {
namespace {

// The job read from untouched inputs: a ball and a bar of 20 and equal steps of 0.05. The builders
// below start from it and change only what their plan needs, so the dials and the corner keep
// their defaults.
CutJob FirstRunJob() {
    return ReadCutJob(CutInputs{}, '.');
}

// The bar comes before the ball in the arguments, here and in the two other builders:
// LeftoverJob(0.05, 20, 0) has no ball, LeftoverJob(0.05, 0) has no bar.
CutJob LeftoverJob(double leftover, double bar = 20, double ball = 20) {
    CutJob job = FirstRunJob();
    job.Plan = CutPlanKind::EqualLeftover;
    job.LargestLeftover = leftover;
    job.BarDiameter = bar;
    job.BallDiameter = ball;
    return job;
}

// The count leaves out the start's cut 0, so a complete schedule has one row more than the cuts
// asked for.
CutJob CutsJob(std::int32_t cuts, double bar = 20, double ball = 20) {
    CutJob job = FirstRunJob();
    job.Plan = CutPlanKind::NumberOfCuts;
    job.NumberOfCuts = cuts;
    job.BarDiameter = bar;
    job.BallDiameter = ball;
    return job;
}

// Takes the job by value, so the builder's result is changed as a copy and the calls can be nested
// inside the case lists.
CutJob WithCorner(CutJob job, double cornerRadius) {
    job.CornerRadius = cornerRadius;
    return job;
}

// Compares as the table writes, to three places, so the expected cells can be copied from a
// printed report.
std::string Cell(double value) {
    return FloatToStrF(value, FloatFormat::Fixed, 9, 3, '.');
}

// One row of a worked example as the table writes it; an empty text is not checked.
struct WrittenRow {
    std::int32_t n;
    const char* xf;
    const char* yf;
    const char* wd;
    const char* lh;
};

struct WorkedExample {
    const char* name;
    CutJob job;
    std::size_t rows;
    std::vector<WrittenRow> written;
};

class WorkedExamples : public testing::TestWithParam<WorkedExample> {};

// The cut number doubles as the row's index, so the check of N also shows that the rows are
// numbered from 0 without gaps. A row that is missing makes at() throw and fails the test.
TEST_P(WorkedExamples, writeTheirCells) {
    const WorkedExample& example = GetParam();
    const CutSchedule schedule = ComputeSchedule(example.job);
    EXPECT_EQ(schedule.End, ScheduleEnd::Complete) << schedule.Message;
    ASSERT_EQ(schedule.Rows.size(), example.rows);
    for (const WrittenRow& expected : example.written) {
        const CutRow& row = schedule.Rows.at(static_cast<std::size_t>(expected.n));
        EXPECT_EQ(row.N, expected.n);
        const auto check = [&](const char* text, double value, const char* column) {
            if (*text != '\0') {
                EXPECT_EQ(Cell(value), text) << column << " of cut " << expected.n;
            }
        };
        check(expected.xf, row.XF, "XF");
        check(expected.yf, row.YF, "YF");
        check(expected.wd, row.WD, "WD");
        check(expected.lh, row.LH, "LH");
    }
}

// The corner left by a step lies √((R − x0)² + r1²) from the centre, so equal leftovers h take an
// equal 2Rh + h² off (R − x)² at each step. With R = 10 and h = 0.05 that is 1.0025 out of 100: 99
// full steps and a shorter last one, 101 rows with cut 0. The last step has 0.7525 left to take
// and leaves √100.7525 − 10 = 0.038. For the thin bar, 56.25 / 2.01 is just under 28 cuts.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkedExamples,
    testing::Values(
        WorkedExample{"equalSteps",
                      FirstRunJob(),
                      200,
                      {{0, "0.000", "10.000", "0.000", "0.000"},
                       {1, "0.050", "9.001", "1.997", "0.050"},
                       {100, "5.000", "", "", "0.025"},
                       {199, "9.950", "0.000", "20.000", "0.000"}}},
        WorkedExample{"leftover",
                      LeftoverJob(0.05),
                      101,
                      {{0, "0.000", "10.000", "0.000", "0.000"},
                       {1, "0.050", "", "2.002", "0.050"},
                       {2, "0.101", "", "2.832", "0.050"},
                       {99, "9.133", "", "19.925", "0.050"},
                       {100, "10.000", "0.000", "20.000", "0.038"}}},
        WorkedExample{"twentyCuts",
                      CutsJob(20),
                      21,
                      {{1, "0.253", "", "4.472", "0.247"}, {20, "10.000", "0.000", "20.000", ""}}},
        WorkedExample{
            "thickBar", LeftoverJob(0.1, 25), 51, {{50, "10.000", "2.500", "20.000", ""}}},
        // The ball leaves the bar where its radius is 7.5: x = 10 - sqrt(43.75).
        WorkedExample{
            "thinBar", LeftoverJob(0.1, 15), 29, {{28, "3.386", "0.000", "15.000", "0.099"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Twenty equal shares of R² = 100 are 5 each, so every step leaves √105 − 10 = 0.247. The
// leftovers may differ by rounding, but the last cut is compared exactly: it has to be set on the
// equator, not reached by adding up steps.
TEST(NumberOfCuts, everyStepLeavesTheSameAndTheLastCutIsTheEquator) {
    const CutSchedule schedule = ComputeSchedule(CutsJob(20));
    ASSERT_EQ(schedule.Rows.size(), 21u);
    for (std::size_t k = 1; k < schedule.Rows.size(); ++k) {
        EXPECT_NEAR(schedule.Rows[k].LH, std::sqrt(105.0) - 10, 1e-13) << "cut " << k;
        EXPECT_GT(schedule.Rows[k].XF, schedule.Rows[k - 1].XF);
    }
    EXPECT_EQ(schedule.Rows.back().XF, 10);
    EXPECT_EQ(schedule.Rows.back().WD, 20);
    EXPECT_EQ(schedule.Rows.back().YF, 0);
    EXPECT_EQ(schedule.Rows.back().Touches.R, 10);
}

// The smallest count: one step from the pole to the equator takes the whole of R² at once and
// leaves √(100 + 100) − 10. The bar of 25 is thicker than the ball, so the last depth is 12.5 − 10
// = 2.5 and not 0.
TEST(NumberOfCuts, oneCutGoesStraightToTheEnd) {
    const CutSchedule schedule = ComputeSchedule(CutsJob(1, 25));
    ASSERT_EQ(schedule.Rows.size(), 2u);
    EXPECT_EQ(schedule.Rows[1].XF, 10);
    EXPECT_EQ(schedule.Rows[1].DX, 10);
    EXPECT_EQ(schedule.Rows[1].YF, 2.5);
    EXPECT_NEAR(schedule.Rows[1].LH, std::sqrt(200.0) - 10, 1e-13);
}

// The dials follow from XF and YF by the same rules whatever the plan.
TEST(EqualLeftover, readsTheDialsAsEqualStepsDo) {
    CutJob job = LeftoverJob(0.25);
    job.LongPositiveFeed = false;
    job.LongOrigin = 50;
    job.CrossOrigin = 25;
    const CutSchedule schedule = ComputeSchedule(job);
    // Keeps the access to row 2 at the end valid. A leftover of 0.25 takes 5.0625 out of 100 per
    // step, which gives 21 rows.
    ASSERT_GT(schedule.Rows.size(), 3u);
    // The expected readings are taken from the row's own unrounded XF and YF, with the origins and
    // directions set above. Exact equality shows that the plan places the cuts but has no dial
    // rules of its own.
    for (const CutRow& row : schedule.Rows) {
        const DialReading longitudinal =
            ReadDial(row.XF, {100, 0.025, 50, false, false, "Longitudinal"});
        const DialReading cross = ReadDial(row.YF, {100, 0.025, 25, true, true, "Cross feed"});
        EXPECT_EQ(row.XT, longitudinal.Turns);
        EXPECT_EQ(row.XD, longitudinal.Divisions);
        EXPECT_EQ(row.YT, cross.Turns);
        EXPECT_EQ(row.YD, cross.Divisions);
    }
    EXPECT_EQ(schedule.Rows[2].DY, schedule.Rows[2].YF - schedule.Rows[1].YF);
}

struct NoTableCase {
    const char* field;
    const char* plan;
    const char* text;
};

class PlansWithoutTable : public testing::TestWithParam<NoTableCase> {};

// NoTable differs from a fault: no row, and no heading either, so the report text is empty.
TEST_P(PlansWithoutTable, leaveTheReportEmpty) {
    CutInputs inputs;
    inputs.Set("PlannerCutPlan", GetParam().plan);
    inputs.Set(GetParam().field, GetParam().text);
    const CutSchedule schedule = ComputeSchedule(ReadCutJob(inputs, '.'));
    EXPECT_EQ(schedule.End, ScheduleEnd::NoTable);
    EXPECT_TRUE(schedule.Rows.empty());
    EXPECT_EQ(CutReportText(schedule, {}, '.'), "");
}

// Text that gives no number counts like zero: there is nothing to plan with. A number of cuts must
// be whole and stand alone, so "2.5" and "20 cuts" are refused and not cut short to 2 or 20.
INSTANTIATE_TEST_SUITE_P(Cases, PlansWithoutTable,
                         testing::Values(NoTableCase{"PlannerLeftover", "leftover", "0"},
                                         NoTableCase{"PlannerLeftover", "leftover", "-0.05"},
                                         NoTableCase{"PlannerLeftover", "leftover", ""},
                                         NoTableCase{"PlannerLeftover", "leftover", "."},
                                         NoTableCase{"PlannerLeftover", "leftover", "abc"},
                                         NoTableCase{"PlannerCuts", "cuts", "0"},
                                         NoTableCase{"PlannerCuts", "cuts", "-20"},
                                         NoTableCase{"PlannerCuts", "cuts", ""},
                                         NoTableCase{"PlannerCuts", "cuts", "2.5"},
                                         NoTableCase{"PlannerCuts", "cuts", "20 cuts"},
                                         // Only the chosen plan's number counts.
                                         NoTableCase{"LongitudinalFeed", "increment", "0"}));

// The increment of 0 would leave equal steps without a table, so the 17 rows show that only the
// chosen plan's field is looked at. "$10" is hexadecimal for 16, and cut 0 makes 17.
TEST(PlanChoice, readsTheChosenPlanAndItsNumber) {
    CutInputs inputs;
    inputs.Set("LongitudinalFeed", "0");
    inputs.Set("PlannerCutPlan", "cuts");
    inputs.Set("PlannerCuts", "$10");
    const CutJob job = ReadCutJob(inputs, '.');
    EXPECT_EQ(job.Plan, CutPlanKind::NumberOfCuts);
    EXPECT_EQ(job.NumberOfCuts, 16);
    EXPECT_EQ(ComputeSchedule(job).Rows.size(), 17u); // the increment of 0 is not used

    inputs.Set("PlannerCutPlan", "LEFTOVER"); // names no plan: the first, equal steps
    EXPECT_EQ(ReadCutJob(inputs, '.').Plan, CutPlanKind::EqualSteps);
    inputs.Set("PlannerCutPlan", "leftover");
    inputs.Set("PlannerLeftover", "0,1");
    // The decimal separator is the one given to ReadCutJob, so "0,1" is a tenth here.
    EXPECT_EQ(ReadCutJob(inputs, ',').LargestLeftover, 0.1);
}

struct EndCase {
    const char* name;
    CutJob job;
    std::size_t rows;
};

class PlanEnds : public testing::TestWithParam<EndCase> {};

// Where equal steps cut the pole alone or nothing, so do the other plans.
TEST_P(PlanEnds, asEqualStepsDoForBallsAndBarsOfNoSize) {
    // These ends are no errors. A ball or bar of size zero still gives the cut at the pole, a
    // negative one gives no rows, and both count as complete, unlike a plan that lacks its number.
    const CutSchedule schedule = ComputeSchedule(GetParam().job);
    EXPECT_EQ(schedule.End, ScheduleEnd::Complete) << schedule.Message;
    EXPECT_EQ(schedule.Rows.size(), GetParam().rows);
}

CutJob EqualSteps(double bar, double ball) {
    CutJob job = FirstRunJob();
    job.BarDiameter = bar;
    job.BallDiameter = ball;
    return job;
}

// The cases go in threes, one per plan with the same ball and bar, so a plan that departs from
// equal steps shows up by name.
INSTANTIATE_TEST_SUITE_P(Cases, PlanEnds,
                         testing::Values(EndCase{"stepsNoBall", EqualSteps(20, 0), 1},
                                         EndCase{"leftoverNoBall", LeftoverJob(0.05, 20, 0), 1},
                                         EndCase{"cutsNoBall", CutsJob(20, 20, 0), 1},
                                         EndCase{"stepsNoBar", EqualSteps(0, 20), 1},
                                         EndCase{"leftoverNoBar", LeftoverJob(0.05, 0), 1},
                                         EndCase{"cutsNoBar", CutsJob(20, 0), 1},
                                         EndCase{"stepsNegativeBar", EqualSteps(-20, 20), 0},
                                         EndCase{"leftoverNegativeBar", LeftoverJob(0.05, -20), 0},
                                         EndCase{"cutsNegativeBar", CutsJob(20, -20), 0},
                                         EndCase{"stepsNegativeBall", EqualSteps(20, -20), 0},
                                         EndCase{"leftoverNegativeBall", LeftoverJob(0.05, 20, -20),
                                                 0},
                                         EndCase{"cutsNegativeBall", CutsJob(20, 20, -20), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CapacityCase {
    const char* name;
    CutJob job;
    std::size_t rows;
    // An empty message stands for a complete schedule; the test derives the expected end from it.
    const char* message;
};

class PlanCapacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(PlanCapacity, namesTheFieldToChange) {
    const CutSchedule schedule = ComputeSchedule(GetParam().job);
    EXPECT_EQ(schedule.Rows.size(), GetParam().rows);
    EXPECT_EQ(schedule.Message, GetParam().message);
    EXPECT_EQ(schedule.End,
              *GetParam().message == '\0' ? ScheduleEnd::Complete : ScheduleEnd::Fault);
}

// The limit counts rows, cut 0 included, so MaxCuts − 1 cuts just fit and MaxCuts do not. A number
// of cuts is known to be too large beforehand and leaves one row, while a leftover that is too
// small, here some five million cuts, is found out only when the table is full. The last two cases
// square 1e200, which gives 1e400, beyond the largest double of about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCapacity,
    testing::Values(CapacityCase{"leftoverTooSmall", LeftoverJob(1e-6), MaxCuts,
                                 "The table would hold more than 50000 cuts; enter a larger "
                                 "Largest Leftover"},
                    // Refused after the start's cut, before the plan places any other.
                    CapacityCase{"tooManyCuts", CutsJob(MaxCuts), 1,
                                 "The table would hold more than 50000 cuts; enter a smaller "
                                 "Number Of Cuts"},
                    CapacityCase{"tooManyCutsOfARoundedCorner", WithCorner(CutsJob(MaxCuts), 20), 1,
                                 "The table would hold more than 50000 cuts; enter a smaller "
                                 "Number Of Cuts"},
                    CapacityCase{"cutsToTheCapacity", CutsJob(MaxCuts - 1), MaxCuts, ""},
                    CapacityCase{"cutsOfARoundedCornerToTheCapacity",
                                 WithCorner(CutsJob(MaxCuts - 1), 0.4), MaxCuts, ""},
                    CapacityCase{"leftoverOverflows", LeftoverJob(1e200), 1,
                                 "Floating point overflow"},
                    CapacityCase{"ballSquaredOverflows", CutsJob(20, 1e200, 1e200), 1,
                                 "Floating point overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each contact is a pair of x and the radius there. The corner keeps the old cut's x and takes the
// new cut's radius: from {1, 3} to {5, 5} it is 5 − 1 = 4 along and 5 out from the centre, so √41
// − 5, about 1.403, is left.
TEST(SharpCornerLeftover, isTheOuterCornersHeightAboveTheBall) {
    // The corner of a step from (3, 4) on a ball of radius 5 to x = 5: (5 - 3, 5) is √29 from
    // the centre.
    EXPECT_NEAR(SharpCornerLeftover({1, 3}, {5, 5}, 5), std::sqrt(16.0 + 25.0) - 5, 1e-15);
    EXPECT_EQ(SharpCornerLeftover({2, 4}, {2, 4}, 5), 0); // no step, nothing left
}

// A step far smaller than the ball: the plain difference √(...) − R would keep only a few of
// its digits; the leftover stays exact to the last places of the step's own size. The exact
// value is that of the same contacts, on the ball, in a wider type.
TEST(SharpCornerLeftover, keepsItsDigitsForTinyStepsOnLargeBalls) {
    const double x0 = 300;
    const double x1 = 300.000001;
    const long double radius = 1000;
    const long double r1 = std::sqrt(radius * radius - (radius - x1) * (radius - x1));
    // The same leftover without subtracting nearly equal numbers: √S − R equals (S − R²) / (√S +
    // R), and S − R² factors into (x1 − x0)(2R − x1 − x0). Here that is about 1e-6 × 1400 / 2000 =
    // 7e-7.
    const long double exact = (static_cast<long double>(x1) - x0) * (2 * radius - x1 - x0) /
                              (std::sqrt((radius - x0) * (radius - x0) + r1 * r1) + radius);
    const double leftover = SharpCornerLeftover({x0, std::sqrt(1000.0 * 1000 - 700.0 * 700)},
                                                {x1, static_cast<double>(r1)}, 1000);
    EXPECT_NEAR(leftover, static_cast<double>(exact), 1e-9 * static_cast<double>(exact));
    // Checks the case itself. Doubles near 1000 lie about 1e-13 apart, which is over a
    // ten-millionth of a leftover of 7e-7, so the plain difference must miss the tolerance of 1e-9
    // that the function meets.
    const double plain = std::sqrt((1000 - x0) * (1000 - x0) + static_cast<double>(r1 * r1)) - 1000;
    EXPECT_GT(std::fabs(plain - static_cast<double>(exact)), 1e-9 * static_cast<double>(exact))
        << "the plain difference would do as well: the case shows nothing";
}

// Squares of such sizes overflow or vanish; the leftover does neither.
TEST(SharpCornerLeftover, holdsForBallsWhoseSquaresTheDoublesCannotHold) {
    // A step of 1e-200 at the pole of a ball of radius 1e200 leaves about the step itself.
    EXPECT_NEAR(SharpCornerLeftover({0, 0}, {1e-200, std::sqrt(2.0)}, 1e200), 1e-200, 1e-214);
    // The same ball shrunk by 1e-400: radius 1e-200, a step of 1e-220.
    const double leftover = SharpCornerLeftover({0, 0}, {1e-220, std::sqrt(2.0) * 1e-210}, 1e-200);
    // Near the pole the leftover is about r² / 2R, here 2e-420 / 2e-200 = 1e-220. Squaring r on
    // its own would give zero, as 2e-420 is below the smallest double. The tolerance still asks
    // for about 14 digits.
    EXPECT_NEAR(leftover, 1e-220, 1e-234);
}

// For random balls, bars and targets: every step leaves the target but the last, which leaves
// no more; the cuts move steadily along; the last one lands exactly on the end.
class PlanProperty : public testing::Test {
protected:
    // The fixed seed makes a failing trial come back on the next run. Every test gets a fresh
    // fixture and so the same sequence, whichever tests ran before it.
    std::mt19937_64 random_{20261211};

    // Even in the logarithm, so balls between 0.1 and 1 turn up as often as those between 100 and
    // 1000. Both bounds must be above zero.
    double LogUniform(double low, double high) {
        return std::exp(
            std::uniform_real_distribution<double>(std::log(low), std::log(high))(random_));
    }

    // There are two ends. A bar at least as thick as the ball lets the cuts reach the equator, and
    // x, WD and YF are then exact. A thinner bar ends them where the ball's outline meets the
    // bar's radius: WD and YF are exact, but x comes from a square root and is checked through the
    // outline, within a billionth of the ball's radius.
    static void ExpectExactEnd(const CutSchedule& schedule, const CutJob& job) {
        const double ballRadius = 0.5 * job.BallDiameter;
        const double barRadius = 0.5 * job.BarDiameter;
        const CutRow& last = schedule.Rows.back();
        if (barRadius >= ballRadius) {
            EXPECT_EQ(last.XF, ballRadius);
            EXPECT_EQ(last.WD, 2 * ballRadius);
            EXPECT_EQ(last.YF, barRadius - ballRadius);
        } else {
            EXPECT_EQ(last.WD, 2 * barRadius);
            EXPECT_EQ(last.YF, 0);
            // If x has no point on the outline, −1 stands in and fails the comparison, as the
            // bar's radius is above zero.
            const double outline = OutlineRadius(last.XF, ballRadius).value_or(-1);
            EXPECT_NEAR(outline, barRadius, 1e-9 * ballRadius);
        }
    }
};

TEST_F(PlanProperty, equalLeftoverLeavesTheTargetAtEveryStepButTheLast) {
    for (int trial = 0; trial < 300; ++trial) {
        const double ball = LogUniform(0.1, 2000);
        const double bar = ball * LogUniform(0.3, 2);
        // The target is 0.0002 to 0.5 of the ball's radius. The smallest needs about 1 / (2 ×
        // 0.0002) = 2500 cuts, far below the table's limit; the largest can reach the end in one
        // cut, hence only two rows are required.
        const double target = 0.5 * ball * LogUniform(2e-4, 0.5);
        const CutJob job = LeftoverJob(target, bar, ball);
        SCOPED_TRACE(testing::Message()
                     << "ball " << ball << " bar " << bar << " leftover " << target);
        const CutSchedule schedule = ComputeSchedule(job);
        ASSERT_EQ(schedule.End, ScheduleEnd::Complete) << schedule.Message;
        ASSERT_GE(schedule.Rows.size(), 2u);
        const double rounding = 1e-9 * target;
        // Leaves out the last cut, which takes whatever remains and may leave less than the
        // target. ASSERT ends the test at the first wrong cut instead of reporting thousands of
        // them.
        for (std::size_t k = 1; k + 1 < schedule.Rows.size(); ++k) {
            ASSERT_NEAR(schedule.Rows[k].LH, target, rounding) << "cut " << k;
            ASSERT_GT(schedule.Rows[k].DX, 0) << "cut " << k;
        }
        EXPECT_GT(schedule.Rows.back().LH, 0);
        EXPECT_LE(schedule.Rows.back().LH, target + rounding);
        ExpectExactEnd(schedule, job);
    }
}

TEST_F(PlanProperty, numberOfCutsMakesThemAllAlikeAndEndsOnTheLast) {
    for (int trial = 0; trial < 300; ++trial) {
        const double ball = LogUniform(0.1, 2000);
        const double bar = ball * LogUniform(0.3, 2);
        // The cast drops the fraction, so the count runs from 1 up to just under 3000 and row 1
        // exists in every trial.
        const auto cuts = static_cast<std::int32_t>(LogUniform(1, 3000));
        const CutJob job = CutsJob(cuts, bar, ball);
        SCOPED_TRACE(testing::Message() << "ball " << ball << " bar " << bar << " cuts " << cuts);
        const CutSchedule schedule = ComputeSchedule(job);
        ASSERT_EQ(schedule.End, ScheduleEnd::Complete) << schedule.Message;
        ASSERT_EQ(schedule.Rows.size(), static_cast<std::size_t>(cuts) + 1);
        // This plan has no target to compare with, so the first step's leftover serves as the
        // measure, and the tolerance scales with it. Here the last step is included: it must leave
        // as much as the others.
        const double first = schedule.Rows[1].LH;
        for (std::size_t k = 2; k < schedule.Rows.size(); ++k) {
            ASSERT_NEAR(schedule.Rows[k].LH, first, 1e-9 * first) << "cut " << k;
        }
        ExpectExactEnd(schedule, job);
    }
}

} // namespace
} // namespace globturn
