#include "facing_cuts.h"

#include "arithmetic_faults.h"
#include "leftover.h"
#include "root_find.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace globturn {
namespace {

// The outward normal of the outline at x on a span.
Point NormalAt(const OutlineSpan& span, double x) {
    if (!span.IsArc()) {
        return OutwardNormal(span, false);
    }
    const double sign = span.Kind == SpanKind::ConvexArc ? 1.0 : -1.0;
    return {sign * (x - span.Cx) / span.Radius, sign * (span.At(x) - span.Cy) / span.Radius};
}

// The span of the work that runs on from x (the first that reaches past it), or the last one
// that ends at it.
const OutlineSpan& SpanFrom(const OutlineGeometry& geometry, double x, bool onwards) {
    const std::vector<OutlineSpan>& spans = geometry.Spans();
    const std::size_t count = std::max<std::size_t>(geometry.WorkSpanCount(), 1);
    std::size_t found = onwards ? count - 1 : 0;
    for (std::size_t i = 0; i < count && i < spans.size(); ++i) {
        const OutlineSpan& span = spans[i];
        if (onwards && span.X1 > x && span.X0 <= x && !span.IsFace()) {
            return span;
        }
        if (!onwards && span.X0 < x && span.X1 >= x) {
            found = i;
        }
    }
    return spans[std::min(found, spans.size() - 1)];
}

// A cut of the facing tool at xf, its flat as low as the outline lets it.
PlacedCut FacingAt(const OutlineGeometry& geometry, double xf, double rho) {
    const Clearance clearance = geometry.Facing(xf, rho);
    PlacedCut cut;
    cut.XF = xf;
    cut.XS = 0;
    cut.B = clearance.B;
    cut.Touches = clearance.Touches;
    return cut;
}

class FlankWalk {
public:
    FlankWalk(const OutlineGeometry& geometry, const Stretch& flank, double rho,
              const StretchPlan& plan)
        : geometry_(geometry), flank_(flank), rho_(rho), plan_(plan),
          ends_(FlankEndsOf(geometry, flank, rho)) {}

