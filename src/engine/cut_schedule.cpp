// The cut schedule: the four stages of a row, the rules that stop the schedule and the capacity.
#include "cut_schedule.h"

#include "ball_outline.h"

#include <cmath>
#include <string_view>

namespace globturn {
namespace {

std::string SqrtDomainMessage() {
    constexpr std::string_view function = "sqrt";
    constexpr std::string_view kind = "DOMAIN";
    return std::string(function) + ": " + std::string(kind) + " error";
}

// The ball's outline where the cut is planned; nothing for the square root's domain error.
std::optional<Contact> OutlineAt(const PlannedCut& cut, double ballRadius) {
    // A plan that supplies the squared radius bypasses OutlineRadius, so this path cannot end in
    // the outline's domain error.
    if (cut.RadiusSquared) {
        return Contact{cut.X, std::sqrt(*cut.RadiusSquared)};
    }
    const std::optional<double> radius = OutlineRadius(cut.X, ballRadius);
    if (!radius) {
        return std::nullopt;
    }
    return Contact{cut.X, *radius};
}

} // namespace

CutScheduler::CutScheduler(const CutJob& job)
    : job_(job), plan_(MakeCutPlan(job)), tool_(ToolFor(job)), longDial_{job.LongDivPerTurn,
                                                                         job.LongDistPerDiv,
                                                                         job.LongOrigin,
                                                                         job.LongPositiveFeed,
                                                                         false,
                                                                         "Longitudinal"},
      crossDial_{
          job.CrossDivPerTurn, job.CrossDistPerDiv, job.CrossOrigin, job.CrossPositiveFeed, true,
          "Cross feed"} {}

// Returns the empty row so that a stopping rule can end the schedule in one statement; from then
// on Next() gives nothing without asking the plan again.
std::optional<CutRow> CutScheduler::End() {
    ended_ = true;
    return std::nullopt;
}

// Takes one planned position through contact, tool position, row and dial readings. The state kept
// for the following cut changes only at the end, once the row is complete.
std::optional<CutRow> CutScheduler::Next() {
    if (ended_) {
        return std::nullopt;
    }
    const std::optional<PlannedCut> planned = plan_->Next();
    if (!planned) {
        return End();
    }
    const std::optional<Contact> contact = OutlineAt(*planned, 0.5 * job_.BallDiameter);
    if (!contact) {
        // The message is stored, not thrown, so that ComputeSchedule can tell this ending from a
        // finished plan after the loop.
        squareRootError_ = SqrtDomainMessage();
        return End();
    }
    const ToolPosition tool = PlaceTool(*contact, tool_);
    if (tool.YF < 0) {
        return End(); // the ball's outline lies outside the bar here
    }

    CutRow row;
    row.N = cutNumber_;
    row.XF = tool.XF;
    row.YF = tool.YF;
    row.WD = tool.WD;
    row.Touches = *contact;
    // The first row has no predecessor and keeps the default increments. After that, XF going from
    // 1.5 to 2 gives a DX of 0.5.
    if (previous_) {
        row.DX = tool.XF - previous_->XF;
        row.DY = tool.YF - previous_->YF;
    }
    const DialReading longitudinal = ReadDial(tool.XF, longDial_);
    const DialReading cross = ReadDial(tool.YF, crossDial_);
    row.XT = longitudinal.Turns;
    row.XD = longitudinal.Divisions;
    row.YT = cross.Turns;
    row.YD = cross.Divisions;

    // Tested only once a further cut has been worked out, so a plan that ends exactly at the
    // capacity ends normally. Counting from 0, rows 0 to 49,999 are handed out and the next one
    // throws.
    if (cutNumber_ >= MaxCuts) {
        ended_ = true;
        throw CutError(CapacityMessage(job_));
    }
    previous_ = tool;
    ++cutNumber_;
    return row;
}

CutSchedule ComputeSchedule(const CutJob& job) {
    CutSchedule schedule;
    schedule.Job = job;
    // The job is already stored, but the ending stays at its default and no scheduler is built.
    if (!PlanHasCuts(job)) {
        return schedule;
    }
    CutScheduler scheduler(job);
    try {
        while (std::optional<CutRow> row = scheduler.Next()) {
            schedule.Rows.push_back(*row);
        }
    } catch (const CutError& error) {
        // The rows pushed before the error stay in the schedule, next to its message.
        schedule.End = ScheduleEnd::Fault;
        schedule.Message = error.what();
        return schedule;
    }
    if (scheduler.SquareRootError()) {
        schedule.End = ScheduleEnd::SquareRootDomain;
        schedule.Message = *scheduler.SquareRootError();
    } else {
        schedule.End = ScheduleEnd::Complete;
    }
    return schedule;
}

} // namespace globturn
