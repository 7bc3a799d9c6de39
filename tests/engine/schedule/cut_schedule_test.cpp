// The cut schedule: where it starts and stops, the dial readings and the faults.
#include "cut_schedule.h"

#include "test_names.h"

#include "engine_test_jobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stop_token>
#include <vector>

namespace globturn {
namespace {

// Tests turn a job into a table of cuts and compare its rows, its ending and its message with
// values worked out by hand. Most go through RunSchedule, which sorts the way a schedule ended
// into an Outcome, so a test can tell a square root error from a fault. Others call
// ComputeSchedule, RecomputeSchedule or the row-by-row CutScheduler directly, where the ending,
// the band, a stop request or the state after the last row matters. The last group compares
// CountTurns, which splits a travel into turns and divisions, with a plain subtraction loop.
struct Outcome {
    std::vector<CutRow> rows;
    std::vector<std::string> mathErrors;
    std::string error;
};

// Copies the rows whatever the ending, so a test can count the cuts made before an error. The
// message goes to one of two places: mathErrors for a negative radicand, error for a fault.
Outcome RunSchedule(const CutJob& job) {
    const CutSchedule schedule = ComputeSchedule(job);
    Outcome outcome;
    outcome.rows = schedule.Rows;
    if (schedule.End == ScheduleEnd::SquareRootDomain) {
        outcome.mathErrors.push_back(schedule.Message);
    } else if (schedule.End == ScheduleEnd::Fault) {
        outcome.error = schedule.Message;
    } else {
        // Any other ending has to be Complete with no message. NoTable would fail here, which is
        // why the zero increment test calls ComputeSchedule itself.
        EXPECT_EQ(schedule.End, ScheduleEnd::Complete);
        EXPECT_TRUE(schedule.Message.empty());
    }
    return outcome;
}

// One job and the end of its table. The last three values are read only when rows is above zero,
// so a case with no rows fills them with zeros.
struct StopCase {
    const char* name;
    double bar, ball, step;
    std::size_t rows;
    double lastXF, lastYF, lastWD;
};

class ScheduleStops : public testing::TestWithParam<StopCase> {};

TEST_P(ScheduleStops, atTheEquatorOrWhereTheOutlineLeavesTheBar) {
    const StopCase& c = GetParam();
    CutJob job = FirstRunJob();
    job.BarDiameter = c.bar;
    job.BallDiameter = c.ball;
    job.LongitudinalFeed = c.step;
    const Outcome outcome = RunSchedule(job);
    // The count is asserted, not just expected: front() and back() below need a row to exist.
    ASSERT_EQ(outcome.rows.size(), c.rows);
    EXPECT_TRUE(outcome.error.empty());
    if (c.rows > 0) {
        const CutRow& first = outcome.rows.front();
        // The first cut is at the pole, where nothing has been added or rounded yet, so exact
        // equality holds. The later positions carry rounding and get a tolerance.
        EXPECT_EQ(first.XF, 0);
        EXPECT_EQ(first.YF, 0.5 * c.bar);
        EXPECT_EQ(first.WD, 0);
        EXPECT_EQ(first.DX, 0);
        EXPECT_EQ(first.DY, 0);
        const CutRow& last = outcome.rows.back();
        // Cuts are numbered from 0, so 11 rows end with N = 10.
        EXPECT_EQ(last.N, static_cast<int>(c.rows) - 1);
        EXPECT_DOUBLE_EQ(last.XF, c.lastXF);
        EXPECT_NEAR(last.YF, c.lastYF, 1e-12);
        EXPECT_NEAR(last.WD, c.lastWD, 1e-12);
    }
}

// The table ends at the equator, or earlier where the ball's outline reaches the bar's surface.
// For ball 25 and bar 20, x = 5 gives sqrt(5 * (25 - 5)) = 10, the bar's radius, so YF is 0 after
// six rows. For bar 25 and ball 20 the equator comes first, leaving YF = 12.5 - 10 = 2.5. In
// tenthSteps a hundred additions of 0.1 fall just short of 10, yet that row is still cut.
INSTANTIATE_TEST_SUITE_P(Cases, ScheduleStops,
                         testing::Values(StopCase{"negativeBar", -20, 20, 1, 0, 0, 0, 0},
                                         StopCase{"zeroBall", 20, 0, 1, 1, 0, 10, 0},
                                         StopCase{"barWiderThanBall", 25, 20, 1, 11, 10, 2.5, 20},
                                         StopCase{"ballWiderThanBar", 20, 25, 1, 6, 5, 0, 20},
                                         StopCase{"exactSteps", 20, 20, 1, 11, 10, 0, 20},
                                         StopCase{"firstRun", 20, 20, 0.05, 200, 9.95,
                                                  1.2500078126009839e-4, 19.9997499984375},
                                         StopCase{"tenthSteps", 20, 20, 0.1, 101,
                                                  9.9999999999999805, 0, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutScheduler, anEndedScheduleStaysEnded) {
    CutJob job = FirstRunJob();
    job.LongitudinalFeed = 4;
    // The step is set before this line because both the profile cuts and the scheduler are built
    // from the job.
    CutScheduler scheduler(job, *ProfileCutsOf(OutlineOf(job), job));
    int rows = 0;
    while (scheduler.Next()) {
        ++rows;
    }
    // Cuts at 0, 4 and 8; the next would be at 12, past the equator at 10.
    EXPECT_EQ(rows, 3);
    // Asking again after the end must give no row, neither starting over nor going on, and must
    // not turn a normal ending into an error.
    EXPECT_FALSE(scheduler.Next().has_value());
    EXPECT_FALSE(scheduler.SquareRootError().has_value());
}

TEST(ComputeSchedule, aZeroIncrementAsksForNoTable) {
    CutJob job = FirstRunJob();
    job.LongitudinalFeed = 0;
    const CutSchedule schedule = ComputeSchedule(job);
    EXPECT_EQ(schedule.End, ScheduleEnd::NoTable);
    EXPECT_TRUE(schedule.Rows.empty());
}

TEST(CutScheduler, tenthStepsEndJustBelowTheEquator) {
    CutJob job = FirstRunJob();
    job.LongitudinalFeed = 0.1;
    const Outcome outcome = RunSchedule(job);
    ASSERT_EQ(outcome.rows.size(), 101u);
    EXPECT_LT(outcome.rows.back().XF, 10);
}

TEST(CutScheduler, positiveFeedWrapsDifferOnTheTwoDials) {
    CutJob job = FirstRunJob();
    job.LongitudinalFeed = 1;
    job.LongOrigin = 20;
    job.CrossOrigin = 40;
    const Outcome outcome = RunSchedule(job);
    ASSERT_GE(outcome.rows.size(), 3u);
    // Row 2 is at x = 2. The long travel is 2 / 0.025 = 80 divisions. The cross travel is 10 -
    // sqrt(2 * 18) = 4, or 160 divisions: one turn and 60. Adding the origin changes the divisions
    // only, so YT stays 1 even though 40 + 60 completes another turn.
    const CutRow& row = outcome.rows[2];
    EXPECT_EQ(row.XT, 0);
    EXPECT_EQ(row.XD, 100); // 20 + 80 lands on a full turn and stays
    EXPECT_EQ(row.YT, 1);
    EXPECT_EQ(row.YD, 0); // 40 + 60 wraps
}

TEST(CutScheduler, negativeFeedCountsDownFromTheOrigin) {
    CutJob job = FirstRunJob();
    job.LongitudinalFeed = 2.5; // one full turn of 100 x 0.025 per cut
    job.LongPositiveFeed = false;
    const Outcome outcome = RunSchedule(job);
    ASSERT_GE(outcome.rows.size(), 2u);
    EXPECT_EQ(outcome.rows[1].XT, 1);
    // A whole turn counted down leaves the dial at 0, not at 100.
    EXPECT_EQ(outcome.rows[1].XD, 0);

    job.LongitudinalFeed = 0.05; // two divisions
    // 0.05 / 0.025 is 2 divisions, and counting 2 down from 0 reads 98 on a dial of 100.
    EXPECT_EQ(RunSchedule(job).rows[1].XD, 98);
}

// rowsBefore is the number of good rows kept ahead of the fault; they stay in the table along with
// the message.
struct FaultCase {
    const char* name;
    double bar, step, longDist, crossDist;
    std::int32_t longTurn, crossTurn;
    std::size_t rowsBefore;
    const char* message;
};

class ScheduleFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ScheduleFaults, endTheScheduleWithTheirMessage) {
    const FaultCase& c = GetParam();
    CutJob job = FirstRunJob();
    job.BarDiameter = c.bar;
    job.LongitudinalFeed = c.step;
    job.LongDistPerDiv = c.longDist;
    job.CrossDistPerDiv = c.crossDist;
    job.LongDivPerTurn = c.longTurn;
    job.CrossDivPerTurn = c.crossTurn;
    const Outcome outcome = RunSchedule(job);
    EXPECT_EQ(outcome.rows.size(), c.rowsBefore);
    EXPECT_EQ(outcome.error, c.message);
    EXPECT_TRUE(outcome.mathErrors.empty());
}

// The kind of fault depends on the numerator. On the first row the long travel is 0, so a zero
// distance gives 0 / 0, an invalid operation, while the cross travel of 10 gives 10 / 0, a
// division by zero; a zero bar makes that 0 / 0 as well. With 1e-310 the first row still divides
// 0, and only the second, 0.05 / 1e-310 = 5e308, overflows. Bad turn counts are refused before any
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleFaults,
    testing::Values(FaultCase{"longDistZero", 20, 0.05, 0, 0.025, 100, 100, 0,
                              "Invalid floating point operation"},
                    FaultCase{"crossDistZero", 20, 0.05, 0.025, 0, 100, 100, 0,
                              "Floating point division by zero"},
                    FaultCase{"crossDistZeroOnZeroBar", 0, 0.05, 0.025, 0, 100, 100, 0,
                              "Invalid floating point operation"},
                    FaultCase{"travelBeyondDoubles", 20, 0.05, 1e-310, 0.025, 100, 100, 1,
                              "Floating point overflow"},
                    FaultCase{"longTurnZero", 20, 0.05, 0.025, 0.025, 0, 100, 0,
                              "Longitudinal divisions per turn must be at least 1"},
                    FaultCase{"crossTurnNegative", 20, 0.05, 0.025, 0.025, 100, -5, 0,
                              "Cross feed divisions per turn must be at least 1"},
                    FaultCase{
                        "stepTooSmallToMove", 20, 1e-30, 0.025, 0.025, 100, 100, MaxCuts,
                        "The table would hold more than 50000 cuts; enter a larger Longitudinal "
                        "Feed Increment"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutScheduler, radicandBeyondDoublesOverflows) {
    CutJob job;
    job.BarDiameter = 1e200;
    job.BallDiameter = 1e200;
    // The second cut needs 1e199 * (1e200 - 1e199) = 9e398, beyond the largest double of about
    // 1.8e308. The first has a radicand of 0 and stays.
    job.LongitudinalFeed = 1e199;
    // Distances this large keep the dial travel small, 5e199 / 1e190 = 5e9 divisions, so the
    // radicand is what overflows.
    job.LongDistPerDiv = 1e190;
    job.CrossDistPerDiv = 1e190;
    const Outcome outcome = RunSchedule(job);
    EXPECT_EQ(outcome.rows.size(), 1u);
    EXPECT_EQ(outcome.error, "Floating point overflow");
}

// A corner so large that a row's numbers pass the doubles' range, where no single operation
// traps: the table ends at that row with the fault, never a complete table of INF or NAN.
TEST(CutScheduler, aRowPastTheDoublesRangeEndsTheTable) {
    CutJob job = FirstRunJob();
    job.CornerRadius = 2.8915100974347915e+305;
    job.CrossDistPerDiv = 20;
    job.LongPositiveFeed = false;
    job.CrossPositiveFeed = false;
    const Outcome outcome = RunSchedule(job);
    EXPECT_EQ(outcome.rows.size(), 1u);
    EXPECT_EQ(outcome.error, "Invalid floating point operation");
}

// An overflow past the rows, in the band after them or in the whole divisions' outline, ends the
// table as one among them does: the rows so far and the message, never an escaping error.
struct LateFaultCase {
    const char* name;
    CutJob job;
    std::size_t rows;
};

class LateFaults : public testing::TestWithParam<LateFaultCase> {};

TEST_P(LateFaults, endTheTableWithTheirMessage) {
    // Calls ComputeSchedule directly because an Outcome does not carry the band, which has to be
    // empty after a fault.
    const CutSchedule schedule = ComputeSchedule(GetParam().job);
    EXPECT_EQ(schedule.End, ScheduleEnd::Fault);
    EXPECT_EQ(schedule.Message, "Floating point overflow");
    EXPECT_EQ(schedule.Rows.size(), GetParam().rows);
    EXPECT_FALSE(schedule.Band);
}

// Only the ball and the corner vary, so each case has a single oversized value.
CutJob ShaftAtWholeDivisions(double ball, double corner) {
    CutJob job = FirstRunJob();
    job.Form = WorkForm::BallOnShaft;
    job.BallDiameter = ball;
    job.BallCentre = 15;
    job.ShaftDiameter = 10;
    job.CornerRadius = corner;
    job.WholeDivisions = true;
    return job;
}

// 1e155 is a valid double but its square, 1e310, is not; 1e308 cannot even be doubled. The first
// case keeps its one row because the fault comes after it, while the whole-division cases fail
// with no row kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LateFaults,
    testing::Values(LateFaultCase{"bandPastTheLastRow", JobOf(20, 1e155, 1e155), 1},
                    LateFaultCase{"shaftsBallAtWholeDivisions", ShaftAtWholeDivisions(1e155, 0), 0},
                    LateFaultCase{"shaftsCornerAtWholeDivisions", ShaftAtWholeDivisions(20, 1e308),
                                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// A caller that asks the schedule to stop wants it no more: it returns at its next row or pass.
TEST(CutScheduler, stopsOnceAsked) {
    CutJob job = FirstRunJob();
    // Steps this fine would make tens of thousands of rows, so an ignored stop request would show
    // as a filled table.
    job.LongitudinalFeed = 0.0002;
    std::stop_source stop;
    // Requested before the call, so the result does not depend on timing between threads.
    stop.request_stop();
    CutSchedule schedule;
    RecomputeSchedule(job, schedule, stop.get_token());
    EXPECT_TRUE(schedule.Rows.empty());
    // Whole divisions take another route through the computation, which must heed the same token.
    job.WholeDivisions = true;
    RecomputeSchedule(job, schedule, stop.get_token());
    EXPECT_TRUE(schedule.Rows.empty());
}

TEST(CutScheduler, aScheduleOfExactlyTheCapacityIsNoError) {
    CutJob job = FirstRunJob();
    // The radius is MaxCuts - 1, and steps of 1 add up exactly in doubles, so the last cut falls
    // on the equator and fills the last place. Reaching the limit is no fault; needing one more
    // cut is.
    job.BallDiameter = 2.0 * (MaxCuts - 1); // cuts at 0, 1, ..., MaxCuts - 1
    job.BarDiameter = job.BallDiameter;
    job.LongitudinalFeed = 1;
    job.LongDistPerDiv = 1;
    job.CrossDistPerDiv = 1;
    const Outcome outcome = RunSchedule(job);
    EXPECT_EQ(outcome.rows.size(), static_cast<std::size_t>(MaxCuts));
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
}

TEST(CutScheduler, negativeStepReportsTheSquareRootOnceAfterTheFirstRow) {
    CutJob job = FirstRunJob();
    // The second cut would be at x = -0.05, where the radicand -0.05 * 20.05 is negative. This
    // ends the table as a square root error, reported once, and not as a fault.
    job.LongitudinalFeed = -0.05;
    const Outcome outcome = RunSchedule(job);
    EXPECT_EQ(outcome.rows.size(), 1u);
    EXPECT_TRUE(outcome.error.empty());
    ASSERT_EQ(outcome.mathErrors.size(), 1u);
    EXPECT_EQ(outcome.mathErrors[0], "sqrt: DOMAIN error");
}

// Repeated subtraction, as the dial was first counted; each difference rounded to a double.
DialReading SubtractTurns(double travel, double turn) {
    DialReading reading;
    // Ends only if turn is positive and large enough to change travel when subtracted. A travel
    // below one turn, negative ones included, comes back unchanged: -3 gives 0 turns and -3
    // divisions.
    while (travel >= turn) {
        travel -= turn;
        reading.Turns += 1;
    }
    reading.Divisions = travel;
    return reading;
}

struct TurnCase {
    double travel;
    double turn;
};

class CountTurnsMatchesSubtraction : public testing::TestWithParam<TurnCase> {};

TEST_P(CountTurnsMatchesSubtraction, exactly) {
    const TurnCase& c = GetParam();
    const DialReading expected = SubtractTurns(c.travel, c.turn);
    const DialReading actual = CountTurns(c.travel, c.turn);
    // Compared exactly, with no tolerance: CountTurns has to reproduce the rounding of each
    // subtraction, not just come close.
    EXPECT_EQ(actual.Turns, expected.Turns);
    EXPECT_EQ(actual.Divisions, expected.Divisions);
}

// Up to this value every whole number is a double; above it only even ones are, then multiples of
// 4. From 2^54 + 12, taking 2147483647 gives 18014396361998349, halfway between two doubles, and
// it rounds to the one ending in 348. The large turns also keep the loop short enough to run: 2^53
// by 1073741827 takes about 8.4 million passes.
constexpr double TwoPow53 = 9007199254740992.0;

INSTANTIATE_TEST_SUITE_P(
    Cases, CountTurnsMatchesSubtraction,
    testing::Values(TurnCase{0, 100}, TurnCase{-3, 100}, TurnCase{99.999, 100}, TurnCase{100, 100},
                    TurnCase{400, 100}, TurnCase{1234.5678, 100}, TurnCase{0.1 / 0.025 * 7777, 3},
                    TurnCase{1e9 + 0.3, 7}, TurnCase{5, 1}, TurnCase{TwoPow53 - 1, 1073741827},
                    TurnCase{TwoPow53, 1073741827},
                    // Above 2^53 the subtractions round; odd turns give ties to even.
                    TurnCase{TwoPow53 + 2, 1073741827}, TurnCase{TwoPow53 * 2 + 12, 2147483647},
                    TurnCase{TwoPow53 * 4 + 40, 2147483647},
                    TurnCase{TwoPow53 * 3 + 1000, 2147483646},
                    TurnCase{TwoPow53 * 7.5, 2147483645}),
    [](const auto& info) {
        // GoogleTest wants unique names of letters, digits and underscores, while to_string puts
        // in dots and minus signs, so the raw text cannot serve as a name.
        return CaseName(info.index, std::to_string(info.param.travel) + "_by_" +
                                        std::to_string(info.param.turn));
    });

TEST(CountTurns, anEndlessSubtractionStillGivesTheClosedForm) {
    // Taking 100 from 1e300 rounds back to 1e300, so SubtractTurns would never return. std::fmod,
    // whose remainder is exact, stands in as the reference.
    const DialReading reading = CountTurns(1e300, 100);
    EXPECT_TRUE(std::isfinite(reading.Turns));
    EXPECT_GE(reading.Divisions, 0);
    EXPECT_LT(reading.Divisions, 100);
    EXPECT_EQ(reading.Divisions, std::fmod(1e300, 100));
}

} // namespace
} // namespace globturn
