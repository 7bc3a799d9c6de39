#include "second_half.h"

#include <cmath>
#include <utility>

namespace globturn {

std::optional<double> NeckRadius(const CutJob& job) {
    const double ballRadius = 0.5 * job.BallDiameter;
    const double barRadius = 0.5 * job.BarDiameter;
    const double neckRadius = 0.5 * job.NeckDiameter;
    if (!(neckRadius > 0) || neckRadius > barRadius || !(ballRadius > 0)) {
        return std::nullopt;
    }
    const double meetRadius = std::min(ballRadius, barRadius);
    if (neckRadius >= meetRadius) {
        return std::nullopt;
    }
    return neckRadius;
}

SecondHalfPlan::SecondHalfPlan(std::vector<Contact> firstHalf, double ballRadius, double barRadius,
                               double neckRadius)
    : firstHalf_(std::move(firstHalf)), ballRadius_(ballRadius), neckRadius_(neckRadius),
      meet_(PlanEndOf(ballRadius, barRadius)),
      closeFirstHalf_(barRadius >= ballRadius &&
                      (firstHalf_.empty() || firstHalf_.back().X < ballRadius)) {}

std::optional<PlannedCut> SecondHalfPlan::Next() {
    if (ended_) {
        return std::nullopt;
    }
    const double meetRadius = std::sqrt(meet_.RadiusSquared);
    if (closeFirstHalf_) {
        closeFirstHalf_ = false;
        firstHalf_.push_back({ballRadius_, ballRadius_});
        return PlannedCut{ballRadius_, std::nullopt, ballRadius_, CutHalf::First};
    }
    if (!startDone_) {
        startDone_ = true;
        return PlannedCut{2 * ballRadius_ - meet_.X, std::nullopt, meetRadius, CutHalf::Second};
    }
    // The first half's contacts short of where the halves meet, the last first.
    while (mirrored_ < firstHalf_.size()) {
        const Contact& contact = firstHalf_[firstHalf_.size() - 1 - mirrored_];
        ++mirrored_;
        if (contact.X >= meet_.X) {
            continue; // the cut where the halves meet has its mirror already
        }
        if (!(contact.R > neckRadius_)) {
            break;
        }
        const Contact mirror = Mirrored(contact, ballRadius_);
        return PlannedCut{mirror.X, std::nullopt, mirror.R, CutHalf::Second};
    }
    ended_ = true;
    const double depth = std::sqrt(ballRadius_ * ballRadius_ - neckRadius_ * neckRadius_);
    return PlannedCut{ballRadius_ + depth, std::nullopt, neckRadius_, CutHalf::Second};
}

} // namespace globturn
