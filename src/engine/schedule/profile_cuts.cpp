#include "profile_cuts.h"

#include "arithmetic_faults.h"
#include "second_half.h"

#include <cmath>
#include <numbers>

namespace globturn {

std::optional<ProfileCuts> ProfileCutsOf(const Outline& profile, const CutJob& job) {
    const std::vector<OutlineSpan>& spans = profile.Spans;
    std::size_t at = 0;
    // Cylinders the first half's first cut turns on its way in, from the end of the bar.
    while (at < spans.size() && spans[at].Turned && spans[at].Kind == SpanKind::Line &&
           spans[at].Y0 == spans[at].Y1 && spans[at].X0 == (at == 0 ? 0 : spans[at - 1].X1) &&
           (at == 0 || spans[at].Y0 == spans[at - 1].Y1)) {
        ++at;
    }
    if (at == spans.size()) {
        return std::nullopt;
    }
    // An arc rising to its top: from its pole on the end face, or from where the cylinders meet it.
    const OutlineSpan& rising = spans[at];
    const bool startsRight =
        at > 0 ? spans[at - 1].Y1 == rising.Y0 && spans[at - 1].X1 == rising.X0
               : rising.X0 == 0 && rising.Angle0 == std::numbers::pi && rising.Y0 == rising.Cy;
    if (rising.Kind != SpanKind::ConvexArc || !rising.Turned || rising.X1 != rising.Cx ||
        !startsRight) {
        return std::nullopt;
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
    if (at + 1 < spans.size() && spans[at].Turned && spans[at].SameCircle(rising) &&
        !spans[at].Rises() && spans[at + 1].IsCylinder() && spans[at + 1].Turned &&
        spans[at + 1].Y0 == spans[at].Y1) {
        cuts.NeckRadius = spans[at + 1].Radius - cuts.Frame.Above;
        at += 2;
    }
    if (at < spans.size() && spans[at].Turned) {
        return std::nullopt;
    }
    // The ball's second half cuts with the parting tool's one rounded corner, the facing tool's,
    // and parts off at its neck's length.
    const bool partsOffAtNeck = cuts.NeckRadius && job.NeckLength > 0;
    if (profile.PartedOff != partsOffAtNeck || (cuts.NeckRadius && job.ValleyCornerRadius &&
                                                *job.ValleyCornerRadius != job.CornerRadius)) {
        return std::nullopt;
    }
    return cuts;
}

} // namespace globturn
