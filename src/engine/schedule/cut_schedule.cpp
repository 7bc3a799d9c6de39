// The cut schedule: the four stages of a row, the rules that stop the schedule and the capacity.
#include "cut_schedule.h"

#include "ball_outline.h"
#include "leftover.h"
#include "outline_cuts.h"
#include "roughing.h"
#include "row_readings.h"
#include "stretch_cuts.h"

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

// Where each of the ball's rows stands in the stretches: its first half a flank, its second half a
// valley; where that valley's traverses stop (the neck's far end, where the work is parted off,
// else each cut a plunge); and plunges between second-half cuts further apart than the tool is
// wide, so that no ring of bar stands between them.
void ShapeBallRows(const CutJob& job, const ProfileCuts& cuts, CutSchedule& schedule) {
    std::vector<CutRow>& rows = schedule.Rows;
    if (rows.empty()) {
        return;
    }
    const double along = cuts.Frame.Along;
    schedule.Stretches.push_back({StretchKind::Flank, 1, rows.front().Touches.X,
                                  along + cuts.Tool.BallRadius, false, 0, std::nullopt});
    const auto second = std::find_if(rows.begin(), rows.end(),
                                     [](const CutRow& row) { return row.Half == CutHalf::Second; });
    for (auto row = rows.begin(); row != second; ++row) {
        row->Stretch = 0;
        row->XS = 0;
    }
    if (second == rows.end()) {
        return;
    }
    const std::size_t first = static_cast<std::size_t>(second - rows.begin());
    schedule.Stretches.push_back({StretchKind::Valley, 1, along + cuts.Tool.BallRadius,
                                  rows.back().XF, true, first, std::nullopt});
    const double width = std::max(cuts.Tool.Width, 0.0);
    const CutRow& last = rows.back();
    const bool partsOff = job.NeckLength > 0 && last.WD == 0;
    // The part-off tool's end-side face stands at the neck's far end: the traverses reach it.
    const double neckEnd = last.XF - width;
    std::vector<CutRow> shaped(rows.begin(), second);
    shaped.reserve(rows.size());
    for (std::size_t i = first; i < rows.size(); ++i) {
        CutRow row = rows[i];
        row.Stretch = 1;
        const bool isPartOff = partsOff && i + 1 == rows.size();
        row.XS = partsOff && !isPartOff ? std::max(neckEnd, row.XF) : row.XF;
        // At the bar's surface a plunge between would cut nothing.
        if (!partsOff && i > first && width > 0 && shaped.back().YF > 0) {
            const CutRow before = shaped.back();
            for (double face = before.XF + width; face < row.XF; face = face + width) {
                CutRow plunge = before;
                plunge.XF = face;
                plunge.XS = face;
                plunge.LH = 0;
                shaped.push_back(plunge);
            }
        }
        shaped.push_back(row);
    }
    rows.swap(shaped);
}

// The ball's rows: its arc in the arc's frame, as the ball's own rules place them.
void CutBall(const CutJob& job, const ProfileCuts& cuts, CutSchedule& schedule,
             std::stop_token stop) {
    CutScheduler scheduler(job, cuts);
    schedule.Rows.reserve(ExpectedCuts(job));
    try {
        while (std::optional<CutRow> row = scheduler.Next()) {
            if (stop.stop_requested()) {
                throw ScheduleStopped{};
            }
            schedule.Rows.push_back(*row);
        }
        if (scheduler.SquareRootError()) {
            schedule.End = ScheduleEnd::SquareRootDomain;
            schedule.Message = *scheduler.SquareRootError();
        } else {
            // The band is the table's too: a fault in it ends the table after its last row.
            schedule.End = ScheduleEnd::Complete;
            schedule.Band = UncutBandOf(cuts, schedule.Rows);
        }
    } catch (const CutError&) {
        ShapeBallRows(job, cuts, schedule);
        throw;
    }
    ShapeBallRows(job, cuts, schedule);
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

namespace {

// A number that no single operation above checks (a sum of finite steps past the doubles'
// range, a difference of two infinities) ends the table at the row it reaches, as a fault in
// that row's arithmetic would: the rows before it stand, and no table prints INF or NAN.
void EndAtTheFirstRowNotFinite(CutSchedule& schedule) {
    for (std::size_t i = 0; i < schedule.Rows.size(); ++i) {
        const CutRow& row = schedule.Rows[i];
        for (const double value : {row.XF, row.DX, row.YF, row.DY, row.WD, row.LH, row.XT, row.XD,
                                   row.YT, row.YD, row.XS, row.ST, row.SD}) {
            if (!std::isfinite(value)) {
                const bool invalid = std::isnan(value);
                schedule.Rows.resize(i);
                Fault(invalid ? InvalidOperationMessage : OverflowMessage);
            }
        }
    }
}

} // namespace

void RecomputePlannedSchedule(const CutJob& job, CutSchedule& schedule, std::stop_token stop) {
    schedule.Job = job;
    schedule.Rows.clear();
    schedule.Stretches.clear();
    schedule.End = ScheduleEnd::NoTable;
    schedule.Message.clear();
    schedule.Band.reset();
    schedule.Finished = OutlineOf(job);
    if (NoTableLine(job, '.')) {
        schedule.End = ScheduleEnd::NoForm;
        return;
    }
    if (!PlanHasCuts(job)) {
        return;
    }
    try {
        const OutlineGeometry geometry(schedule.Finished, ValleyToolOf(job).Width);
        // A ball's table is its own, as it always was; at whole divisions every outline's cuts
        // are placed at readings the dials show.
        const std::optional<ProfileCuts> cuts =
            job.WholeDivisions ? std::nullopt : ProfileCutsOf(schedule.Finished, job);
        if (cuts) {
            CutBall(job, *cuts, schedule, stop);
        } else {
            // Sizes whose squares pass the doubles' range leave no outline to stand a tool on,
            // and tools whose corners' squares do cannot be stood on it.
            for (const OutlineSpan& span : schedule.Finished.Spans) {
                for (const double value : {span.X0, span.Y0, span.Y1, span.Cx, span.Cy}) {
                    if (!std::isfinite(value)) {
                        Fault(OverflowMessage);
                    }
                }
            }
            for (const double corner : {job.CornerRadius, ValleyToolOf(job).CornerRadius}) {
                if (!std::isfinite(corner * corner)) {
                    Fault(OverflowMessage);
                }
            }
            CutOutline(job, geometry, schedule, stop);
            schedule.End = ScheduleEnd::Complete;
        }
        if (stop.stop_requested()) {
            return;
        }
        AddRoughingPasses(job, geometry, schedule);
        ReadRows(schedule.Rows, DialsOf(job), job.WholeDivisions);
        EndAtTheFirstRowNotFinite(schedule);
    } catch (const CutError& error) {
        schedule.End = ScheduleEnd::Fault;
        schedule.Message = error.what();
        schedule.Band.reset();
        // The stretches hold only the rows the table has.
        while (!schedule.Stretches.empty() &&
               schedule.Stretches.back().FirstRow >= schedule.Rows.size() &&
               !schedule.Rows.empty()) {
            schedule.Stretches.pop_back();
        }
    } catch (const ScheduleStopped&) {
        // Unfinished, as the caller that stopped it expects.
    }
}

void RecomputeSchedule(const CutJob& job, CutSchedule& schedule, std::stop_token stop) {
    RecomputePlannedSchedule(job, schedule, stop);
}

CutSchedule ComputeSchedule(const CutJob& job) {
    CutSchedule schedule;
    RecomputeSchedule(job, schedule);
    return schedule;
}

} // namespace globturn
