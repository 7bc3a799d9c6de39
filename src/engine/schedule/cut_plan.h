// The plan: where each cut touches the ball, from the pole towards the equator.
#pragma once

#include "cut_job.h"
#include "tool_position.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace globturn {

// The most cuts one report holds. A smaller increment would take longer to show than a
// machinist waits, and an increment too small to move the tool would never end.
inline constexpr std::int32_t MaxCuts = 50'000;

// One planned cut: its axial position from the pole and, when the plan places it by the ball's
// radius, that radius squared, or the radius itself where the plan knows it already; otherwise
// the outline gives the radius at the position.
struct PlannedCut {
    double X = 0;
    std::optional<double> RadiusSquared;
    std::optional<double> Radius;
    CutHalf Half = CutHalf::First;
    // Where the tool stands for a cut that does not shape the ball (the cut that parts the work
    // off): the contact above is then the last one the ball had, and the cut leaves no leftover.
    std::optional<ToolPosition> Tool;
};

// A plan steps the ball from its first cut, at `start` (the pole, or where a shaft meets the
// ball), to the equator or to where the ball leaves the bar.
class CutPlan {
public:
    virtual ~CutPlan() = default;
    // The next cut, or nothing once the plan has placed its last one. Throws CutError when the
    // plan's own arithmetic overflows.
    virtual std::optional<PlannedCut> Next() = 0;
    // The plan's cuts continued below its first, one at a time towards the pole, placed as the
    // plan places its own: for a second half that comes down lower than the first half began (a
    // neck thinner than the shaft). Nothing once the pole is reached. Asked once Next() has ended.
    virtual std::optional<Contact> NextBelowStart() = 0;
};

// One cut every LongitudinalFeed from the start while the position is within the ball's radius.
// The position advances by repeated addition, never N x increment: the accumulated rounding
// decides whether a last cut lands exactly on the equator.
class EqualStepPlan : public CutPlan {
public:
    EqualStepPlan(double step, double ballRadius, const Contact& start = {})
        : step_(step), ballRadius_(ballRadius), start_(start), position_(start.X), below_(start.X) {
    }
    std::optional<PlannedCut> Next() override;
    std::optional<Contact> NextBelowStart() override;

private:
    double step_;
    double ballRadius_;
    Contact start_;
    double position_;
    double below_;
};

// Where the turning ends: the equator when the bar is at least as thick as the ball, else where
// the ball's outline leaves the bar.
struct PlanEnd {
    double X = 0;
    double RadiusSquared = 0;
};
PlanEnd PlanEndOf(double ballRadius, double barRadius);

// Cuts placed by the ball's radius: from one cut to the next the radius squared grows by the
// same amount q, so every step's outer corner stands the same height above the ball (a step
// from r² to r² + q leaves √(R² + q) − R). Cut k touches where r² = r₀² + k·q (r₀ the start's,
// 0 at the pole), k·q computed as a product so that no rounding accumulates. The last cut is
// placed exactly on the end: cut `cuts` for a number of cuts, else the first cut whose r²
// reaches the end's radius squared.
class EqualLeftoverPlan : public CutPlan {
public:
    // How q is found once the end is known: from the leftover, or by dividing the way to the end.
    enum class Step { Leftover, Cuts };

    EqualLeftoverPlan(Step step, double leftover, std::int32_t cuts, double ballRadius,
                      double barRadius, const Contact& start = {});
    std::optional<PlannedCut> Next() override;
    std::optional<Contact> NextBelowStart() override;

private:
    void Prepare();

    Step step_;
    double leftover_;
    std::int32_t cuts_;
    double ballRadius_;
    double barRadius_;
    Contact start_;
    double startSquared_;
    PlanEnd end_;
    double q_ = 0;
    std::int64_t next_ = 0;  // the number of the next cut
    std::int64_t below_ = 0; // how many cuts were placed below the start
    bool ended_ = false;
};

// False when the inputs ask for no table at all (an increment of 0, a leftover or a number of
// cuts of 0 or below): the report stays empty, as it does while the user is still typing.
bool PlanHasCuts(const CutJob& job);

// The job's plan for the ball of `tool` (in the frame of the arc it shapes), from `start`.
std::unique_ptr<CutPlan> MakeCutPlan(const CutJob& job, const ToolGeometry& tool,
                                     const Contact& start);

// About how many cuts the plan places, both halves, within the capacity: room for the rows is
// made once, rather than grown and copied as they come.
std::size_t ExpectedCuts(const CutJob& job);

// What a schedule past the capacity tells the user: the field to change.
std::string CapacityMessage(const CutJob& job);
std::string CapacityMessage(CutPlanKind plan);

} // namespace globturn
