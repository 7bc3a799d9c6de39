// How the cuts step the finished outline. An arc is cut in its own frame, where the ball's rules
// hold as they stand: positions along the bed from the circle's point nearest the end of the bar,
// radii from the line through its centre, the circle as the ball. The plans, the tool's place, the
// leftover and the second half's mirror are then the ball's, and a ball at the end of the bar is
// cut in the work's own frame, exactly as it always was.
#pragma once

#include "cut_job.h"
#include "outline.h"
#include "tool_position.h"

#include <optional>

namespace globturn {

// An arc's frame in the work: where its circle's pole stands along the bed and how high its centre
// stands above the axis.
struct ArcFrame {
    double Along = 0;
    double Above = 0;

    Contact ToArc(const Contact& contact) const { return {contact.X - Along, contact.R - Above}; }
    Contact ToWork(const Contact& contact) const { return {contact.X + Along, contact.R + Above}; }
    // The ball at the end of the bar: nothing to move.
    bool IsWorkFrame() const { return Along == 0 && Above == 0; }
};

// What the table turns of a profile, in the frame of the arc that its first half shapes.
//
// The profile is stepped segment by segment from the end of the bar. A cylinder before an arc
// that rises towards the chuck is turned by the arc's first cut, which stands where the two meet
// (a shaft: the facing tool's flat runs along it). The rising arc is the first half: the facing
// tool from its start up to its top, or to where it leaves the bar. A falling arc of the same
// circle after it, down to a cylinder, is the second half: the parting tool down to the cylinder,
// the neck. A part of the outline the table does not turn ends it.
struct ProfileCuts {
    ArcFrame Frame;
    ToolGeometry Tool; // in the frame: its ball is the arc's circle, its bar Frame.Above lower
    Contact Start;     // the first cut's contact, in the frame: the pole, or where a shaft meets it
    std::optional<double> NeckRadius; // in the frame; nothing: no second half
};

// Nothing for a profile that holds no arc rising from the end of the bar (a job that makes no
// form). Throws CutError where the sizes overflow, std::logic_error for a profile of a shape the
// cuts cannot step yet.
std::optional<ProfileCuts> ProfileCutsOf(const Outline& profile, const CutJob& job);

} // namespace globturn
