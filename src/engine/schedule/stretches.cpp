#include "stretches.h"

#include <algorithm>
#include <cmath>

namespace globturn {

double WhereSpanReaches(const OutlineSpan& span, double height) {
    if (span.IsFace() || span.Y0 == span.Y1) {
        return span.X0;
    }
    if (!span.IsArc()) {
        const double t = std::clamp((height - span.Y0) / (span.Y1 - span.Y0), 0.0, 1.0);
        return span.X0 + t * (span.X1 - span.X0);
    }
    // On a monotone piece of the circle: the side of the centre the piece lies on.
    const double rise = height - span.Cy;
    const double along = std::sqrt(std::max(span.Radius * span.Radius - rise * rise, 0.0));
    const double mid = 0.5 * (span.X0 + span.X1);
    const double x = mid < span.Cx ? span.Cx - along : span.Cx + along;
    return std::clamp(x, span.X0, span.X1);
}

Point OutwardNormal(const OutlineSpan& span, bool atEnd) {
    if (span.IsArc()) {
        const double x = atEnd ? span.X1 : span.X0;
        const double y = atEnd ? span.Y1 : span.Y0;
        const double sign = span.Kind == SpanKind::ConvexArc ? 1.0 : -1.0;
        return {sign * (x - span.Cx) / span.Radius, sign * (y - span.Cy) / span.Radius};
    }
    const double dx = span.X1 - span.X0;
    const double dy = span.Y1 - span.Y0;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) {
        return {0, 1};
    }
    return {-dy / length, dx / length};
}

std::vector<Stretch> StretchesOf(const OutlineGeometry& geometry) {
    std::vector<Stretch> stretches;
    const double end = geometry.WorkEnd();
    const double bar = geometry.BarRadius();
    int flanks = 0;
    int valleys = 0;
    bool inValley = false;
    double start = 0;
    double highest = -1;   // the highest point so far
    double flankLow = bar; // the lowest height the current flank starts from
    const auto closeFlank = [&](double to) {
        // A flank that stands at the bar all along cuts nothing, nor one without length or rise.
        if ((to > start || highest > flankLow) && flankLow < bar) {
            stretches.push_back({StretchKind::Flank, ++flanks, start, to, highest, false});
        }
    };
    const std::vector<OutlineSpan>& spans = geometry.Spans();
    for (std::size_t i = 0; i < geometry.WorkSpanCount(); ++i) {
        const OutlineSpan& span = spans[i];
        const double low = std::min(span.Y0, span.Y1);
        const double high = std::max(span.Y0, span.Y1);
        if (!inValley) {
            if (span.Y1 < span.Y0) {
                // The outline falls: the flank ends at its highest point, where a valley begins.
                if (highest < 0) {
                    flankLow = span.Y0;
                }
                highest = std::max(highest, span.Y0);
                closeFlank(span.X0);
                inValley = true;
                start = span.X0;
                continue;
            }
            if (highest < 0) {
                flankLow = low;
            }
            highest = std::max(highest, high);
            continue;
        }
        // In a valley: it ends where the outline rises back to the height it fell from.
        if (span.Y1 > span.Y0 && span.Y1 >= highest) {
            const double meet = WhereSpanReaches(span, highest);
            stretches.push_back({StretchKind::Valley, ++valleys, start, meet, highest, true});
            inValley = false;
            start = meet;
            flankLow = highest;
            highest = span.Y1;
        }
    }
    if (inValley) {
        stretches.push_back({StretchKind::Valley, ++valleys, start, end, highest, false});
    } else {
        closeFlank(end);
    }
    return stretches;
}

} // namespace globturn
