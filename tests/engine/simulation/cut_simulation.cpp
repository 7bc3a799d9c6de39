#include "cut_simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace globturn::simulation {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Evenly spread samples over any stretch searched, besides the faces and corner ends.
constexpr int SpreadSamples = 96;

} // namespace

FinishedWork BallWork(double radius) {
    return {{radius, 0, radius}, {}};
}

FinishedWork BallOnShaftWork(double radius, double centre, double shaftRadius) {
    const double meets =
        centre - std::sqrt(std::max(radius * radius - shaftRadius * shaftRadius, 0.0));
    return {{centre, 0, radius}, {{0, meets, shaftRadius}}};
}

FinishedWork EdgeWork(double barRadius, double edgeRadius) {
    return {{edgeRadius, barRadius - edgeRadius, edgeRadius}, {{edgeRadius, Infinity, barRadius}}};
}

double FirstHalfEnd(const Circle& shape, double barRadius) {
    const double rise = barRadius - shape.Cy;
    if (rise >= shape.Radius) {
        return shape.Cx;
    }
    return shape.Cx - std::sqrt(std::max(shape.Radius * shape.Radius - rise * rise, 0.0));
}

CutSimulation::CutSimulation(const Tool& tool, FinishedWork work, std::vector<Cut> cuts)
    : tool_(tool), work_(std::move(work)), cuts_(std::move(cuts)) {
    const double rho = std::max(tool_.CornerRadius, 0.0);
    for (const Cut& cut : cuts_) {
        const double b = tool_.BarRadius - cut.YF;
        Underside side{};
        if (cut.Side == Half::First) {
            // The chuck-side corner ends at the side, XF; the flat runs back to the end of the bar.
            side = {cut.XF - rho, b + rho, cut.XF - rho, cut.XF, -Infinity, cut.XF - rho, b};
        } else {
            // The tailstock-side corner begins at the face XF − W; the flat runs on to the other
            // face, or beyond it where the tool is fed along. A tool narrower than its corner's
            // radius may end within the corner: its lowest point is then where the corner meets
            // the face.
            const double face = cut.XF - tool_.Width;
            const double arcTo =
                face + (tool_.WidthCutsCorner ? std::min(rho, std::max(tool_.Width, 0.0)) : rho);
            side = {face + rho, b + rho, face,
                    arcTo,      arcTo,   tool_.Feed == SecondHalfFeed::Along ? Infinity : cut.XF,
                    b};
            side.Level = ArcHeight(side, arcTo);
        }
        undersides_.push_back(side);
        for (const double at : {side.ArcFrom, side.ArcTo, cut.XF}) {
            breaks_.push_back(at);
        }
        if (cut.Side == Half::Second) {
            breaks_.push_back(side.FlatTo);
        }
    }
    for (const Cylinder& cylinder : work_.Cylinders) {
        breaks_.push_back(cylinder.From);
        breaks_.push_back(cylinder.To);
    }
    breaks_.erase(std::remove_if(breaks_.begin(), breaks_.end(),
                                 [](double at) { return !std::isfinite(at); }),
                  breaks_.end());
    std::sort(breaks_.begin(), breaks_.end());

    byArcFrom_.resize(undersides_.size());
    std::iota(byArcFrom_.begin(), byArcFrom_.end(), std::size_t{0});
    std::sort(byArcFrom_.begin(), byArcFrom_.end(), [this](std::size_t a, std::size_t b) {
        return undersides_[a].ArcFrom < undersides_[b].ArcFrom;
    });
    for (const std::size_t i : byArcFrom_) {
        arcFrom_.push_back(undersides_[i].ArcFrom);
        longestArc_ = std::max(longestArc_, undersides_[i].ArcTo - undersides_[i].ArcFrom);
    }

    std::vector<std::pair<double, double>> firstFlats;  // (end, level)
    std::vector<std::pair<double, double>> secondFlats; // (start, level)
    for (std::size_t i = 0; i < cuts_.size(); ++i) {
        const Underside& side = undersides_[i];
        if (cuts_[i].Side == Half::First) {
            firstFlats.emplace_back(side.FlatTo, side.Level);
        } else if (tool_.Feed == SecondHalfFeed::Along) {
            secondFlats.emplace_back(side.FlatFrom, side.Level);
        } else {
            plunged_.push_back(i);
        }
    }
    std::sort(firstFlats.begin(), firstFlats.end());
    std::sort(secondFlats.begin(), secondFlats.end());
    double least = Infinity;
    firstFlatTo_.resize(firstFlats.size());
    firstFlatSuffix_.resize(firstFlats.size());
    for (std::size_t i = firstFlats.size(); i-- > 0;) {
        least = std::min(least, firstFlats[i].second);
        firstFlatTo_[i] = firstFlats[i].first;
        firstFlatSuffix_[i] = least;
    }
    least = Infinity;
    for (const auto& [start, level] : secondFlats) {
        least = std::min(least, level);
        secondFlatFrom_.push_back(start);
        secondFlatPrefix_.push_back(least);
    }
}

