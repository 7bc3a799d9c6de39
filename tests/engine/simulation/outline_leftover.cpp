#include "outline_leftover.h"

#include "extreme_search.h"
#include "tool_reach.h"

#include <algorithm>
#include <cmath>

namespace globturn::simulation {
namespace {

// What is left outside every step is tried against the tools at so many of its points: the
// highest, then points spread along it.
constexpr std::size_t HighestTried = 24;
constexpr std::size_t SpreadTried = 24;

} // namespace

LeftoverMap::LeftoverMap(const OutlineSimulation& sim, std::vector<std::vector<Along>> steps)
    : sim_(sim), left_(steps.size()) {
    for (std::size_t row = 0; row < steps.size(); ++row) {
        for (const Along& along : steps[row]) {
            byStart_.push_back({along, row});
        }
    }
    std::sort(byStart_.begin(), byStart_.end(),
              [](const Indexed& a, const Indexed& b) { return a.Places.From < b.Places.From; });
    for (const Indexed& indexed : byStart_) {
        farthest_.push_back(
            std::max(farthest_.empty() ? indexed.Places.To : farthest_.back(), indexed.Places.To));
    }
    const FinishedOutline& work = sim_.Work();
    // Over the work only: before its first point there is none, past a part-off none either, and
    // past the last point the bar beyond is the work.
    const double from = std::max(0.0, work.Start());
    const double to = work.End();
    if (!(to > from)) {
        return;
    }
    const std::vector<double> at = sim_.Samples(from, to);
    std::vector<double> heights(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        const OutlineFoot foot = sim_.FootAt(at[i]);
        heights[i] = foot.Distance;
        if (foot.Distance > 0) {
            Count({foot.Distance, {at[i], sim_.Outline(at[i])}, foot.S});
        }
    }
    // Between a sample higher than its neighbours and each of them lies the top of a cusp.
    const auto height = [this](double x) { return sim_.HeightAboveWork(x); };
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool beaten = (i > 0 && heights[i - 1] > heights[i]) ||
                            (i + 1 < at.size() && heights[i + 1] > heights[i]);
        if (beaten || !(heights[i] > 0)) {
            continue;
        }
        for (const std::size_t j : {i - 1, i + 1}) {
            if (j < at.size()) {
                const Extreme top =
                    GoldenSearch(std::min(at[i], at[j]), std::max(at[i], at[j]), height, true);
                if (top.Value > heights[i]) {
                    const OutlineFoot foot = sim_.FootAt(top.X);
                    Count({foot.Distance, {top.X, sim_.Outline(top.X)}, foot.S});
                }
            }
        }
    }
    const auto higher = [](const LeftPoint& a, const LeftPoint& b) { return a.Height > b.Height; };
    for (std::vector<LeftPoint>& points : left_) {
        std::sort(points.begin(), points.end(), higher);
    }
    std::stable_sort(outside_.begin(), outside_.end(), higher);
}

void LeftoverMap::Count(const LeftPoint& point) {
    // The places beginning at or before the point's, back while any of them reaches it.
    std::size_t j = static_cast<std::size_t>(
        std::upper_bound(byStart_.begin(), byStart_.end(), point.S,
                         [](double s, const Indexed& indexed) { return s < indexed.Places.From; }) -
        byStart_.begin());
    bool answered = false;
    while (j-- > 0 && farthest_[j] >= point.S) {
        const Indexed& indexed = byStart_[j];
        if (indexed.Places.To >= point.S) {
            std::vector<LeftPoint>& points = left_[indexed.Row];
            if (points.empty() || points.back().At.X != point.At.X) {
                points.push_back(point);
            }
            answered = true;
        }
    }
    if (!answered) {
        outside_.push_back(point);
    }
}

bool LeftoverMap::Takes(const LeftPoint& point, double margin) const {
    const OutlineTools& tools = sim_.Tools();
    if (sim_.Work().StretchAt(point.S).Kind == StretchKind::Facing) {
        return FacingToolTakes(sim_.Work(), tools.FacingCorner, point.At, margin);
    }
    return ValleyToolTakes(sim_.Work(), tools.ValleyWidth, tools.ValleyCorner, point.At, margin);
}

LeftPoint LeftoverMap::Left(std::size_t row) const {
    return left_[row].empty() ? LeftPoint{} : left_[row].front();
}

LeftPoint LeftoverMap::Reachable(std::size_t row, double margin, double least) const {
    for (const LeftPoint& point : left_[row]) {
        if (point.Height <= least) {
            break;
        }
        if (Takes(point, margin)) {
            return point;
        }
    }
    return {};
}

LeftPoint LeftoverMap::Unanswered(double margin, double least) const {
    std::vector<const LeftPoint*> tried;
    std::size_t above = 0;
    while (above < outside_.size() && outside_[above].Height > least) {
        ++above;
    }
    for (std::size_t i = 0; i < std::min(above, HighestTried); ++i) {
        tried.push_back(&outside_[i]);
    }
    // The rest spread along the axis, so that a ring lower than some unreachable corner is met.
    std::vector<const LeftPoint*> rest;
    for (std::size_t i = HighestTried; i < above; ++i) {
        rest.push_back(&outside_[i]);
    }
    std::sort(rest.begin(), rest.end(),
              [](const LeftPoint* a, const LeftPoint* b) { return a->At.X < b->At.X; });
    const std::size_t spread = std::min(rest.size(), SpreadTried);
    for (std::size_t k = 0; k < spread; ++k) {
        tried.push_back(rest[k * rest.size() / spread]);
    }
    for (const LeftPoint* point : tried) {
        if (Takes(*point, margin)) {
            return *point;
        }
    }
    return {};
}

} // namespace globturn::simulation
