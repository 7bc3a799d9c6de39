/*
 * Turns a chain of spans into typed points: each turned span gives its start, and the last one
 * also its end.
 */
#include "outline_points.h"

namespace globturn {

std::vector<OutlinePointInput> OutlinePointsOf(const Outline& outline) {
    std::vector<OutlinePointInput> points;
    const OutlineSpan* last = nullptr;
    for (const OutlineSpan& span : outline.Spans) {
        if (!span.Turned) {
            break;
        }
        // A convex arc of radius 10 from (0, 0) to (10, 10) gives 0 0 10, then 10 20.
        OutlinePointInput point{.X = span.X0, .Diameter = 2 * span.Y0, .Radius = std::nullopt};
        if (span.IsArc()) {
            point.Radius = span.Kind == SpanKind::ConvexArc ? span.Radius : -span.Radius;
        }
        points.push_back(point);
        last = &span;
    }
    if (last != nullptr) {
        points.push_back({.X = last->X1, .Diameter = 2 * last->Y1, .Radius = std::nullopt});
    }
    return points;
}

} // namespace globturn
