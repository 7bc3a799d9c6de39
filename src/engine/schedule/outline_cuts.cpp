/*
 * Turns an outline into rows of cuts. The outline is split into stretches, and each is planned
 * with the room the table still has, then handed to the facing or the valley placement. The placed
 * cuts become rows that carry their stretch's index, while each stretch records where its rows
 * begin. A parting cut, where there is one, comes after all the stretches because it may join the
 * last of them.
 */
#include "outline_cuts.h"

#include "facing_cuts.h"
#include "row_readings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace globturn {
namespace {

// A flat below the axis keeps its full depth in YF, but its width stops at zero: with a bar radius
// of 10 and B = -0.5, YF is 10.5 and WD is 0.
CutRow RowOf(const PlacedCut& cut, double barRadius, CutHalf tool, std::int32_t stretch) {
    CutRow row;
    row.XF = cut.XF;
    row.XS = cut.XS;
    row.YF = barRadius - cut.B;
    row.WD = 2 * std::max(cut.B, 0.0);
    row.LH = cut.Leftover;
    row.Touches = {cut.Touches.X, cut.Touches.Y};
    row.TouchesChuckSide = {cut.TouchesChuckSide.X, cut.TouchesChuckSide.Y};
    row.Half = tool;
    row.Stretch = stretch;
    return row;
}

} // namespace

// A zero, negative, infinite or NaN radius counts as a sharp corner.
double FacingCornerOf(const CutJob& job) {
    return job.CornerRadius > 0 && std::isfinite(job.CornerRadius) ? job.CornerRadius : 0;
}

ValleyTool ValleyToolOf(const CutJob& job) {
    // The facing corner stands in only where the job gives no valley corner at all; a given 0
    // stays sharp.
    const double corner = job.ValleyCornerRadius.value_or(FacingCornerOf(job));
    const double width = std::isfinite(job.ToolWidth) ? std::max(job.ToolWidth, 0.0) : 0;
    return {width, corner > 0 && std::isfinite(corner) ? corner : 0};
}

void CutOutline(const CutJob& job, const OutlineGeometry& geometry, CutSchedule& schedule,
                std::stop_token stop) {
    const double bar = geometry.BarRadius();
    const double rho = FacingCornerOf(job);
    const ValleyTool valleyTool = ValleyToolOf(job);
    std::vector<CutRow>& rows = schedule.Rows;
    for (const Stretch& stretch : StretchesOf(geometry)) {
        const StretchPlan plan = StretchPlanOf(job, MaxCuts - rows.size(), stop);
        // Taken before the stretch is appended, so it is the position the entry will have once the
        // loop pushes it.
        const auto index = static_cast<std::int32_t>(schedule.Stretches.size());
        // The row count at this moment is the index of the stretch's first row, so this must come
        // before its cuts are added.
        CutStretch cut{stretch.Kind, stretch.Number, stretch.From, stretch.To,
                       false,        rows.size(),    std::nullopt};
        if (stretch.Kind == StretchKind::Flank) {
            for (const PlacedCut& placed : FacingCuts(geometry, stretch, rho, plan)) {
                rows.push_back(RowOf(placed, bar, CutHalf::First, index));
            }
        } else {
            const ValleyCutsResult valley = ValleyCuts(geometry, stretch, valleyTool, plan);
            for (const PlacedCut& placed : valley.Cuts) {
                rows.push_back(RowOf(placed, bar, CutHalf::Second, index));
            }
            cut.Left = valley.Left;
        }
        schedule.Stretches.push_back(cut);
    }
    if (geometry.PartedOff()) {
        // The valley tool's end-side face on the work's last point, plunged to the axis and its
        // corners' radius past it, so that nothing stands on the work's end face.
        CutRow partOff;
        // For work ending at 40, a width of 3 and corners of 0.2 on a bar of radius 10, XF is 43
        // and YF is 10.2.
        partOff.XF = geometry.WorkEnd() + valleyTool.Width;
        partOff.YF = bar + valleyTool.CornerRadius;
        if (const StretchPlan plan = StretchPlanOf(job, 1); plan.Whole) {
            // Whole readings at or beyond: its face clear of the work, its edge past the axis.
            partOff.XF = plan.Whole->Long.AtOrAbove(partOff.XF);
            partOff.YF = plan.Whole->Cross.AtOrAbove(partOff.YF);
        }
        // Copied only after the rounding, so that XS agrees with the XF that will be cut.
        partOff.XS = partOff.XF;
        partOff.WD = 0;
        partOff.Half = CutHalf::Second;
        partOff.Touches = {geometry.WorkEnd(), 0};
        partOff.TouchesChuckSide = partOff.Touches;
        // It goes on with the valley tool that reached the end, or begins a stretch of its own.
        if (schedule.Stretches.empty() || schedule.Stretches.back().Kind != StretchKind::Valley ||
            !(schedule.Stretches.back().To >= geometry.WorkEnd())) {
            schedule.Stretches.push_back({StretchKind::PartOff, 1, geometry.WorkEnd(), partOff.XF,
                                          false, rows.size(), std::nullopt});
        }
        // The last entry is the right one either way: the valley being continued or the stretch
        // just added.
        partOff.Stretch = static_cast<std::int32_t>(schedule.Stretches.size()) - 1;
        // The stretches before may have filled the table exactly, so the parting row needs its own
        // check.
        if (rows.size() >= static_cast<std::size_t>(MaxCuts)) {
            throw CutError(CapacityMessage(job));
        }
        rows.push_back(partOff);
    }
}

StretchPlan StretchPlanOf(const CutJob& job, std::size_t mostCuts, std::stop_token stop) {
    StretchPlan plan;
    plan.Stop = std::move(stop);
    plan.Kind = job.Plan;
    plan.Step = job.LongitudinalFeed;
    plan.Leftover = job.LargestLeftover;
    plan.Cuts = job.NumberOfCuts;
    plan.MostCuts = mostCuts;
    plan.TooMany = CapacityMessage(job);
    plan.Places = job.LengthPlaces;
    plan.TooCoarse = "A longitudinal division is longer than a stretch it must step; enter a "
                     "smaller Longitudinal Distance per Division";
    if (job.WholeDivisions) {
        const Dials dials = DialsOf(job);
        // Both dials must give whole readings; otherwise Whole stays empty and the parting cut
        // keeps its exact position.
        WholeDivisionGrid grid{WholeReadings(dials.Long),
                               WholeReadings(dials.Cross, dials.CrossScale), 0.5 * job.BarDiameter};
        // A dial with no whole readings to give reports its own fault when it is read.
        if (grid.Long.Usable() && grid.Cross.Usable()) {
            plan.Whole = grid;
        }
    }
    return plan;
}

} // namespace globturn
