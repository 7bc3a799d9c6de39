#include "tool_reach.h"

#include "extreme_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace globturn::simulation {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Places of the tool tried evenly over the range it may stand in, besides those beside a bend.
constexpr int Tries = 32;

// How far a corner of radius rho about x = cx rises above the flat at x.
double Rise(double rho, double cx, double x) {
    const double dx = x - cx;
    return rho - std::sqrt(std::max(rho * rho - dx * dx, 0.0));
}

// Whether the least of `height` over [lo, hi] is at most `target`: tries evenly spread and the
// given places, then a golden-section search beside the lowest.
template <typename Height>
bool LeastAtMost(double lo, double hi, const std::vector<double>& besides, Height height,
                 double target) {
    if (lo > hi) {
        return false;
    }
    std::vector<double> at;
    for (int i = 0; i <= Tries; ++i) {
        at.push_back(lo + (hi - lo) * i / Tries);
    }
    for (const double x : besides) {
        if (x >= lo && x <= hi) {
            at.push_back(x);
        }
    }
    std::sort(at.begin(), at.end());
    std::size_t best = 0;
    std::vector<double> values(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        values[i] = height(at[i]);
        if (values[i] <= target) {
            return true;
        }
        if (values[i] < values[best]) {
            best = i;
        }
    }
    const double from = best > 0 ? at[best - 1] : at[best];
    const double to = best + 1 < at.size() ? at[best + 1] : at[best];
    return to > from && GoldenSearch(from, to, height, false).Value <= target;
}

} // namespace

bool FacingToolTakes(const FinishedOutline& work, double corner, Point p, double margin) {
    const double rho = std::max(corner, 0.0);
    // Its side at XF ≥ x + margin; standing further on than a corner's radius gains nothing.
    const double lo = p.X + margin;
    const double hi = lo + rho;
    std::vector<double> besides;
    const double nudge = 1e-9 * std::max(1.0, std::fabs(p.X));
    for (const double bend : work.Bends()) {
        besides.push_back(bend - nudge);
        besides.push_back(bend + rho + nudge);
    }
    const auto underside = [&](double xf) {
        const double flat = work.HighestUnder(-Infinity, xf, 0, rho);
        return flat + (p.X > xf - rho ? Rise(rho, xf - rho, p.X) : 0);
    };
    return LeastAtMost(lo, hi, besides, underside, p.Y - margin);
}

bool ValleyToolTakes(const FinishedOutline& work, double width, double corner, Point p,
                     double margin) {
    const double rho = std::clamp(corner, 0.0, 0.5 * width);
    // Its end-side face at L: the tool spans [L, L + W] and holds [x − margin, x + margin].
    const double lo = p.X + margin - width;
    const double hi = p.X - margin;
    std::vector<double> besides;
    const double nudge = 1e-9 * std::max(1.0, std::fabs(p.X));
    for (const double bend : work.Bends()) {
        for (const double l : {bend, bend - width}) {
            besides.push_back(l - nudge);
            besides.push_back(l + nudge);
        }
    }
    const auto underside = [&](double l) {
        const double flat = work.HighestUnder(l, l + width, rho, rho);
        double rise = 0;
        if (p.X < l + rho) {
            rise = Rise(rho, l + rho, p.X);
        } else if (p.X > l + width - rho) {
            rise = Rise(rho, l + width - rho, p.X);
        }
        return flat + rise;
    };
    return LeastAtMost(lo, hi, besides, underside, p.Y - margin);
}

} // namespace globturn::simulation
