#include "second_half.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace globturn {

Contact NeckContact(const ToolGeometry& tool, double neckRadius) {
    const double ballRadius = tool.BallRadius;
    const double rho = tool.CornerRadius;
    if (!(rho > 0)) {
        return {ballRadius + std::sqrt(ballRadius * ballRadius - neckRadius * neckRadius),
                neckRadius};
    }
    const double centreDistance = ballRadius + rho;
    const double centreRadius = neckRadius + rho;
    const double along =
        std::sqrt((centreDistance - centreRadius) * (centreDistance + centreRadius));
    const double scale = ballRadius / centreDistance;
    return {ballRadius + along * scale, centreRadius * scale};
}

SecondHalfPlan::SecondHalfPlan(std::vector<Contact> firstHalf, const ToolGeometry& tool,
                               double neckRadius, double neckLength, CutPlan* firstHalfPlan)
    : firstHalf_(std::move(firstHalf)), firstHalfPlan_(firstHalfPlan), tool_(tool),
      ballRadius_(tool.BallRadius), neckRadius_(neckRadius), neckLength_(neckLength),
      meet_(PlanEndOf(tool.BallRadius, tool.BarRadius)),
      closeFirstHalf_(firstHalf_.empty() || firstHalf_.back().X < meet_.X) {}

std::optional<Contact> SecondHalfPlan::NextAboveNeck() {
    const auto aboveNeck = [this](const Contact& contact) {
        reachedNeck_ = !(BandRadius(contact, tool_) > neckRadius_);
        return !reachedNeck_;
    };
    // The first half's contacts short of where the halves meet, the last first.
    while (!reachedNeck_ && mirrored_ < firstHalf_.size()) {
        const Contact& contact = firstHalf_[firstHalf_.size() - 1 - mirrored_];
        ++mirrored_;
        if (contact.X >= meet_.X) {
            continue; // the cut where the halves meet has its mirror already
        }
        if (aboveNeck(contact)) {
            return contact;
        }
    }
    // The first half began above the neck: the plan goes on below where it began.
    if (!reachedNeck_ && firstHalfPlan_ != nullptr) {
        if (const std::optional<Contact> below = firstHalfPlan_->NextBelowStart()) {
            if (aboveNeck(*below)) {
                return below;
            }
        }
        reachedNeck_ = true;
    }
    return std::nullopt;
}

std::optional<PlannedCut> SecondHalfPlan::Next() {
    if (ended_) {
        return std::nullopt;
    }
    const double meetRadius = std::sqrt(meet_.RadiusSquared);
    if (closeFirstHalf_) {
        closeFirstHalf_ = false;
        const double endRadius = std::min(ballRadius_, tool_.BarRadius);
        firstHalf_.push_back({meet_.X, endRadius});
        return PlannedCut{meet_.X, std::nullopt, endRadius, CutHalf::First, std::nullopt};
    }
    if (!startDone_) {
        startDone_ = true;
        // A rounded corner's bottom stands below its contact: where the halves meet close above
        // the neck, it would cut below the neck, and the neck cut follows at once.
        const Contact start{2 * ballRadius_ - meet_.X, meetRadius};
        if (BandRadius(Mirrored(start, ballRadius_), tool_) > neckRadius_) {
            return PlannedCut{start.X, std::nullopt, start.R, CutHalf::Second, std::nullopt};
        }
        reachedNeck_ = true;
    }
    if (const std::optional<Contact> contact = NextAboveNeck()) {
        const Contact mirror = Mirrored(*contact, ballRadius_);
        return PlannedCut{mirror.X, std::nullopt, mirror.R, CutHalf::Second, std::nullopt};
    }
    const Contact neck = NeckContact(tool_, neckRadius_);
    if (!neckDone_) {
        neckDone_ = true;
        ended_ = !(neckLength_ > 0);
        return PlannedCut{neck.X, std::nullopt, neck.R, CutHalf::Second, std::nullopt};
    }
    // The neck begins below the neck cut's corner centre, where the corner's bottom meets it;
    // the parting tool's tailstock-side face stands the neck's length beyond, its edge at the
    // axis.
    ended_ = true;
    const double rho = tool_.CornerRadius > 0 ? tool_.CornerRadius : 0;
    const double neckStart = PlaceTool(neck, tool_, CutHalf::Second).XF - tool_.Width + rho;
    // Its edge goes the corner's radius past the axis, so that the corner leaves no pip.
    const ToolPosition partingOff{neckStart + neckLength_ + tool_.Width, tool_.BarRadius + rho, 0};
    return PlannedCut{neck.X, std::nullopt, neck.R, CutHalf::Second, partingOff};
}

} // namespace globturn
