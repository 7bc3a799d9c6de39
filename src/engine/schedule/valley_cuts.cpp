#include "valley_cuts.h"

#include "arithmetic_faults.h"
#include "facing_cuts.h"
#include "leftover.h"
#include "root_find.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace globturn {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// A part of a valley cut on its own: along the bed, the height its first layer stands at, and
// whether a chuck-side flank closes it.
struct Region {
    double From = 0;
    double To = 0;
    double Top = 0;
    bool Closes = false;
};

// The highest point within a region that parts it below its top: where the outline turns from
// rising to falling (over a flat top, its whole length).
struct Bump {
    double From = 0;
    double To = 0;
    double Height = -Infinity;
};

Bump HighestBumpWithin(const OutlineGeometry& geometry, const Region& region) {
    Bump bump;
    const std::vector<OutlineSpan>& spans = geometry.Spans();
    const std::size_t count = geometry.WorkSpanCount();
    double flatFrom = 0;
    bool rose = false; // the outline rose into the flat it is on, or into this point
    for (std::size_t i = 0; i < count; ++i) {
        const OutlineSpan& span = spans[i];
        if (span.X1 <= region.From || span.X0 >= region.To) {
            rose = false;
            continue;
        }
        if (span.Y1 > span.Y0) {
            rose = true;
            flatFrom = span.X1;
        } else if (span.Y1 < span.Y0) {
            const double height = span.Y0;
            if (rose && height < region.Top && height > bump.Height && span.X0 > region.From &&
                span.X0 < region.To) {
                bump = {flatFrom, span.X0, height};
            }
            rose = false;
        }
    }
    return bump;
}

class ValleyWalk {
public:
    ValleyWalk(const OutlineGeometry& geometry, const ValleyTool& tool, const StretchPlan& plan)
        : geometry_(geometry), width_(std::max(tool.Width, 0.0)),
          rho_(std::clamp(tool.CornerRadius, 0.0, 0.5 * std::max(tool.Width, 0.0))),
          plan_(plan), tool_{width_, rho_}, whole_(plan.Whole ? &*plan.Whole : nullptr) {}

    ValleyCutsResult Cut(const Stretch& valley) {
        CutRegion({valley.From, valley.To, valley.Top, valley.ClosesAtTop}, std::nullopt);
        return std::move(result_);
    }

private:
    double Bottom(double p) const { return geometry_.Valley(p, width_, rho_).B; }

    PlacedCut Layer(double b, double p1, double p2, bool closes) const {
        PlacedCut cut;
        cut.XF = p1;
        cut.XS = std::max(p1, p2);
        cut.B = b;
        cut.Touches = geometry_.Valley(p1, width_, rho_).EndSide;
        cut.TouchesChuckSide =
            closes ? geometry_.Valley(cut.XS, width_, rho_).ChuckSide : Point{cut.XS, b};
        return cut;
    }

    // The region's positions for the tool's chuck-side face: from its end-side corner over the
    // top the valley falls from, to its chuck-side corner over the top it rises back to, or the
    // end of the work.
    void Reach(const Region& region, double& from, double& to) const {
        from = region.From + width_ - rho_;
        to = region.Closes ? region.To + rho_ : geometry_.ReachEnd();
        if (to < from) {
            std::swap(from, to);
        }
    }

    // Where the tool's flat stands lowest in the region, and how low.
    void Lowest(double from, double to, double& at, double& bottom) const {
        constexpr int Samples = 64;
        at = from;
        bottom = Bottom(from);
        const auto consider = [&](double p) {
            const double b = Bottom(p);
            if (b < bottom) {
                bottom = b;
                at = p;
            }
        };
        for (int i = 1; i <= Samples; ++i) {
            consider(from + (to - from) * i / Samples);
        }
        // The outline's own corners, under either of the tool's faces.
        for (std::size_t i = 0; i < geometry_.WorkSpanCount(); ++i) {
            for (const double x : {geometry_.Spans()[i].X0, geometry_.Spans()[i].X1}) {
                for (const double p : {x, x + width_, x + rho_, x + width_ - rho_}) {
                    if (p > from && p < to) {
                        consider(p);
                    }
                }
            }
        }
        // Golden section about the lowest sample.
        const double spacing = (to - from) / Samples;
        double a = std::max(from, at - spacing);
        double c = std::min(to, at + spacing);
        const double ratio = 0.5 * (std::sqrt(5.0) - 1);
        for (int i = 0; i < 60 && c - a > 1e-13 * std::max(1.0, std::fabs(c)); ++i) {
            const double m1 = c - ratio * (c - a);
            const double m2 = a + ratio * (c - a);
            if (Bottom(m1) <= Bottom(m2)) {
                c = m2;
            } else {
                a = m1;
            }
        }
        consider(0.5 * (a + c));
    }

