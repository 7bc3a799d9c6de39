// The cut schedule: the four stages of a row, the rules that stop the schedule and the capacity.
#include "cut_schedule.h"

#include "ball_outline.h"
#include "leftover.h"
#include "whole_divisions.h"

#include <algorithm>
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
std::optional<UncutBand> UncutBandOf(const ProfileCuts& cuts, const std::vector<CutRow>& rows) {
    if (rows.empty() || cuts.NeckRadius) {
        return std::nullopt;
    }
    const ToolGeometry& tool = cuts.Tool;
    if (!(tool.BallRadius > 0) || !(tool.BarRadius > 0)) {
        return std::nullopt;
    }
    const CutRow& last = rows.back();
    const Contact touches = cuts.Frame.ToArc(last.Touches);
    const PlanEnd end = PlanEndOf(tool.BallRadius, tool.BarRadius);
    // Steps summed to the end that fall short of it by their rounding leave no band.
    const double rounding = 1e-9 * std::max(1.0, std::fabs(end.X));
    if (last.Half != CutHalf::First || !(touches.X < end.X - rounding)) {
        return std::nullopt;
    }
    return UncutBand{UncutBandLeftover(touches, end.X, tool), last.N};
}

} // namespace

CutScheduler::CutScheduler(const CutJob& job, const ProfileCuts& cuts)
    : job_(job), cuts_(cuts), plan_(MakeCutPlan(job, cuts.Tool, cuts.Start)),
      barRadius_(0.5 * job.BarDiameter), longDial_{job.LongDivPerTurn,
                                                   job.LongDistPerDiv,
                                                   job.LongOrigin,
                                                   job.LongPositiveFeed,
                                                   false,
                                                   "Longitudinal"},
      crossDial_{
          job.CrossDivPerTurn, job.CrossDistPerDiv, job.CrossOrigin, job.CrossPositiveFeed, true,
          "Cross feed"} {}

std::optional<PlannedCut> CutScheduler::NextPlanned() {
    if (!secondHalf_) {
        if (std::optional<PlannedCut> cut = plan_->Next()) {
            return cut;
        }
        if (!cuts_.NeckRadius) {
            return std::nullopt;
        }
        StartSecondHalf();
    }
    return secondHalf_->Next();
}

void CutScheduler::StartSecondHalf() {
    // A first half that began above the pole (on a shaft) goes on below its start for the mirror.
    CutPlan* below = cuts_.Start.R > 0 ? plan_.get() : nullptr;
    secondHalf_.emplace(std::move(firstHalf_), cuts_.Tool, *cuts_.NeckRadius, job_.NeckLength,
                        below);
}

// In the second half the band between two cuts lies at the earlier one's radius: seen in the
// mirror about the equator, the two cuts are a first-half pair in the other order. The first cut
// of the second half leaves nothing: it stands where the first half ended, or beyond the bar.
double CutScheduler::LeftoverSince(const Contact& previous, CutHalf previousHalf,
                                   const Contact& current, CutHalf half) const {
    if (half == CutHalf::First) {
        return Leftover(previous, current, cuts_.Tool);
    }
    if (previousHalf == CutHalf::First) {
        return 0;
    }
    const double radius = cuts_.Tool.BallRadius;
    return Leftover(Mirrored(current, radius), Mirrored(previous, radius), cuts_.Tool);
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
        contact = OutlineAt(*planned, cuts_.Tool.BallRadius);
        if (!contact) {
            squareRootError_ = SqrtDomainMessage();
            return End();
        }
        tool = planned->Tool ? *planned->Tool : PlaceTool(*contact, cuts_.Tool, planned->Half);
        // The first half ends with the last contact on the bar: a rounded corner's bottom stands
        // lower than its contact, and would cut beyond where the ball leaves the bar.
        const bool onTheBar =
            planned->Half == CutHalf::First ? contact->R <= cuts_.Tool.BarRadius : tool.YF >= 0;
        if (onTheBar) {
            break;
        }
        // The ball's outline lies outside the bar here: the first half ends, and with it the
        // table, unless a second half follows.
        if (planned->Half == CutHalf::Second || !cuts_.NeckRadius || secondHalf_) {
            return End();
        }
        StartSecondHalf();
    }

    // Along the bed the arc's frame stands apart from the work's; the depth is the same from the
    // bar's surface in both, and the diameter is the work's own.
    const ArcFrame& frame = cuts_.Frame;
    if (!frame.IsWorkFrame()) {
        tool.XF = tool.XF + frame.Along;
        if (!planned->Tool) {
            tool.WD = 2 * std::max(barRadius_ - tool.YF, 0.0);
        }
    }
    CutRow row;
    row.N = cutNumber_;
    row.XF = tool.XF;
    row.YF = tool.YF;
    row.WD = tool.WD;
    row.Touches = frame.IsWorkFrame() ? *contact : frame.ToWork(*contact);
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
    if (cuts_.NeckRadius && planned->Half == CutHalf::First && !secondHalf_) {
        firstHalf_.push_back(*contact);
    }
    ++cutNumber_;
    return row;
}

void RecomputePlannedSchedule(const CutJob& job, CutSchedule& schedule, std::stop_token stop) {
    schedule.Job = job;
    schedule.Rows.clear();
    schedule.End = ScheduleEnd::NoTable;
    schedule.Message.clear();
    schedule.Band.reset();
    schedule.Finished = ProfileOf(job);
    if (FormProblem(job, '.')) {
        schedule.End = ScheduleEnd::NoForm;
        return;
    }
    if (!PlanHasCuts(job)) {
        return;
    }
    std::optional<ProfileCuts> cuts;
    try {
        cuts = ProfileCutsOf(schedule.Finished, job);
        if (!cuts) {
            schedule.End = ScheduleEnd::NoForm;
            return;
        }
        CutScheduler scheduler(job, *cuts);
        schedule.Rows.reserve(ExpectedCuts(job));
        while (std::optional<CutRow> row = scheduler.Next()) {
            if (stop.stop_requested()) {
                return;
            }
            schedule.Rows.push_back(*row);
        }
        if (scheduler.SquareRootError()) {
            schedule.End = ScheduleEnd::SquareRootDomain;
            schedule.Message = *scheduler.SquareRootError();
            return;
        }
        // The band is the table's too: a fault in it ends the table after its last row.
        schedule.Band = UncutBandOf(*cuts, schedule.Rows);
    } catch (const CutError& error) {
        schedule.End = ScheduleEnd::Fault;
        schedule.Message = error.what();
        schedule.Band.reset();
        return;
    }
    schedule.End = ScheduleEnd::Complete;
}

void RecomputeSchedule(const CutJob& job, CutSchedule& schedule, std::stop_token stop) {
    if (job.WholeDivisions) {
        RecomputeAtWholeDivisions(job, schedule, stop);
        return;
    }
    RecomputePlannedSchedule(job, schedule, stop);
}

CutSchedule ComputeSchedule(const CutJob& job) {
    CutSchedule schedule;
    RecomputeSchedule(job, schedule);
    return schedule;
}

} // namespace globturn
