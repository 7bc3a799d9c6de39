/*
 * Plans the cuts of the ball's far half by mirroring the first half's contacts and ending at the
 * neck. NeckRadius decides whether a job has a second half. SecondHalfPlan::Next then hands out
 * one cut a call: the first half's closing cut if it is needed, the cut facing it, the mirrors
 * from last to first, and the neck cut. Its flags and index only move forward, so a plan runs once
 * and then gives nullopt.
 */
#include "second_half.h"

#include <algorithm>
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
    // A ball of 20 on a bar of 16 meets it at radius 8, so a neck of 16 or more leaves nothing to
    // cut.
    const double meetRadius = std::min(ballRadius, barRadius);
    if (neckRadius >= meetRadius) {
        return std::nullopt;
    }
    return neckRadius;
}

Contact NeckContact(const ToolGeometry& tool, double neckRadius) {
    const double ballRadius = tool.BallRadius;
    const double rho = tool.CornerRadius;
    if (!(rho > 0)) {
        return {ballRadius + std::sqrt(ballRadius * ballRadius - neckRadius * neckRadius),
                neckRadius};
    }
    const double centreDistance = ballRadius + rho;
    const double centreRadius = neckRadius + rho;
    // The corner's centre stands rho outside both ball and neck, and the contact lies on the line
    // between the centres. Ball radius 10, neck 4 and rho 1 give √(6 × 16) = 9.798, scaled by
    // 10/11 to X 18.907, R 4.545.
    const double along =
        std::sqrt((centreDistance - centreRadius) * (centreDistance + centreRadius));
    const double scale = ballRadius / centreDistance;
    return {ballRadius + along * scale, centreRadius * scale};
}

// closeFirstHalf_ is worked out from firstHalf_ and meet_, so both must be declared ahead of it.
SecondHalfPlan::SecondHalfPlan(std::vector<Contact> firstHalf, const ToolGeometry& tool,
                               double neckRadius)
    : firstHalf_(std::move(firstHalf)), tool_(tool), ballRadius_(tool.BallRadius),
      neckRadius_(neckRadius), meet_(PlanEndOf(tool.BallRadius, tool.BarRadius)),
      closeFirstHalf_(firstHalf_.empty() || firstHalf_.back().X < meet_.X) {}

std::optional<PlannedCut> SecondHalfPlan::Next() {
    if (ended_) {
        return std::nullopt;
    }
    const double meetRadius = std::sqrt(meet_.RadiusSquared);
    if (closeFirstHalf_) {
        closeFirstHalf_ = false;
        const double endRadius = std::min(ballRadius_, tool_.BarRadius);
        firstHalf_.push_back({meet_.X, endRadius});
        return PlannedCut{meet_.X, std::nullopt, endRadius, CutHalf::First};
    }
    if (!startDone_) {
        startDone_ = true;
        return PlannedCut{2 * ballRadius_ - meet_.X, std::nullopt, meetRadius, CutHalf::Second};
    }
    // The first half's contacts short of where the halves meet, the last first.
    while (mirrored_ < firstHalf_.size()) {
        const Contact& contact = firstHalf_[firstHalf_.size() - 1 - mirrored_];
        // Counted before the tests below, so that a skipped contact is not looked at again.
        ++mirrored_;
        if (contact.X >= meet_.X) {
            continue; // the cut where the halves meet has its mirror already
        }
        if (!(BandRadius(contact, tool_) > neckRadius_)) {
            break; // the tool's bottom would reach the neck: the neck cut follows
        }
        const Contact mirror = Mirrored(contact, ballRadius_);
        return PlannedCut{mirror.X, std::nullopt, mirror.R, CutHalf::Second};
    }
    ended_ = true;
    const Contact neck = NeckContact(tool_, neckRadius_);
    return PlannedCut{neck.X, std::nullopt, neck.R, CutHalf::Second};
}

} // namespace globturn