    // The first place from `from` towards `lowest` where the tool's flat may stand at b (the
    // end-side flank), or the last from `lowest` towards `to` (the chuck-side flank).
    double EdgeAt(double b, double outer, double lowest) const {
        // A flat standing on a stretch of the outline at b (a neck's bottom) stands clear of it.
        const double slack = 1e-12 * std::max(1.0, std::fabs(b));
        if (Bottom(outer) <= b + slack) {
            return outer;
        }
        // Rising from the outer place inwards: b less the tool's lowest there.
        const auto room = [&](double t) {
            return b + slack - Bottom(outer + t * (lowest - outer));
        };
        // Below the layer before, the edge has mostly moved a little: a bracket grown from the
        // outer place closes about it in a few evaluations.
        double low = 0;
        double atLow = room(0.0);
        double high = 1.0 / 256;
        double atHigh = room(high);
        while (atHigh < 0 && high < 1) {
            low = high;
            atLow = atHigh;
            high = std::min(1.0, 4 * high);
            atHigh = room(high);
        }
        // The root's far side, where the flat stands clear of the outline.
        const double t =
            RisingRootFromAbove(room, low, high, atLow, atHigh, 1e-12 * std::max(1.0, b));
        return outer + t * (lowest - outer);
    }

    // Both flanks' steps: the chuck-side one where the lower layer stops at a flank rather than
    // at the end of the tool's reach.
    double LayerLeftover(const PlacedCut& above, const PlacedCut& below, bool closes) const {
        const double reach = geometry_.ReachEnd();
        const bool atFlank = closes || below.XS < reach - 1e-12 * std::max(1.0, std::fabs(reach));
        const double leftover = ValleyLeftover(geometry_, above, below, tool_, atFlank);
        if (!whole_) {
            return leftover;
        }
        // Set off the work at whole divisions, the layers' outlines may stand highest elsewhere
        // than where they meet: each flank's step is measured all along.
        double highest =
            std::max(leftover, HighestAlong(above, below, above.Touches.X, below.Touches.X));
        if (atFlank) {
            highest = std::max(highest, HighestAlong(above, below, below.TouchesChuckSide.X,
                                                     above.TouchesChuckSide.X));
        }
        return highest;
    }

    // A layer's underside at x: its end-side corner, its flat, its chuck-side corner; nothing
    // outside its traverse.
    double Underside(const PlacedCut& layer, double x) const {
        const double left = layer.XF - width_;
        if (x < left || x > layer.XS) {
            return std::numeric_limits<double>::infinity();
        }
        const double inCorner = std::max(left + rho_ - x, x - (layer.XS - rho_));
        if (!(rho_ > 0) || inCorner <= 0) {
            return layer.B;
        }
        const double dx = rho_ - std::min(inCorner, rho_);
        return layer.B + rho_ - std::sqrt(std::max(rho_ * rho_ - (rho_ - dx) * (rho_ - dx), 0.0));
    }

