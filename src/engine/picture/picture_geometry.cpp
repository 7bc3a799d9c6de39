#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace globturn {
namespace {

// Half a degree: the chord then strays from the arc by under 4e-5 of the radius, a tenth of a
// pixel on a printed page.
constexpr double ArcStep = std::numbers::pi / 360;

PicturePoint OnCircle(const OutlineSpan& arc, double angle) {
    return {arc.Cx + arc.Radius * std::cos(angle), arc.Cy + arc.Radius * std::sin(angle)};
}

// The arcs of one circle from `first`, drawn as one: the spans of a ball meet at its equator.
std::size_t RunOfCircle(const std::vector<OutlineSpan>& spans, std::size_t first) {
    std::size_t last = first;
    while (last + 1 < spans.size() && spans[last + 1].SameCircle(spans[first])) {
        ++last;
    }
    return last;
}

// The arc from the first segment's start to the last one's end, in steps of half a degree at
// most. The points that matter are exact: the start (where nothing came before it), the top of a
// whole half circle and an end on the axis.
void AppendArcRun(std::vector<PicturePoint>& out, const OutlineSpan& first, const OutlineSpan& last,
                  bool startsTheOutline) {
    constexpr int Steps = 360;
    const double from = first.Angle0;
    const double to = last.Angle1;
    const int steps =
        std::max(1, static_cast<int>(std::ceil(Steps * std::fabs(from - to) / std::numbers::pi)));
    const bool halfCircle = from == std::numbers::pi && to == 0;
    for (int i = startsTheOutline ? 0 : 1; i <= steps; ++i) {
        const double angle = from - (from - to) * i / steps;
        if (i == 0) {
            out.push_back({first.X0, first.Y0});
        } else if (halfCircle && 2 * i == steps) {
            out.push_back({first.Cx, first.Cy + first.Radius});
        } else if (i == steps && to == 0) {
            out.push_back({last.X1, last.Y1});
        } else {
            out.push_back(OnCircle(first, angle));
        }
    }
}

} // namespace

void AppendFinishedOutline(std::vector<PicturePoint>& out, const Outline& profile, double neckEnd) {
    const std::vector<OutlineSpan>& spans = profile.Spans;
    if (spans.empty()) {
        return;
    }
    if (spans.front().Y0 != 0) {
        out.push_back({spans.front().X0, 0}); // up the end face from the axis
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const OutlineSpan& segment = spans[i];
        switch (segment.Kind) {
        case SpanKind::ConvexArc:
        case SpanKind::ConcaveArc: {
            const std::size_t last = RunOfCircle(spans, i);
            AppendArcRun(out, segment, spans[last], i == 0);
            i = last;
            break;
        }
        case SpanKind::Line: {
            // A turned cylinder at the far end (the neck) runs on as far as the cuts reach.
            const bool farEnd = i + 1 == spans.size() && segment.Turned;
            const double end = farEnd && neckEnd > segment.X0 ? neckEnd : segment.X1;
            out.push_back({segment.X0, segment.Y0});
            out.push_back({end, segment.Y1});
            break;
        }
        }
    }
    if (out.back().Y != 0) {
        out.push_back({out.back().X, 0}); // down to the axis at the far end
    }
}

namespace {

// Points of a cut's rounded corner, a circle of radius ρ about (cx, cy), strictly between the
// two angles.
void AppendCornerArc(std::vector<PicturePoint>& out, double cx, double cy, double rho, double from,
                     double to) {
    const int steps =
        std::clamp(static_cast<int>(std::ceil(std::fabs(to - from) / (4 * ArcStep))), 1, 90);
    for (int i = 1; i < steps; ++i) {
        const double angle = from + (to - from) * i / steps;
        out.push_back({cx + rho * std::cos(angle), cy + rho * std::sin(angle)});
    }
}

} // namespace

bool LeavesLeftover(const CutRow& from, const CutRow& to) {
    return from.Half == to.Half;
}

void AppendSurface(std::vector<PicturePoint>& out, const Contact& from, const Contact& to,
                   const Outline& profile) {
    out.push_back({from.X, from.R});
    // Both contacts lie on the segment over the middle of the step; a cylinder's is straight.
    const OutlineSpan* segment = profile.At(0.5 * (from.X + to.X));
    const double radius = segment != nullptr ? segment->Radius : 0;
    // The chord of a fine step is as good as its arc; most steps of a long table are that fine.
    if (segment == nullptr || segment->Kind != SpanKind::ConvexArc ||
        std::hypot(to.X - from.X, to.R - from.R) <= radius * ArcStep) {
        out.push_back({to.X, to.R});
        return;
    }
    const double start = std::atan2(from.R - segment->Cy, from.X - segment->Cx);
    const double end = std::atan2(to.R - segment->Cy, to.X - segment->Cx);
    const double turn = end - start;
    const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(turn) / ArcStep)), 1, 720);
    for (int i = 1; i < steps; ++i) {
        out.push_back(OnCircle(*segment, start + turn * i / steps));
    }
    out.push_back({to.X, to.R});
}

double ToolOutlineHeight(double width) {
    return 1.5 * width;
}

void AppendToolOutline(std::vector<PicturePoint>& out, const CutRow& row, const ToolGeometry& tool,
                       double width) {
    // The end lies over the band the cut has just made: in the first half the chuck-side corner
    // stands at XF and the end reaches towards the end of the bar; in the second half the
    // tailstock-side corner stands a tool's width before XF and the end reaches towards the chuck.
    // From the shaping corner (round it, when it is rounded) up the side, across and down.
    const double drawn = tool.Width > 0 ? tool.Width : width;
    const double rho = std::min(std::max(tool.CornerRadius, 0.0), drawn);
    const double tip = tool.BarRadius - row.YF;
    const double top = tip + ToolOutlineHeight(drawn);
    const bool first = row.Half == CutHalf::First;
    const double corner = first ? row.XF : row.XF - tool.Width;
    const double away = first ? -1 : 1; // from the shaping corner across the tool's end
    if (rho > 0) {
        out.push_back({corner + away * rho, tip});
        const double bottom = -std::numbers::pi / 2;
        AppendCornerArc(out, corner + away * rho, tip + rho, rho, bottom,
                        first ? 0 : -std::numbers::pi);
        out.push_back({corner, tip + rho});
    } else {
        out.push_back({corner, tip});
    }
    out.push_back({corner, top});
    out.push_back({corner + away * drawn, top});
    out.push_back({corner + away * drawn, tip});
}

} // namespace globturn
