// The ball's second half, from the equator towards the chuck down to a neck: the cuts that
// close the first half at its end, then the first half's contact points mirrored about the
// equator, then the neck.
#pragma once

#include "cut_job.h"
#include "cut_plan.h"
#include "neck.h"
#include "tool_position.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace globturn {

// The cuts that follow the first half's, from the first half's contact points in their order:
// a cut that closes the first half where it ends (on the equator, or where the ball leaves a
// thinner bar) when the first half stopped short of it; the second half's first cut where the
// halves meet (the equator, or where the ball enters the bar again); the first half's contacts
// mirrored (x' = 2R − x, the same radius) in reverse order while the tool's bottom there stays
// above the neck, and where the first half began above it (on a shaft), its plan's cuts continued
// below its start, mirrored too; the neck; and, given the neck's length, the cut that parts the
// work off at the neck's far end.
class SecondHalfPlan {
public:
    SecondHalfPlan(std::vector<Contact> firstHalf, const ToolGeometry& tool, double neckRadius,
                   double neckLength = 0, CutPlan* firstHalfPlan = nullptr);
    std::optional<PlannedCut> Next();

private:
    // The next contact below the neck's side of the ball that the mirror takes, or nothing once
    // the tool's bottom would reach the neck.
    std::optional<Contact> NextAboveNeck();

    std::vector<Contact> firstHalf_;
    CutPlan* firstHalfPlan_;   // continues below the first half's start; none: the pole began it
    bool reachedNeck_ = false; // the mirror came down to the neck
    ToolGeometry tool_;
    double ballRadius_;
    double neckRadius_;
    double neckLength_;        // 0: no cut parts the work off
    PlanEnd meet_;             // where the halves meet
    bool closeFirstHalf_;      // one more first-half cut where the first half ends comes first
    bool startDone_ = false;   // the second half's first cut was planned
    bool neckDone_ = false;    // the neck cut was planned
    std::size_t mirrored_ = 0; // first-half contacts mirrored so far, from the last
    bool ended_ = false;
};

// The contact seen in the mirror about the equator: the second half's cuts, mirrored, are placed
// as the first half's are, so the first half's rules serve both.
inline Contact Mirrored(const Contact& contact, double ballRadius) {
    return {2 * ballRadius - contact.X, contact.R};
}

// Where the neck cut touches the ball: its flat bottom stands on the neck's radius and its corner
// is tangent to the ball. The corner's centre, ρ from the ball along the normal, stands at
// radius rn + ρ, R + ρ from the ball's centre; the contact lies on that line, R from the centre.
// For a sharp tool, the ball's own point at the neck's radius.
Contact NeckContact(const ToolGeometry& tool, double neckRadius);

} // namespace globturn
