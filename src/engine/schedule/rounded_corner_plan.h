// The leftover and number-of-cuts plans for a tool whose corner has a radius: each cut is placed
// by the leftover the rounded corner really leaves, as the LH column measures it, rather than by
// a sharp corner's, which would waste cuts leaving far less than asked.
#pragma once

#include "cut_plan.h"
#include "tool_position.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace globturn {

// What the steps placed so far say about the next: a step of about this size, whose leftover
// grows about as this power of it (2 where two rounded corners meet, nearer 1 where a flat meets
// a side).
struct StepHint {
    double Step = 0; // 0: nothing learnt yet
    double Power = 2;
};

// Cut 0 at the start (the pole, or where a shaft meets the ball); then each cut where the step
// from the one before leaves exactly the leftover, until the end is within it: the last cut
// stands exactly on the end (the equator, or where the ball leaves a thinner bar). For a number
// of cuts, the one leftover that all N steps leave, the N-th cut on the end, found by placing all
// N cuts for a few trial leftovers; a number past the capacity is refused before that search.
// Contacts are found along the ball by their angle from the axis, where the leftover of a step
// grows steadily with the step.
class RoundedCornerPlan : public CutPlan {
public:
    RoundedCornerPlan(EqualLeftoverPlan::Step step, double leftover, std::int32_t cuts,
                      const ToolGeometry& tool, const Contact& start = {});
    std::optional<PlannedCut> Next() override;
    std::optional<Contact> NextBelowStart() override;

private:
    void Prepare();

    EqualLeftoverPlan::Step step_;
    double leftover_;
    std::int32_t cuts_;
    ToolGeometry tool_;
    Contact start_;
    double startAngle_;
    PlanEnd end_;
    double endAngle_ = 0;
    double angle_;               // of the last cut placed
    std::vector<double> angles_; // the number-of-cuts plan's cuts after the start, placed at once
    StepHint hint_;              // the leftover plan's next step, learnt from the steps before
    double below_;               // the angle of the last cut placed below the start
    std::int64_t next_ = 0;      // the number of the next cut
    bool ended_ = false;
};

} // namespace globturn