    std::vector<PlacedCut> Cuts() {
        if (plan_.Whole) {
            return WholeCuts(*plan_.Whole);
        }
        std::vector<PlacedCut> cuts{FacingAt(geometry_, ends_.First, rho_)};
        if (!(ends_.Last > ends_.First)) {
            return cuts;
        }
        switch (plan_.Kind) {
        case CutPlanKind::EqualSteps:
            ByEqualSteps(cuts);
            break;
        case CutPlanKind::EqualLeftover:
            ByLeftover(cuts, plan_.Leftover, std::nullopt);
            break;
        case CutPlanKind::NumberOfCuts:
            ByLeftover(cuts, LeftoverOfCuts(), plan_.Cuts);
            break;
        }
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            cuts[i].Leftover = Leftover(cuts[i - 1], cuts[i]);
        }
        return cuts;
    }

private:
    // At whole divisions: each cut at a whole longitudinal reading, its flat at the deepest whole
    // cross reading that stands off the work there. The leftover plan steps as far as a whole
    // reading still leaves at most the leftover asked; the others take the nearest whole reading
    // to each cut they place. A cut that cuts nothing is left out: one whose flat the next cut's
    // runs on at the same height or lower, or one at the bar's surface.
    std::vector<PlacedCut> WholeCuts(const WholeDivisionGrid& grid) const {
        const WholeReadings& along = grid.Long;
        const double first = along.AtOrAbove(ends_.First);
        const double last = along.AtOrAbove(ends_.Last);
        if (ends_.Last > ends_.First && along.Step() > ends_.Last - ends_.First) {
            throw CutError(plan_.TooCoarse);
        }
        // The traverse out ends past the end face, at a whole reading too.
        const double outside = along.AtOrBelow(0);
        const auto at = [&](double xf) {
            PlacedCut cut = FacingAt(geometry_, xf, rho_);
            cut.B = grid.LevelAtOrAbove(cut.B);
            cut.XS = outside;
            return cut;
        };
        std::vector<PlacedCut> cuts{at(first)};
        if (plan_.Kind == CutPlanKind::EqualLeftover) {
            const double lastCount = std::nearbyint(along.CountAt(last));
            double count = std::nearbyint(along.CountAt(first));
            while (count < lastCount) {
                const PlacedCut& from = cuts.back();
                const auto leaves = [&](double to) {
                    return Leftover(from, at(along.DistanceOf(to)));
                };
                double lo = count + 1;
                double hi = lastCount;
                if (leaves(hi) <= plan_.Leftover) {
                    lo = hi;
                } else if (leaves(lo) <= plan_.Leftover) {
                    // The largest whole step that still leaves at most the leftover asked.
                    while (hi - lo > 1) {
                        const double mid = std::floor(0.5 * (lo + hi));
                        (leaves(mid) <= plan_.Leftover ? lo : hi) = mid;
                    }
                }
                // A place whose flat the dial sets well off the work leaves more for the next
                // step than any one division takes: a step a little shorter spares it that.
                for (double candidate = lo, tries = 0;
                     lo < lastCount && candidate > count && tries < 8; --candidate, ++tries) {
                    const PlacedCut here = at(along.DistanceOf(candidate));
                    if (Leftover(here, at(along.DistanceOf(candidate + 1))) <= plan_.Leftover) {
                        lo = candidate;
                        break;
                    }
                }
                // Set off the work, the two cuts' outlines may stand highest elsewhere than where
                // they meet: the step is measured all along and shortened while it leaves more.
                while (lo > count + 1 &&
                       LeftoverAlong(from, at(along.DistanceOf(lo))) > plan_.Leftover) {
                    --lo;
                }
                count = lo;
                Add(cuts, at(along.DistanceOf(count)));
            }
        } else {
            StretchPlan exact = plan_;
            exact.Whole.reset();
            for (const PlacedCut& planned : FlankWalk(geometry_, flank_, rho_, exact).Cuts()) {
                const double xf = std::clamp(along.Nearest(planned.XF), first, last);
                if (xf > cuts.back().XF) {
                    Add(cuts, at(xf));
                }
            }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const bool outrun = i + 1 < cuts.size() && cuts[i + 1].B <= cuts[i].B;
            if (outrun || !(cuts[i].B < grid.BarRadius)) {
                continue;
            }
            cuts[kept++] = cuts[i];
        }
        cuts.resize(kept);
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            cuts[i].Leftover = LeftoverAlong(cuts[i - 1], cuts[i]);
        }
        return cuts;
    }

    double LeftoverAlong(const PlacedCut& previous, const PlacedCut& current) const {
        return FacingLeftoverAlong(geometry_, previous, current, rho_);
    }

    double Leftover(const PlacedCut& previous, const PlacedCut& current) const {
        return FacingLeftover(geometry_, previous.XF, previous.B, current.XF, current.B, rho_);
    }

    void Add(std::vector<PlacedCut>& cuts, const PlacedCut& cut) const {
        if (cuts.size() >= plan_.MostCuts) {
            throw CutError(plan_.TooMany);
        }
        if (plan_.Stop.stop_requested()) {
            throw ScheduleStopped{};
        }
        cuts.push_back(cut);
    }

    // One cut every step along the bed, the last on the flank's top; a cut whose flat the next
    // one's runs on at the same height (along a cylinder) is left out, as it cuts nothing the
    // next does not.
    void ByEqualSteps(std::vector<PlacedCut>& cuts) const {
        const double step = std::fabs(plan_.Step);
        double x = ends_.First;
        for (;;) {
            x = x + step;
            if (!(x < ends_.Last) || !std::isfinite(x)) {
                break;
            }
            Add(cuts, FacingAt(geometry_, x, rho_));
        }
        Add(cuts, FacingAt(geometry_, ends_.Last, rho_));
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            if (i + 1 < cuts.size() && cuts[i + 1].B <= cuts[i].B && kept > 0) {
                continue;
            }
            cuts[kept++] = cuts[i];
        }
        cuts.resize(kept);
    }

    // The next cut after `from` whose step leaves `leftover`; the flank's top once a step to it
    // leaves no more. Where even the least step leaves more (a corner the tool cannot reach into),
    // the step leaves that much more than asked, and no more.
    PlacedCut Next(const PlacedCut& from, double leftover, double hint) const {
        const PlacedCut last = FacingAt(geometry_, ends_.Last, rho_);
        const double toLast = Leftover(from, last);
        if (!(toLast > leftover * (1 + 1e-12))) {
            return last;
        }
        const double span = ends_.Last - ends_.First;
        const double least = std::max(1e-9 * span, 1e-12 * std::max(1.0, std::fabs(from.XF)));
        const double afterLeast =
            Leftover(from, FacingAt(geometry_, std::min(from.XF + least, ends_.Last), rho_));
        if (afterLeast > leftover) {
            leftover += afterLeast;
            if (!(toLast > leftover)) {
                return last;
            }
        }
        const auto excess = [&](double x) {
            return Leftover(from, FacingAt(geometry_, x, rho_)) - leftover;
        };
        double low = from.XF;
        double high = ends_.Last;
        double atLow = -leftover;
        double atHigh = toLast - leftover;
        // The step before is nearly this one: two guesses close the bracket round it.
        if (hint > 0) {
            for (const double guess : {from.XF + hint, from.XF + 1.02 * hint}) {
                if (!(guess > low && guess < high)) {
                    break;
                }
                const double value = excess(guess);
                if (value < 0) {
                    low = guess;
                    atLow = value;
                } else {
                    high = guess;
                    atHigh = value;
                }
            }
        }
        double x = RisingRootBetween(excess, low, high, atLow, atHigh, 1e-13 * leftover);
        if (!(x > from.XF)) {
            x = std::min(from.XF + least, ends_.Last);
        }
        return FacingAt(geometry_, x, rho_);
    }

    // Steps that each leave `leftover` to the flank's top; with a number of cuts, at most that
    // many, the last on the top. Gives false when `most` steps do not reach the top.
    bool Walk(std::vector<PlacedCut>& cuts, double leftover,
              std::optional<std::int32_t> most) const {
        double hint = 0;
        while (cuts.back().XF < ends_.Last) {
            if (most && static_cast<std::int32_t>(cuts.size()) - 1 >= *most) {
                return false;
            }
            const PlacedCut next = Next(cuts.back(), leftover, hint);
            hint = next.XF - cuts.back().XF;
            Add(cuts, next);
        }
        return true;
    }

    void ByLeftover(std::vector<PlacedCut>& cuts, double leftover,
                    std::optional<std::int32_t> most) const {
        if (!(leftover > 0)) {
            Add(cuts, FacingAt(geometry_, ends_.Last, rho_));
            return;
        }
        if (!Walk(cuts, leftover, most)) {
            // The number of cuts ran out short of the top: the last goes on it.
            cuts.back() = FacingAt(geometry_, ends_.Last, rho_);
        }
    }

    // The least leftover whose steps reach the flank's top within the number of cuts: found by
    // halving between a leftover too small and one that reaches, from a first guess by the square
    // law (a step's leftover grows about as its square).
    double LeftoverOfCuts() const {
        const std::int32_t cuts = std::max<std::int32_t>(plan_.Cuts, 1);
        const PlacedCut first = FacingAt(geometry_, ends_.First, rho_);
        const double whole = Leftover(first, FacingAt(geometry_, ends_.Last, rho_));
        if (cuts == 1 || !(whole > 0)) {
            return whole;
        }
        const auto reaches = [&](double leftover) {
            std::vector<PlacedCut> walk{first};
            return Walk(walk, leftover, cuts);
        };
        double low = 0;
        double high = whole;
        double guess = whole / (static_cast<double>(cuts) * cuts);
        for (int i = 0; i < 60 && high - low > 1e-9 * high; ++i) {
            if (guess > low && guess < high) {
                (reaches(guess) ? high : low) = guess;
            }
            guess = low > 0 ? std::sqrt(low * high) : 0.25 * high;
        }
        return high;
    }

    const OutlineGeometry& geometry_;
    const Stretch& flank_;
    double rho_;
    const StretchPlan& plan_;
    FlankEnds ends_;
};

} // namespace

