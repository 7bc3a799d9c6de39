// The greatest or least of a quantity along the axis, from samples and a golden-section search
// between them: the samples stand at every place where a piece of the outline ends, so between two
// of them the quantity is made of a few smooth pieces, and a local extreme among the samples
// brackets the one between them.
#pragma once

#include "plane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace globturn::simulation {

// The best value of a golden-section search over [lo, hi], whose ends are already known.
template <typename Value> Extreme GoldenSearch(double lo, double hi, Value value, bool most) {
    constexpr double Golden = 0.6180339887498949;
    const auto better = [most](double a, double b) { return most ? a > b : a < b; };
    double a = hi - Golden * (hi - lo);
    double b = lo + Golden * (hi - lo);
    double va = value(a);
    double vb = value(b);
    // To a ten-billionth of the place: far finer than any printed figure.
    for (int step = 0; step < 80 && hi - lo > 1e-10 * std::max(1.0, std::fabs(hi)); ++step) {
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
    return better(va, vb) ? Extreme{va, a} : Extreme{vb, b};
}

// The best of the samples (sorted, at least one), refined between each sample that is a local
// extreme among them and its neighbours, where `worth` says the sample's value is worth it.
template <typename Value, typename Worth>
Extreme SearchExtreme(const std::vector<double>& at, Value value, bool most, Worth worth) {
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
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool hasBefore = i > 0;
        const bool hasAfter = i + 1 < at.size();
        const bool beaten = (hasBefore && better(values[i - 1], values[i])) ||
                            (hasAfter && better(values[i + 1], values[i]));
        // The inside of a level run is no extreme.
        const bool above = (hasBefore && better(values[i], values[i - 1])) ||
                           (hasAfter && better(values[i], values[i + 1]));
        if ((i != best && (beaten || !above)) || !worth(values[i])) {
            continue;
        }
        for (const auto& [lo, hi] : {std::pair{hasBefore ? at[i - 1] : at[i], at[i]},
                                     std::pair{at[i], hasAfter ? at[i + 1] : at[i]}}) {
            if (hi > lo) {
                const Extreme found = GoldenSearch(lo, hi, value, most);
                if (better(found.Value, extreme.Value)) {
                    extreme = found;
                }
            }
        }
    }
    return extreme;
}

} // namespace globturn::simulation