double CutSimulation::ArcHeight(const Underside& tool, double x) const {
    const double rho = std::max(tool_.CornerRadius, 0.0);
    const double dx = x - tool.Cx;
    return tool.Cy - std::sqrt(std::max(rho * rho - dx * dx, 0.0));
}

double CutSimulation::UndersideAt(const Underside& tool, double x) const {
    double height = Infinity;
    if (x >= tool.ArcFrom && x <= tool.ArcTo) {
        height = ArcHeight(tool, x);
    }
    if (x >= tool.FlatFrom && x <= tool.FlatTo) {
        height = std::min(height, tool.Level);
    }
    return height;
}

double CutSimulation::EnvelopeAt(double x) const {
    double lowest = Infinity;
    // First-half flats reach from the end of the bar: those ending at x or later.
    const auto first = std::lower_bound(firstFlatTo_.begin(), firstFlatTo_.end(), x);
    if (first != firstFlatTo_.end()) {
        lowest = std::min(lowest,
                          firstFlatSuffix_[static_cast<std::size_t>(first - firstFlatTo_.begin())]);
    }
    // Second-half flats fed along reach towards the chuck: those starting at x or before.
    const auto second = std::upper_bound(secondFlatFrom_.begin(), secondFlatFrom_.end(), x);
    if (second != secondFlatFrom_.begin()) {
        lowest = std::min(
            lowest,
            secondFlatPrefix_[static_cast<std::size_t>(second - secondFlatFrom_.begin()) - 1]);
    }
    for (const std::size_t i : plunged_) {
        lowest = std::min(lowest, UndersideAt(undersides_[i], x));
    }
    // The corners over x: those starting within one corner's length before it.
    const auto from = std::lower_bound(arcFrom_.begin(), arcFrom_.end(), x - longestArc_);
    const auto to = std::upper_bound(from, arcFrom_.end(), x);
    for (auto at = from; at != to; ++at) {
        const Underside& side =
            undersides_[byArcFrom_[static_cast<std::size_t>(at - arcFrom_.begin())]];
        if (x <= side.ArcTo) {
            lowest = std::min(lowest, ArcHeight(side, x));
        }
    }
    return lowest;
}

double CutSimulation::Outline(double x) const {
    return std::min(tool_.BarRadius, EnvelopeAt(x));
}

Point CutSimulation::CornerCentre(std::size_t cut) const {
    return {undersides_[cut].Cx, undersides_[cut].Cy};
}

Point CutSimulation::Contact(std::size_t cut) const {
    const Point centre = CornerCentre(cut);
    if (!(tool_.CornerRadius > 0)) {
        return centre; // a sharp corner touches with the corner itself
    }
    const Circle& shape = work_.Shape;
    const double dx = centre.X - shape.Cx;
    const double dy = centre.Y - shape.Cy;
    const double distance = std::hypot(dx, dy);
    if (!(distance > 0)) {
        return {shape.Cx, shape.Cy};
    }
    return {shape.Cx + shape.Radius * dx / distance, shape.Cy + shape.Radius * dy / distance};
}

double CutSimulation::ContactGap(std::size_t cut) const {
    const Point centre = CornerCentre(cut);
    const Circle& shape = work_.Shape;
    return std::hypot(centre.X - shape.Cx, centre.Y - shape.Cy) - shape.Radius -
           std::max(tool_.CornerRadius, 0.0);
}

double CutSimulation::CircleHeight(double x, double y) const {
    const Circle& shape = work_.Shape;
    // A radius: the outline is the same on either side of the axis.
    const double radius = std::fabs(y);
    if (radius >= shape.Cy) {
        return std::hypot(x - shape.Cx, radius - shape.Cy) - shape.Radius;
    }
    return std::fabs(x - shape.Cx) - shape.Radius - (shape.Cy - radius);
}

double CutSimulation::HeightAboveCircle(double x) const {
    return CircleHeight(x, Outline(x));
}

double CutSimulation::HeightAboveWork(double x) const {
    const double y = Outline(x);
    for (const Cylinder& cylinder : work_.Cylinders) {
        if (x >= cylinder.From && x <= cylinder.To) {
            return y - cylinder.Radius;
        }
    }
    return CircleHeight(x, y);
}