double FacingLeftover(const OutlineGeometry& geometry, double previousXF, double previousB,
                      double currentXF, double currentB, double rho) {
    if (previousXF == currentXF && previousB == currentB) {
        return 0;
    }
    const LeftoverPeak peak = FacingCutsMeet(previousXF, previousB, currentXF, currentB, rho);
    return geometry.DistanceToWork({peak.X, peak.Y});
}

double FacingLeftoverAlong(const OutlineGeometry& geometry, const PlacedCut& previous,
                           const PlacedCut& current, double rho) {
    double highest = FacingLeftover(geometry, previous.XF, previous.B, current.XF, current.B, rho);
    const double from = std::min(previous.Touches.X, current.Touches.X);
    const double to = std::max(previous.Touches.X, current.Touches.X);
    if (!(to > from)) {
        return highest;
    }
    const double bar = geometry.BarRadius();
    // A facing cut's underside at x: its flat, then its corner, nothing past its side.
    const auto underside = [&](const PlacedCut& cut, double x) {
        constexpr double Above = std::numeric_limits<double>::infinity();
        if (x > cut.XF) {
            return Above;
        }
        if (!(rho > 0) || x <= cut.XF - rho) {
            return cut.B;
        }
        const double dx = x - (cut.XF - rho);
        return cut.B + rho - std::sqrt(std::max(rho * rho - dx * dx, 0.0));
    };
    const auto leftAt = [&](double x) {
        const double top = std::min({underside(previous, x), underside(current, x), bar});
        return top > geometry.HeightAt(x) ? geometry.DistanceToWork({x, top}) : 0.0;
    };
    // Sampled along the step, then narrowed about the highest sample.
    constexpr int Samples = 32;
    double at = from;
    for (int i = 0; i <= Samples; ++i) {
        const double x = from + (to - from) * i / Samples;
        const double left = leftAt(x);
        if (left > highest) {
            highest = left;
            at = x;
        }
    }
    double a = std::max(from, at - (to - from) / Samples);
    double c = std::min(to, at + (to - from) / Samples);
    const double ratio = 0.5 * (std::sqrt(5.0) - 1);
    for (int i = 0; i < 40 && c - a > 1e-12 * std::max(1.0, std::fabs(c)); ++i) {
        const double m1 = c - ratio * (c - a);
        const double m2 = a + ratio * (c - a);
        const double l1 = leftAt(m1);
        const double l2 = leftAt(m2);
        highest = std::max({highest, l1, l2});
        if (l1 >= l2) {
            c = m2;
        } else {
            a = m1;
        }
    }
    return highest;
}

FlankEnds FlankEndsOf(const OutlineGeometry& geometry, const Stretch& flank, double rho) {
    if (!(rho > 0)) {
        return {flank.From, flank.To};
    }
    const Point first = NormalAt(SpanFrom(geometry, flank.From, true), flank.From);
    const Point last = NormalAt(SpanFrom(geometry, flank.To, false), flank.To);
    return {flank.From + rho * (1 + first.X), flank.To + rho * (1 + last.X)};
}

std::vector<PlacedCut> FacingCuts(const OutlineGeometry& geometry, const Stretch& flank, double rho,
                                  const StretchPlan& plan) {
    return FlankWalk(geometry, flank, rho, plan).Cuts();
}

} // namespace globturn
