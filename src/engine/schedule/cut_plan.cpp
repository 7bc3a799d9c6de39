#include "cut_plan.h"

#include "arithmetic_faults.h"
#include "ball_outline.h"
#include "rounded_corner_plan.h"

#include <algorithm>
#include <cmath>

namespace globturn {

std::optional<PlannedCut> EqualStepPlan::Next() {
    if (position_ > ballRadius_) {
        return std::nullopt;
    }
    // Off the pole the start's radius is known exactly (where a shaft meets the ball); the
    // outline's would differ from the shaft's by its rounding.
    const bool atStart = position_ == start_.X && start_.R != 0;
    const PlannedCut cut{position_, std::nullopt,
                         atStart ? std::optional<double>(start_.R) : std::nullopt, CutHalf::First,
                         std::nullopt};
    // Cannot overflow: a position past the radius ends the plan before the next addition, and
    // from the second cut on the step is at most the radius.
    position_ = position_ + step_;
    return cut;
}

std::optional<Contact> EqualStepPlan::NextBelowStart() {
    below_ = below_ - std::fabs(step_);
    if (!(below_ > 0) || !(step_ != 0)) {
        return std::nullopt;
    }
    const std::optional<double> radius = OutlineRadius(below_, ballRadius_);
    if (!radius) {
        return std::nullopt;
    }
    return Contact{below_, *radius};
}

PlanEnd PlanEndOf(double ballRadius, double barRadius) {
    if (barRadius >= ballRadius) {
        return {ballRadius, CheckedResult(ballRadius * ballRadius)};
    }
    if (barRadius <= 0) {
        return {0, 0}; // nothing to turn: the pole is the end
    }
    const double radiusSquared = barRadius * barRadius;
    const double ballSquared = CheckedResult(ballRadius * ballRadius);
    return {radiusSquared / (ballRadius + std::sqrt(ballSquared - radiusSquared)), radiusSquared};
}

EqualLeftoverPlan::EqualLeftoverPlan(Step step, double leftover, std::int32_t cuts,
                                     double ballRadius, double barRadius, const Contact& start)
    : step_(step), leftover_(leftover), cuts_(cuts), ballRadius_(ballRadius), barRadius_(barRadius),
      start_(start), startSquared_(start.R * start.R) {}

// Worked out once the pole is cut, so that an overflow ends the table after its first row, as
// it does for equal steps.
void EqualLeftoverPlan::Prepare() {
    end_ = PlanEndOf(ballRadius_, barRadius_);
    if (step_ == Step::Leftover) {
        q_ = CheckedResult(2 * ballRadius_ * leftover_ + leftover_ * leftover_);
    } else if (cuts_ > 0) {
        q_ = (end_.RadiusSquared - startSquared_) / cuts_;
    }
}

std::optional<PlannedCut> EqualLeftoverPlan::Next() {
    if (ended_) {
        return std::nullopt;
    }
    if (next_ == 0) {
        ++next_;
        if (!(ballRadius_ >= 0)) {
            ended_ = true; // as equal steps: the pole lies past the radius
            return std::nullopt;
        }
        return PlannedCut{start_.X, startSquared_, start_.R, CutHalf::First, std::nullopt};
    }
    if (next_ == 1) {
        Prepare();
        // A ball of no size or no bar: the pole was all. A step of no size (a leftover of 0,
        // which no table is asked for) would never reach the end.
        if (end_.RadiusSquared <= 0 || !(q_ > 0)) {
            ended_ = true;
            return std::nullopt;
        }
        // The cut at the start and N more: a table past the capacity is refused at once.
        if (step_ == Step::Cuts && cuts_ >= MaxCuts) {
            ended_ = true;
            throw CutError(CapacityMessage(CutPlanKind::NumberOfCuts));
        }
    }
    const double radiusSquared =
        CheckedResult(startSquared_ + CheckedResult(static_cast<double>(next_) * q_));
    const bool last = step_ == Step::Cuts ? next_ >= cuts_ : radiusSquared >= end_.RadiusSquared;
    ++next_;
    if (last) {
        ended_ = true;
        return PlannedCut{end_.X, end_.RadiusSquared, std::nullopt, CutHalf::First, std::nullopt};
    }
    // Short of the end k·q stays below the end's radius squared, so below R²; the clamp only
    // guards against a rounding of R² itself.
    const double ballSquared = ballRadius_ * ballRadius_;
    const double depth = std::sqrt(std::max(0.0, ballSquared - radiusSquared));
    return PlannedCut{radiusSquared / (ballRadius_ + depth), radiusSquared, std::nullopt,
                      CutHalf::First, std::nullopt};
}

std::optional<Contact> EqualLeftoverPlan::NextBelowStart() {
    if (!(q_ > 0)) {
        return std::nullopt;
    }
    ++below_;
    const double radiusSquared = startSquared_ - static_cast<double>(below_) * q_;
    if (!(radiusSquared > 0)) {
        return std::nullopt;
    }
    const double depth = std::sqrt(std::max(0.0, ballRadius_ * ballRadius_ - radiusSquared));
    return Contact{radiusSquared / (ballRadius_ + depth), std::sqrt(radiusSquared)};
}

bool PlanHasCuts(const CutJob& job) {
    switch (job.Plan) {
    case CutPlanKind::EqualSteps:
        return job.LongitudinalFeed != 0;
    case CutPlanKind::EqualLeftover:
        return job.LargestLeftover > 0;
    case CutPlanKind::NumberOfCuts:
        return job.NumberOfCuts > 0;
    }
    return false;
}

std::unique_ptr<CutPlan> MakeCutPlan(const CutJob& job, const ToolGeometry& tool,
                                     const Contact& start) {
    const double ballRadius = tool.BallRadius;
    const double barRadius = tool.BarRadius;
    // A rounded corner leaves far less than a sharp one at the same contacts: its cuts are placed
    // by what it leaves. A sharp corner's follow from a closed form.
    const bool rounded = job.CornerRadius > 0 && std::isfinite(job.CornerRadius);
    if (rounded && job.Plan != CutPlanKind::EqualSteps) {
        const auto step = job.Plan == CutPlanKind::EqualLeftover ? EqualLeftoverPlan::Step::Leftover
                                                                 : EqualLeftoverPlan::Step::Cuts;
        return std::make_unique<RoundedCornerPlan>(step, job.LargestLeftover, job.NumberOfCuts,
                                                   tool, start);
    }
    switch (job.Plan) {
    case CutPlanKind::EqualLeftover:
        return std::make_unique<EqualLeftoverPlan>(EqualLeftoverPlan::Step::Leftover,
                                                   job.LargestLeftover, 0, ballRadius, barRadius,
                                                   start);
    case CutPlanKind::NumberOfCuts:
        return std::make_unique<EqualLeftoverPlan>(EqualLeftoverPlan::Step::Cuts, 0,
                                                   job.NumberOfCuts, ballRadius, barRadius, start);
    case CutPlanKind::EqualSteps:
        break;
    }
    return std::make_unique<EqualStepPlan>(job.LongitudinalFeed, ballRadius, start);
}

std::size_t ExpectedCuts(const CutJob& job) {
    const double ballRadius =
        job.Form == WorkForm::EdgeRadius ? job.EdgeRadius : 0.5 * job.BallDiameter;
    double cuts = 1;
    switch (job.Plan) {
    case CutPlanKind::EqualSteps:
        cuts = ballRadius / std::fabs(job.LongitudinalFeed);
        break;
    case CutPlanKind::EqualLeftover:
        // r² grows by about 2RE a cut up to R².
        cuts = ballRadius / (2 * std::fabs(job.LargestLeftover));
        break;
    case CutPlanKind::NumberOfCuts:
        cuts = job.NumberOfCuts;
        break;
    }
    cuts = job.NeckDiameter > 0 ? 2 * cuts + 4 : cuts + 2;
    // NaN and the infinities fail the comparison: no estimate then.
    constexpr double Most = MaxCuts + 1.0;
    return cuts >= 0 && cuts <= Most ? static_cast<std::size_t>(cuts) : 0;
}

std::string CapacityMessage(const CutJob& job) {
    return CapacityMessage(job.Plan);
}

std::string CapacityMessage(CutPlanKind plan) {
    const std::string full = "The table would hold more than " + std::to_string(MaxCuts) + " cuts";
    switch (plan) {
    case CutPlanKind::EqualLeftover:
        return full + "; enter a larger Largest Leftover";
    case CutPlanKind::NumberOfCuts:
        return full + "; enter a smaller Number Of Cuts";
    case CutPlanKind::EqualSteps:
        break;
    }
    return full + "; enter a larger Longitudinal Feed Increment";
}

} // namespace globturn
