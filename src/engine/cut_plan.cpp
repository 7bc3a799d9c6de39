#include "cut_plan.h"

#include "cut_schedule.h"

namespace globturn {

std::optional<PlannedCut> EqualStepPlan::Next() {
    if (position_ > ballRadius_) {
        return std::nullopt;
    }
    const PlannedCut cut{position_, std::nullopt};
    // Cannot overflow: a position past the radius ends the plan before the next addition, and
    // from the second cut on the step is at most the radius.
    position_ = position_ + step_;
    return cut;
}

bool PlanHasCuts(const CutJob& job) {
    return job.LongitudinalFeed != 0;
}

std::unique_ptr<CutPlan> MakeCutPlan(const CutJob& job) {
    return std::make_unique<EqualStepPlan>(job.LongitudinalFeed, 0.5 * job.BallDiameter);
}

std::string CapacityMessage(const CutJob&) {
    return "The table would hold more than " + std::to_string(MaxCuts) +
           " cuts; enter a larger Longitudinal Feed Increment";
}

} // namespace globturn