std::vector<double> CutSimulation::Samples(double from, double to) const {
    std::vector<double> at;
    at.reserve(SpreadSamples + 8);
    // Within [from, to] however the steps round: the last step may round past its end.
    for (int i = 0; i <= SpreadSamples; ++i) {
        at.push_back(std::min(to, from + (to - from) * i / SpreadSamples));
    }
    const double nudge = 1e-9 * std::max({1.0, std::fabs(from), std::fabs(to)});
    const auto begin = std::lower_bound(breaks_.begin(), breaks_.end(), from - nudge);
    const auto end = std::upper_bound(breaks_.begin(), breaks_.end(), to + nudge);
    for (auto it = begin; it != end; ++it) {
        for (const double x : {*it - nudge, *it, *it + nudge}) {
            if (x >= from && x <= to) {
                at.push_back(x);
            }
        }
    }
    // Places that differ in their last bits alone are one: one cut's side where another's corner
    // begins (XF and XF' − ρ, equal but for rounding), whose copies would part a cusp beside it
    // from the samples either side.
    std::sort(at.begin(), at.end());
    const double same = 1e-3 * nudge;
    at.erase(
        std::unique(at.begin(), at.end(), [same](double a, double b) { return b - a <= same; }),
        at.end());
    return at;
}

// The samples, then a golden-section search either side of every sample that is a local extreme
// among them: between two samples no face or corner end lies, so the value there is the lower of
// smooth pieces. The best sample alone is not enough: where two steps meet in a narrow cusp, the
// samples beside it may stand lower than a broad rise elsewhere that the cusp overtops.
template <typename Value>
Extreme CutSimulation::Search(double from, double to, Value value, bool most) const {
    if (from > to) {
        std::swap(from, to);
    }
    const std::vector<double> at = Samples(from, to);
    const auto better = [most](double a, double b) { return most ? a > b : a < b; };
    std::vector<double> values(at.size());
    std::size_t best = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        values[i] = value(at[i]);
        if (better(values[i], values[best])) {
            best = i;
        }
    }
    Extreme extreme{values[best], at[best]};
    const auto refine = [&](double lo, double hi) {
        constexpr double Golden = 0.6180339887498949;
        double a = hi - Golden * (hi - lo);
        double b = lo + Golden * (hi - lo);
        double va = value(a);
        double vb = value(b);
        for (int step = 0; step < 80 && hi - lo > 1e-15 * std::max(1.0, std::fabs(hi)); ++step) {
            if (better(va, vb)) {
                hi = b;
                b = a;
                vb = va;
                a = hi - Golden * (hi - lo);
                va = value(a);
            } else {
                lo = a;
                a = b;
                va = vb;
                b = lo + Golden * (hi - lo);
                vb = value(b);
            }
        }
        for (const auto& [x, v] : {std::pair{a, va}, std::pair{b, vb}}) {
            if (better(v, extreme.Value)) {
                extreme = {v, x};
            }
        }
    };
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool hasBefore = i > 0;
        const bool hasAfter = i + 1 < at.size();
        // Not beaten by either neighbour, and above one of them (a plateau's inside is not).
        const bool beaten = (hasBefore && better(values[i - 1], values[i])) ||
                            (hasAfter && better(values[i + 1], values[i]));
        const bool above = (hasBefore && better(values[i], values[i - 1])) ||
                           (hasAfter && better(values[i], values[i + 1]));
        if (i != best && (beaten || !above)) {
            continue;
        }
        if (hasBefore) {
            refine(at[i - 1], at[i]);
        }
        if (hasAfter) {
            refine(at[i], at[i + 1]);
        }
    }
    return extreme;
}

Extreme CutSimulation::Highest(double from, double to) const {
    return Search(
        from, to, [this](double x) { return HeightAboveCircle(x); }, true);
}

Extreme CutSimulation::LowestCut(double from, double to) const {
    return Search(
        from, to,
        [this](double x) {
            return EnvelopeAt(x) < tool_.BarRadius ? HeightAboveWork(x) : Infinity;
        },
        false);
}

Extreme CutSimulation::LowestRadius(double from, double to) const {
    return Search(
        from, to, [this](double x) { return Outline(x); }, false);
}

Extreme CutSimulation::HighestRadius(double from, double to) const {
    return Search(
        from, to, [this](double x) { return Outline(x); }, true);
}

double CutSimulation::LeftoverBetween(std::size_t previous, std::size_t current) const {
    return std::max(0.0, Highest(Contact(previous).X, Contact(current).X).Value);
}

} // namespace globturn::simulation
