/*
 * Decides whether a job has a neck to turn, and how thick, from the ball's, bar's and neck's
 * diameters, halved to radii first.
 */
#include "neck.h"

#include <algorithm>

namespace globturn {

std::optional<double> NeckRadius(const CutJob& job) {
    if (job.Form == WorkForm::EdgeRadius) {
        return std::nullopt; // a radius on the bar's edge has no second half
    }
    const double ballRadius = 0.5 * job.BallDiameter;
    const double barRadius = 0.5 * job.BarDiameter;
    const double neckRadius = 0.5 * job.NeckDiameter;
    if (!(neckRadius > 0) || neckRadius > barRadius || !(ballRadius > 0)) {
        return std::nullopt;
    }
    // A ball of 30 on a bar of 20 meets at 10.
    const double meetRadius = std::min(ballRadius, barRadius);
    if (neckRadius >= meetRadius) {
        return std::nullopt;
    }
    return neckRadius;
}

} // namespace globturn