    // What the two layers leave over [from, to], at its highest: sampled, then narrowed.
    double HighestAlong(const PlacedCut& above, const PlacedCut& below, double from,
                        double to) const {
        if (!(to > from)) {
            return 0;
        }
        const double bar = geometry_.BarRadius();
        const auto leftAt = [&](double x) {
            const double top = std::min({Underside(above, x), Underside(below, x), bar});
            return top > geometry_.HeightAt(x) ? geometry_.DistanceToWork({x, top}) : 0.0;
        };
        constexpr int Samples = 32;
        double highest = 0;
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

    void Add(const PlacedCut& cut) {
        if (result_.Cuts.size() >= plan_.MostCuts) {
            throw CutError(plan_.TooMany);
        }
        if (plan_.Stop.stop_requested()) {
            throw ScheduleStopped{};
        }
        result_.Cuts.push_back(cut);
    }

    // The layer at level b below `above`: below a layer its edges lie further in, so the search
    // starts from them. The layers last placed are kept, as the plans ask for the same ones again.
    PlacedCut LayerBelow(const PlacedCut& above, double b, double outer, double inner,
                         double lowest, bool closes) const {
        for (const KeptLayer& kept : recent_) {
            if (kept.Layer.B == b && kept.Outer == outer && kept.Inner == inner) {
                return kept.Layer;
            }
        }
        const PlacedCut layer = Layer(b, EdgeAt(b, std::max(outer, above.XF), lowest),
                                      EdgeAt(b, std::min(inner, above.XS), lowest), closes);
        recent_[nextRecent_] = {outer, inner, layer};
        nextRecent_ = (nextRecent_ + 1) % recent_.size();
        return layer;
    }

    // The next level down from `above` by the plan, no lower than `floor`.
    double NextLevel(const PlacedCut& above, double floor, double outer, double inner,
                     double lowest, bool closes, double leftover, double hint) const {
        const auto at = [&](double b) {
            return LayerBelow(above, b, outer, inner, lowest, closes);
        };
        if (plan_.Kind == CutPlanKind::EqualSteps) {
            // Each flank's touch moves at most a step along the bed.
            const double step = std::fabs(plan_.Step);
            const PlacedCut bottom = at(floor);
            // Where a layer runs past the work (across the parting cut), its chuck-side touch
            // is the work's end.
            const double end = geometry_.WorkEnd();
            const auto moved = [&](const PlacedCut& layer) {
                const double endSide = layer.XF - above.XF;
                const double chuckSide = std::min(above.XS, end) - std::min(layer.XS, end);
                return std::max(endSide, chuckSide);
            };
            if (!(moved(bottom) > step)) {
                return floor;
            }
            const auto excess = [&](double depth) { return moved(at(above.B - depth)) - step; };
            const double depth = RisingRootBetween(excess, 0.0, above.B - floor, -step,
                                                   moved(bottom) - step, 1e-13 * step);
            return std::min(above.B - std::max(depth, 1e-12 * std::max(1.0, above.B)), above.B);
        }
        const PlacedCut bottom = at(floor);
        const double toFloor = LayerLeftover(above, bottom, closes);
        if (!(toFloor > leftover * (1 + 1e-12))) {
            return floor;
        }
        const auto excess = [&](double depth) {
            return LayerLeftover(above, at(above.B - depth), closes) - leftover;
        };
        double low = 0;
        double high = above.B - floor;
        double atLow = -leftover;
        double atHigh = toFloor - leftover;
        // The step before is nearly this one: two guesses close the bracket round it.
        for (const double guess : {hint, 1.02 * hint}) {
            if (!(guess > low && guess < high)) {
                break;
            }
            const double value = excess(guess);
            (value < 0 ? low : high) = guess;
            (value < 0 ? atLow : atHigh) = value;
        }
        double depth = RisingRootBetween(excess, low, high, atLow, atHigh, 1e-13 * leftover);
        if (!(depth > 0)) {
            depth = std::min(high, 1e-9 * std::max(1.0, above.B - floor));
        }
        return above.B - depth;
    }

    // Layers from `top` down to `floor`, each by the plan; the last stands on the floor. The
    // first is the top's own, given where the region starts below a layer already cut.
    void Layers(const Region& region, double floor, double outer, double inner, double lowest,
                std::optional<PlacedCut> above, double leftover, std::optional<std::int32_t> most) {
        if (!above) {
            // A first layer at the bar's surface would cut nothing: the layers below measure
            // their leftover from it all the same.
            above = Layer(region.Top, EdgeAt(region.Top, outer, lowest),
                          EdgeAt(region.Top, inner, lowest), region.Closes);
            if (above->B < geometry_.BarRadius()) {
                Add(*above);
            }
        }
        double hint = 0;
        std::int32_t layers = 0;
        // Levels within rounding of the floor are the floor.
        const double close = 1e-12 * std::max(1.0, std::fabs(floor));
        while (above->B > floor) {
            double b = floor;
            if (!most || layers + 1 < *most) {
                b = NextLevel(*above, floor, outer, inner, lowest, region.Closes, leftover, hint);
            }
            if (!(b < above->B) || b - floor <= close) {
                b = floor;
            }
            PlacedCut layer = LayerBelow(*above, b, outer, inner, lowest, region.Closes);
            layer.Leftover = LayerLeftover(*above, layer, region.Closes);
            hint = above->B - b;
            Add(layer);
            above = layer;
            ++layers;
        }
    }

    // How many layers a leftover takes from the top to the floor.
    std::int32_t LayersFor(const Region& region, double floor, double outer, double inner,
                           double lowest, double leftover, std::int32_t most) {
        const std::size_t had = result_.Cuts.size();
        std::int32_t count = 0;
        PlacedCut above = Layer(region.Top, EdgeAt(region.Top, outer, lowest),
                                EdgeAt(region.Top, inner, lowest), region.Closes);
        double hint = 0;
        const double close = 1e-12 * std::max(1.0, std::fabs(floor));
        while (above.B > floor && count <= most) {
            double b = NextLevel(above, floor, outer, inner, lowest, region.Closes, leftover, hint);
            if (!(b < above.B) || b - floor <= close) {
                b = floor;
            }
            hint = above.B - b;
            above = Layer(b, EdgeAt(b, std::max(outer, above.XF), lowest),
                          EdgeAt(b, std::min(inner, above.XS), lowest), region.Closes);
            ++count;
        }
        result_.Cuts.resize(had);
        return count;
    }

    double LeftoverOfCuts(const Region& region, double floor, double outer, double inner,
                          double lowest) {
        const std::int32_t cuts = std::max<std::int32_t>(plan_.Cuts, 1);
        const PlacedCut top = Layer(region.Top, EdgeAt(region.Top, outer, lowest),
                                    EdgeAt(region.Top, inner, lowest), region.Closes);
        const PlacedCut bottom =
            Layer(floor, EdgeAt(floor, outer, lowest), EdgeAt(floor, inner, lowest), region.Closes);
        const double whole = LayerLeftover(top, bottom, region.Closes);
        if (cuts == 1 || !(whole > 0)) {
            return whole;
        }
        double low = 0;
        double high = whole;
        double guess = whole / (static_cast<double>(cuts) * cuts);
        for (int i = 0; i < 60 && high - low > 1e-9 * high; ++i) {
            if (guess > low && guess < high) {
                (LayersFor(region, floor, outer, inner, lowest, guess, cuts) <= cuts ? high : low) =
                    guess;
            }
            guess = low > 0 ? std::sqrt(low * high) : 0.25 * high;
        }
        return high;
    }

    // A layer at level b (a whole cross reading) with both ends at whole longitudinal readings
    // within its reach; nothing where none lies within it.
    std::optional<PlacedCut> WholeLayer(double b, double outer, double inner, double lowest,
                                        bool closes) const {
        const double p1 = whole_->Long.AtOrAbove(EdgeAt(b, outer, lowest));
        const double p2 = whole_->Long.AtOrBelow(EdgeAt(b, inner, lowest));
        if (!(p1 <= p2)) {
            return std::nullopt;
        }
        return Layer(b, p1, p2, closes);
    }

    // The layers at whole divisions from the region's top (or the layer above it) down to the
    // deepest whole level at or above `floor` where the tool still stands whole. The leftover plan
    // steps as deep as a whole level still leaves at most the leftover asked; the others set the
    // level each plans to the nearest whole one below the last.
    void WholeLayers(const Region& region, double floor, double outer, double inner, double lowest,
                     std::optional<PlacedCut> above, double leftover) {
        const WholeDivisionGrid& grid = *whole_;
        const double bar = grid.BarRadius;
        const auto countOf = [&](double level) { return grid.Cross.CountAt(bar - level); };
        const auto levelOf = [&](double count) { return bar - grid.Cross.DistanceOf(count); };
        const auto layerAt = [&](double count) {
            return WholeLayer(levelOf(count), outer, inner, lowest, region.Closes);
        };
        if (!above) {
            const double top = std::nearbyint(countOf(grid.LevelAtOrAbove(region.Top)));
            above = layerAt(top);
            if (!above) {
                return;
            }
            // At the bar's surface the first layer would cut nothing.
            if (above->B < bar) {
                Add(*above);
            }
        }
        const double topCount = std::nearbyint(countOf(above->B));
        double floorCount = std::floor(countOf(floor) + 1e-9);
        if (!(floorCount > topCount)) {
            return;
        }
        // Deeper, the reach only narrows: the deepest level where the tool stands whole.
        if (!layerAt(floorCount)) {
            double lo = topCount;
            double hi = floorCount;
            while (hi - lo > 1) {
                const double mid = std::floor(0.5 * (lo + hi));
                (layerAt(mid) ? lo : hi) = mid;
            }
            floorCount = lo;
        }
        double hint = 0;
        while (std::nearbyint(countOf(above->B)) < floorCount) {
            const double current = std::nearbyint(countOf(above->B));
            double next = current + 1;
            if (plan_.Kind == CutPlanKind::EqualLeftover) {
                const auto leaves = [&](double count) {
                    return LayerLeftover(*above, *layerAt(count), region.Closes);
                };
                double lo = current + 1;
                double hi = floorCount;
                if (leaves(hi) <= leftover) {
                    lo = hi;
                } else if (leaves(lo) <= leftover) {
                    while (hi - lo > 1) {
                        const double mid = std::floor(0.5 * (lo + hi));
                        (leaves(mid) <= leftover ? lo : hi) = mid;
                    }
                }
                next = lo;
            } else {
                const double planned = NextLevel(*above, levelOf(floorCount), outer, inner, lowest,
                                                 region.Closes, leftover, hint);
                next = std::clamp(std::nearbyint(countOf(planned)), current + 1, floorCount);
            }
            PlacedCut layer = *layerAt(next);
            layer.Leftover = LayerLeftover(*above, layer, region.Closes);
            hint = above->B - layer.B;
            Add(layer);
            above = layer;
        }
    }

    void CutRegion(const Region& region, std::optional<PlacedCut> above) {
        double outer = 0;
        double inner = 0;
        Reach(region, outer, inner);
        double lowest = outer;
        double bottom = Bottom(outer);
        Lowest(outer, inner, lowest, bottom);
        // A highest point within that the tool reaches below parts the region there.
        const Bump bump = HighestBumpWithin(geometry_, region);
        const bool parts = bump.Height > bottom && bump.Height < region.Top;
        const double floor = parts ? bump.Height : std::min(bottom, region.Top);
        std::optional<std::int32_t> most;
        double leftover = plan_.Leftover;
        if (plan_.Kind == CutPlanKind::NumberOfCuts) {
            most = plan_.Cuts;
            leftover = LeftoverOfCuts(region, floor, outer, inner, lowest);
        }
        if (above) {
            // The region's first layer is the one above it, as far as it reaches here.
            above = Layer(above->B, EdgeAt(above->B, outer, lowest),
                          EdgeAt(above->B, inner, lowest), region.Closes);
        }
        if (whole_) {
            WholeLayers(region, floor, outer, inner, lowest, above, leftover);
        } else {
            Layers(region, floor, outer, inner, lowest, above, leftover, most);
        }
        if (result_.Cuts.empty()) {
            NoteUnreached(region, region.Top, outer, inner);
            return;
        }
        if (parts) {
            const PlacedCut last = result_.Cuts.back();
            CutRegion({region.From, bump.From, bump.Height, true}, last);
            CutRegion({bump.To, region.To, bump.Height, region.Closes}, last);
            return;
        }
        NoteUnreached(region, result_.Cuts.back().B, outer, inner);
    }

    // The lowest point of the outline in the region, and what the deepest layer leaves above it.
    void NoteUnreached(const Region& region, double bottom, double outer, double inner) {
        Point low{region.From, Infinity};
        for (std::size_t i = 0; i < geometry_.WorkSpanCount(); ++i) {
            const OutlineSpan& span = geometry_.Spans()[i];
            for (const Point& end : {Point{span.X0, span.Y0}, Point{span.X1, span.Y1}}) {
                if (end.X >= region.From && end.X <= region.To && end.X >= outer - width_ &&
                    end.X <= inner && end.Y < low.Y) {
                    low = end;
                }
            }
        }
        // Less than the table's last place says nothing.
        const double height = bottom - low.Y;
        if (std::isfinite(height) && height >= 0.5 * std::pow(10.0, -plan_.Places) &&
            (!result_.Left || height > result_.Left->Height)) {
            result_.Left = Unreached{height, low};
        }
    }

    const OutlineGeometry& geometry_;
    double width_;
    double rho_;
    const StretchPlan& plan_;
    ValleyTool tool_;
    const WholeDivisionGrid* whole_ = nullptr; // set: every layer at whole divisions
    ValleyCutsResult result_;
    struct KeptLayer {
        double Outer = 0;
        double Inner = 0;
        PlacedCut Layer;
    };
    mutable std::array<KeptLayer, 4> recent_{};
    mutable std::size_t nextRecent_ = 0;
};

} // namespace

double ValleyLeftover(const OutlineGeometry& geometry, const PlacedCut& above,
                      const PlacedCut& below, const ValleyTool& tool, bool chuckSideFlank) {
    const double rho = std::clamp(tool.CornerRadius, 0.0, 0.5 * std::max(tool.Width, 0.0));
    // The end-side flank seen in a mirror along the bed: the tool's end-side corner is then a
    // facing tool's chuck-side corner, the lower layer the earlier cut.
    const LeftoverPeak mirrored =
        FacingCutsMeet(-(below.XF - tool.Width), below.B, -(above.XF - tool.Width), above.B, rho);
    double leftover = geometry.DistanceToWork({-mirrored.X, mirrored.Y});
    if (chuckSideFlank) {
        leftover =
            std::max(leftover, FacingLeftover(geometry, below.XS, below.B, above.XS, above.B, rho));
    }
    return leftover;
}

ValleyCutsResult ValleyCuts(const OutlineGeometry& geometry, const Stretch& valley,
                            const ValleyTool& tool, const StretchPlan& plan) {
    return ValleyWalk(geometry, tool, plan).Cut(valley);
}

} // namespace globturn
