#include "roughing.h"

#include "arithmetic_faults.h"
#include "facing_cuts.h"
#include "outline_cuts.h"
#include "stretch_cuts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace globturn {
namespace {

// The next pass's level below `level`: the limit's depth below it, or at whole divisions the
// whole cross reading at or above that, so that no pass cuts deeper than the limit.
double PassBelow(double level, double depth, const std::optional<WholeDivisionGrid>& whole) {
    return whole ? whole->LevelAtOrAbove(level - depth) : level - depth;
}

// A flank's passes: the facing tool as far along as its flat at each level lets it go, the
// shallowest first, so that each of the flank's own cuts then takes at most the limit.
void FlankPasses(const OutlineGeometry& geometry, double rho, double depth,
                 const std::optional<WholeDivisionGrid>& whole, const CutRow& first,
                 const CutRow& last, std::vector<CutRow>& out) {
    const double bar = geometry.BarRadius();
    const double lowest = bar - first.YF;
    for (double level = PassBelow(bar, depth, whole);; level = PassBelow(level, depth, whole)) {
        if (!(level > lowest + 1e-12 * std::max(1.0, bar))) {
            break;
        }
        double lo = first.XF;
        double hi = last.XF;
        if (!(geometry.Facing(hi, rho).B <= level)) {
            for (int i = 0; i < 100 && hi - lo > 1e-13 * std::max(1.0, std::fabs(hi)); ++i) {
                const double mid = 0.5 * (lo + hi);
                (geometry.Facing(mid, rho).B <= level ? lo : hi) = mid;
            }
            hi = whole ? whole->Long.AtOrBelow(lo) : lo;
        }
        CutRow pass = first;
        pass.XF = hi;
        pass.XS = whole ? whole->Long.AtOrBelow(0) : 0;
        pass.YF = bar - level;
        pass.WD = 2 * std::max(level, 0.0);
        pass.LH = 0;
        pass.Touches = {hi, level};
        pass.Roughing = true;
        out.push_back(pass);
    }
}

// A valley tool's passes over the row's own stretch of the bed, from what stands above it.
void ValleyPasses(double standing, double depth, const std::optional<WholeDivisionGrid>& whole,
                  const CutRow& row, double bar, std::vector<CutRow>& out) {
    const double level = bar - row.YF;
    for (double pass = PassBelow(standing, depth, whole);; pass = PassBelow(pass, depth, whole)) {
        if (!(pass > level + 1e-12 * std::max(1.0, bar))) {
            break;
        }
        CutRow rough = row;
        rough.YF = bar - pass;
        rough.WD = 2 * std::max(pass, 0.0);
        rough.LH = 0;
        rough.Roughing = true;
        out.push_back(rough);
    }
}

// The passes before a flank stand further along at their levels than its cuts there: a pass
// between two of its cuts splits the step they leave, and the leftover is the larger part's.
void MeasureFlankSteps(const OutlineGeometry& geometry, double rho, std::vector<CutRow>& rows) {
    const double bar = geometry.BarRadius();
    std::vector<std::pair<double, double>> passes; // XF, level, of the stretch's passes
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i;
        while (end < rows.size() && rows[end].Stretch == rows[i].Stretch) {
            ++end;
        }
        if (rows[i].Half == CutHalf::First) {
            passes.clear();
            for (std::size_t k = i; k < end; ++k) {
                if (rows[k].Roughing) {
                    passes.emplace_back(rows[k].XF, bar - rows[k].YF);
                }
            }
            std::sort(passes.begin(), passes.end());
            const CutRow* before = nullptr;
            for (std::size_t k = i; k < end; ++k) {
                CutRow& row = rows[k];
                if (row.Roughing) {
                    continue;
                }
                if (before != nullptr && !passes.empty()) {
                    double fromXF = before->XF;
                    double fromB = bar - before->YF;
                    double largest = 0;
                    for (const auto& [xf, level] : passes) {
                        if (xf > fromXF && xf < row.XF && level > fromB && level < bar - row.YF) {
                            largest = std::max(
                                largest, FacingLeftover(geometry, fromXF, fromB, xf, level, rho));
                            fromXF = xf;
                            fromB = level;
                        }
                    }
                    if (fromXF != before->XF) {
                        row.LH = std::max(largest, FacingLeftover(geometry, fromXF, fromB, row.XF,
                                                                  bar - row.YF, rho));
                    }
                }
                before = &row;
            }
        }
        i = end;
    }
}

} // namespace

void AddRoughingPasses(const CutJob& job, const OutlineGeometry& geometry, CutSchedule& schedule) {
    if (!job.DepthOfCut || !(*job.DepthOfCut > 0) || schedule.Rows.empty()) {
        return;
    }
    const double depth = *job.DepthOfCut;
    const double bar = geometry.BarRadius();
    const double rho = FacingCornerOf(job);
    const double width = ValleyToolOf(job).Width;
    const std::optional<WholeDivisionGrid> whole = StretchPlanOf(job, MaxCuts).Whole;
    // More passes before one row than the table holds are refused before any is made.
    const double deepest = 2 * bar + ValleyToolOf(job).CornerRadius;
    if (!(deepest / depth < MaxCuts)) {
        throw CutError(CapacityMessage(job));
    }
    std::vector<CutRow> rows;
    rows.reserve(schedule.Rows.size());
    const std::vector<CutRow>& planned = schedule.Rows;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const CutRow& row = planned[i];
        const bool startsStretch = i == 0 || planned[i - 1].Stretch != row.Stretch;
        if (startsStretch) {
            schedule.Stretches[static_cast<std::size_t>(row.Stretch)].FirstRow = rows.size();
        }
        if (row.Half == CutHalf::First) {
            if (startsStretch) {
                std::size_t last = i;
                while (last + 1 < planned.size() && planned[last + 1].Stretch == row.Stretch) {
                    ++last;
                }
                FlankPasses(geometry, rho, depth, whole, row, planned[last], rows);
            }
        } else {
            // What stands over the row's stretch of the bed: the layer before where it covers
            // it, the bar where the row reaches past it.
            double standing = bar;
            if (!startsStretch) {
                const CutRow& before = planned[i - 1];
                const bool covered = before.XF - width <= row.XF - width && before.XS >= row.XS;
                standing = covered ? bar - before.YF : bar;
            }
            ValleyPasses(standing, depth, whole, row, bar, rows);
        }
        rows.push_back(row);
        if (rows.size() > static_cast<std::size_t>(MaxCuts)) {
            throw CutError(CapacityMessage(job));
        }
    }
    MeasureFlankSteps(geometry, rho, rows);
    schedule.Rows.swap(rows);
}

} // namespace globturn
