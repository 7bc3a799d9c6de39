// The cut schedule: the four stages of a row, the rules that stop the schedule and the capacity.
#include "cut_schedule.h"

#include "ball_outline.h"
#include "leftover.h"
#include "whole_divisions.h"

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
    if (cut.Radius) {
        return Contact{cut.X, *cut.Radius};
    }
    if (cut.RadiusSquared) {
        return Contact{cut.X, std::sqrt(*cut.RadiusSquared)};
    }
    const std::optional<double> radius = OutlineRadius(cut.X, ballRadius);
    if (!radius) {
        return std::nullopt;
    }
    return Contact{cut.X, *radius};
}

// The band past the first half's last cut, when the first half stopped short of its end and no
// cut closes it (a second half closes it with a cut of its own).
std::optional<UncutBand> UncutBandOf(const CutJob& job, const std::vector<CutRow>& rows) {
    if (rows.empty() || NeckRadius(job)) {
        return std::nullopt;
    }
    const ToolGeometry tool = ToolFor(job);
    if (!(tool.BallRadius > 0) || !(tool.BarRadius > 0)) {
        return std::nullopt;
    }
    const CutRow& last = rows.back();
    const PlanEnd end = PlanEndOf(tool.BallRadius, tool.BarRadius);
    if (last.Half != CutHalf::First || !(last.Touches.X < end.X)) {
        return std::nullopt;
    }
    return UncutBand{UncutBandLeftover(last.Touches, end.X, tool), last.N};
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
          "Cross feed"},
      neckRadius_(NeckRadius(job)) {}

std::optional<PlannedCut> CutScheduler::NextPlanned() {
    if (!secondHalf_) {
        if (std::optional<PlannedCut> cut = plan_->Next()) {
            return cut;
        }
        if (!neckRadius_) {
            return std::nullopt;
        }
        StartSecondHalf();
    }
    return secondHalf_->Next();
}

void CutScheduler::StartSecondHalf() {
    secondHalf_.emplace(std::move(firstHalf_), tool_, *neckRadius_, job_.NeckLength);
}

// In the second half the band between two cuts lies at the earlier one's radius: seen in the
// mirror about the equator, the two cuts are a first-half pair in the other order. The first cut
// of the second half leaves nothing: it stands where the first half ended, or beyond the bar.
double CutScheduler::LeftoverSince(const Contact& previous, CutHalf previousHalf,
                                   const Contact& current, CutHalf half) const {
    if (half == CutHalf::First) {
        return Leftover(previous, current, tool_);
    }
    if (previousHalf == CutHalf::First) {
        return 0;
    }
    const double radius = tool_.BallRadius;
    return Leftover(Mirrored(current, radius), Mirrored(previous, radius), tool_);
}

std::optional<CutRow> CutScheduler::End() {
    ended_ = true;
    return std::nullopt;
}

std::optional<CutRow> CutScheduler::Next() {
    if (ended_) {
        return std::nullopt;
    }
    std::optional<PlannedCut> planned;
    std::optional<Contact> contact;
    ToolPosition tool;
    for (;;) {
        planned = NextPlanned();
        if (!planned) {
            return End();
        }
        contact = OutlineAt(*planned, 0.5 * job_.BallDiameter);
        if (!contact) {
            squareRootError_ = SqrtDomainMessage();
            return End();
        }
        tool = planned->Tool ? *planned->Tool : PlaceTool(*contact, tool_, planned->Half);
        // The first half ends with the last contact on the bar: a rounded corner's bottom stands
        // lower than its contact, and would cut beyond where the ball leaves the bar.
        const bool onTheBar =
            planned->Half == CutHalf::First ? contact->R <= tool_.BarRadius : tool.YF >= 0;
        if (onTheBar) {
            break;
        }
        // The ball's outline lies outside the bar here: the first half ends, and with it the
        // table, unless a second half follows.
        if (planned->Half == CutHalf::Second || !neckRadius_ || secondHalf_) {
            return End();
        }
        StartSecondHalf();
    }

    CutRow row;
    row.N = cutNumber_;
    row.XF = tool.XF;
    row.YF = tool.YF;
    row.WD = tool.WD;
    row.Touches = *contact;
    row.Half = planned->Half;
    if (previous_) {
        row.DX = tool.XF - previous_->XF;
        row.DY = tool.YF - previous_->YF;
        row.LH = planned->Tool
                     ? 0
                     : LeftoverSince(*previousContact_, *previousHalf_, *contact, planned->Half);
    }
    const DialReading longitudinal = ReadDial(tool.XF, longDial_);
    // A cross dial graduated on the diameter moves the tool half its distance per division.
    const DialReading cross =
        ReadDial(job_.CrossDialReadsDiameter ? 2 * tool.YF : tool.YF, crossDial_);
    row.XT = longitudinal.Turns;
    row.XD = longitudinal.Divisions;
    row.YT = cross.Turns;
    row.YD = cross.Divisions;

    if (cutNumber_ >= MaxCuts) {
        ended_ = true;
        throw CutError(CapacityMessage(job_));
    }
    previous_ = tool;
    previousContact_ = contact;
    previousHalf_ = planned->Half;
    if (neckRadius_ && planned->Half == CutHalf::First && !secondHalf_) {
        firstHalf_.push_back(*contact);
    }
    ++cutNumber_;
    return row;
}

void RecomputePlannedSchedule(const CutJob& job, CutSchedule& schedule) {
    schedule.Job = job;
    schedule.Rows.clear();
    schedule.End = ScheduleEnd::NoTable;
    schedule.Message.clear();
    schedule.Band.reset();
    if (!PlanHasCuts(job)) {
        return;
    }
    CutScheduler scheduler(job);
    schedule.Rows.reserve(ExpectedCuts(job));
    try {
        while (std::optional<CutRow> row = scheduler.Next()) {
            schedule.Rows.push_back(*row);
        }
    } catch (const CutError& error) {
        schedule.End = ScheduleEnd::Fault;
        schedule.Message = error.what();
        return;
    }
    if (scheduler.SquareRootError()) {
        schedule.End = ScheduleEnd::SquareRootDomain;
        schedule.Message = *scheduler.SquareRootError();
    } else {
        schedule.End = ScheduleEnd::Complete;
        schedule.Band = UncutBandOf(job, schedule.Rows);
    }
}

void RecomputeSchedule(const CutJob& job, CutSchedule& schedule) {
    if (job.WholeDivisions) {
        RecomputeAtWholeDivisions(job, schedule);
        return;
    }
    RecomputePlannedSchedule(job, schedule);
}

CutSchedule ComputeSchedule(const CutJob& job) {
    CutSchedule schedule;
    RecomputeSchedule(job, schedule);
    return schedule;
}

} // namespace globturn
