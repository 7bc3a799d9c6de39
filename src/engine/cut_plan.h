// The plan: where each cut touches the ball, from the pole towards the equator.
#pragma once

#include "cut_job.h"

#include <memory>
#include <optional>
#include <string>

namespace globturn {

// One planned cut: its axial position from the pole and, when the plan places it by the ball's
// radius, that radius squared; otherwise the outline gives the radius at the position.
struct PlannedCut {
    double X = 0;
    std::optional<double> RadiusSquared;
};

class CutPlan {
public:
    virtual ~CutPlan() = default;
    // The next cut, or nothing once the plan has placed its last one.
    virtual std::optional<PlannedCut> Next() = 0;
};

// One cut every LongitudinalFeed from the pole while the position is within the ball's radius.
// The position advances by repeated addition, never N x increment: the accumulated rounding
// decides whether a last cut lands exactly on the equator.
class EqualStepPlan : public CutPlan {
public:
    EqualStepPlan(double step, double ballRadius) : step_(step), ballRadius_(ballRadius) {}
    std::optional<PlannedCut> Next() override;

private:
    double step_;
    double ballRadius_;
    double position_ = 0;
};

// False when the inputs ask for no table at all (an increment of 0): the report stays empty.
bool PlanHasCuts(const CutJob& job);

std::unique_ptr<CutPlan> MakeCutPlan(const CutJob& job);

// What a schedule past the capacity tells the user: the field to change.
std::string CapacityMessage(const CutJob& job);

} // namespace globturn
