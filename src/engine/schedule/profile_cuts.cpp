#include "profile_cuts.h"

#include "arithmetic_faults.h"
#include "second_half.h"

#include <cmath>
#include <stdexcept>

namespace globturn {

std::optional<ProfileCuts> ProfileCutsOf(const Profile& profile, const CutJob& job) {
    const std::vector<ProfileSegment>& segments = profile.Segments;
    std::size_t at = 0;
    // Cylinders the first half's first cut turns on its way in.
    while (at < segments.size() && segments[at].Kind == SegmentKind::Cylinder &&
           segments[at].Turned) {
        ++at;
    }
    if (at == segments.size()) {
        return std::nullopt;
    }
    const ProfileSegment& rising = segments[at];
    if (rising.Kind != SegmentKind::ConvexArc || !rising.Rises() || !rising.Turned ||
        (at > 0 && segments[at - 1].Y1 != rising.Y0)) {
        throw std::logic_error("the cuts step no profile of this shape yet");
    }
    ProfileCuts cuts;
    cuts.Frame = {rising.Cx - rising.Radius, rising.Cy};
    cuts.Tool = ToolFor(job);
    cuts.Tool.BallRadius = rising.Radius;
    if (!cuts.Frame.IsWorkFrame()) {
        cuts.Tool.BarRadius = profile.BarRadius - cuts.Frame.Above;
    }
    cuts.Start = cuts.Frame.ToArc({rising.X0, rising.Y0});
    // A rounded corner turning the cylinder before the arc (a shaft) stands with its flat on the
    // cylinder and its corner tangent to the arc, as the neck cut does in the second half: its
    // contact lies higher up the arc than where the two meet.
    if (at > 0 && cuts.Tool.CornerRadius > 0) {
        const double radius = rising.Radius;
        cuts.Start = Mirrored(NeckContact(cuts.Tool, cuts.Start.R), radius);
    }
    // Sizes whose squares pass the doubles' range leave no place to start from.
    for (const double value :
         {cuts.Frame.Along, cuts.Frame.Above, cuts.Start.X, cuts.Start.R, cuts.Tool.BarRadius}) {
        if (!std::isfinite(value)) {
            Fault(OverflowMessage);
        }
    }
    ++at;
    if (at + 1 < segments.size() && segments[at].Turned && segments[at].SameCircle(rising) &&
        !segments[at].Rises() && segments[at + 1].Kind == SegmentKind::Cylinder &&
        segments[at + 1].Turned) {
        cuts.NeckRadius = segments[at + 1].Radius - cuts.Frame.Above;
        at += 2;
    }
    if (at < segments.size() && segments[at].Turned) {
        throw std::logic_error("the cuts step no profile of this shape yet");
    }
    return cuts;
}

} // namespace globturn
