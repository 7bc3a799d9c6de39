#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace globturn {
namespace {

// Half a degree: the chord then strays from the arc by under 4e-5 of the radius, a tenth of a
// pixel on a printed page.
constexpr double ArcStep = std::numbers::pi / 360;

PicturePoint OnCircle(const OutlineSpan& arc, double angle) {
    return {arc.Cx + arc.Radius * std::cos(angle), arc.Cy + arc.Radius * std::sin(angle)};
}

// The angle of an arc's point about its centre, read on the arc's own side of the centre: above
// it for a convex arc, below for a concave one, so that a point level with the centre is at π or
// 0 for the one and at -π or -0 for the other, whatever the rounding of its height.
double AngleOn(const OutlineSpan& arc, double x, double y) {
    const double side = arc.Kind == SpanKind::ConcaveArc ? -1 : 1;
    return std::atan2(side * std::fabs(y - arc.Cy), x - arc.Cx);
}

// The arcs of one circle from `first`, drawn as one: the spans of a ball meet at its equator.
std::size_t RunOfCircle(const std::vector<OutlineSpan>& spans, std::size_t first) {
    std::size_t last = first;
    while (last + 1 < spans.size() && spans[last + 1].SameCircle(spans[first])) {
        ++last;
    }
    return last;
}

// The arc from the first span's start to the last one's end, in steps of half a degree at most.
// The points that matter are exact: its ends and the top of a whole half circle.
void AppendArcRun(std::vector<PicturePoint>& out, const OutlineSpan& first, const OutlineSpan& last,
                  bool startsTheOutline) {
    const double from = AngleOn(first, first.X0, first.Y0);
    const double to = AngleOn(last, last.X1, last.Y1);
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::fabs(from - to) / ArcStep - 1e-9)));
    const bool halfCircle = from == std::numbers::pi && to == 0;
    for (int i = startsTheOutline ? 0 : 1; i <= steps; ++i) {
        if (i == 0) {
            out.push_back({first.X0, first.Y0});
        } else if (halfCircle && 2 * i == steps) {
            out.push_back({first.Cx, first.Cy + first.Radius});
        } else if (i == steps) {
            out.push_back({last.X1, last.Y1});
        } else {
            out.push_back(OnCircle(first, from - (from - to) * i / steps));
        }
    }
}

double SegmentDistance(PicturePoint p, PicturePoint a, PicturePoint b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// A line along the bed read at one place: where it stands as it comes to x and as it leaves it
// (apart where it runs straight up or down there), and whether it has a point of its own there.
struct Column {
    double In = 0;
    double Out = 0;
    bool Own = false;
};

class LineReader {
public:
    explicit LineReader(std::span<const PicturePoint> line) : line_(line) {}

    // x must not go back from one call to the next.
    Column At(double x) {
        while (next_ < line_.size() && line_[next_].X < x) {
            ++next_;
        }
        if (next_ < line_.size() && line_[next_].X == x) {
            std::size_t last = next_;
            while (last + 1 < line_.size() && line_[last + 1].X == x) {
                ++last;
            }
            return {line_[next_].Y, line_[last].Y, true};
        }
        if (next_ == 0 || next_ == line_.size()) {
            const double y = line_[next_ == 0 ? 0 : line_.size() - 1].Y;
            return {y, y, false};
        }
        const PicturePoint& a = line_[next_ - 1];
        const PicturePoint& b = line_[next_];
        const double y = a.Y + (b.Y - a.Y) * (x - a.X) / (b.X - a.X);
        return {y, y, false};
    }

private:
    std::span<const PicturePoint> line_;
    std::size_t next_ = 0;
};

} // namespace

void AppendFinishedOutline(std::vector<PicturePoint>& out, const Outline& outline, double neckEnd) {
    const std::vector<OutlineSpan>& spans = outline.Spans;
    if (spans.empty()) {
        return;
    }
    if (spans.front().Y0 != 0) {
        out.push_back({spans.front().X0, 0}); // up the end face from the axis
    }
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const OutlineSpan& span = spans[i];
        if (span.IsArc()) {
            const std::size_t last = RunOfCircle(spans, i);
            AppendArcRun(out, span, spans[last], i == 0);
            i = last;
            continue;
        }
        // A turned cylinder at the far end (the neck) runs on as far as the cuts reach.
        const bool farEnd = i + 1 == spans.size() && span.Turned && !outline.PartedOff;
        const double end = farEnd && neckEnd > span.X0 ? neckEnd : span.X1;
        out.push_back({span.X0, span.Y0});
        out.push_back({end, span.Y1});
    }
    if (out.back().Y != 0) {
        out.push_back({out.back().X, 0}); // down to the axis at the far end
    }
}

void AppendFinishedBetween(std::vector<PicturePoint>& out, const Outline& outline, double x0,
                           double x1) {
    const auto push = [&](PicturePoint p) {
        if (out.empty() || !(out.back() == p)) {
            out.push_back(p);
        }
    };
    const auto inside = [&](PicturePoint p) {
        if (p.X > x0 && p.X < x1) {
            push(p);
        }
    };
    // Where the work leaves x0 towards the chuck, and where it comes to x1: a face standing at
    // either is walked along from there.
    const std::vector<OutlineSpan>& spans = outline.Spans;
    const auto leaves = std::find_if(spans.begin(), spans.end(), [&](const OutlineSpan& span) {
        return span.X0 <= x0 && span.X1 > x0;
    });
    if (leaves != spans.end()) {
        push({x0, leaves->At(x0)});
    }
    for (const OutlineSpan& span : spans) {
        if (span.X1 <= x0 || span.X0 >= x1) {
            continue;
        }
        if (!span.IsArc()) {
            inside({span.X0, span.Y0});
            inside({span.X1, span.Y1});
            continue;
        }
        const double a = std::max(span.X0, x0);
        const double b = std::min(span.X1, x1);
        const double from = AngleOn(span, a, span.At(a));
        const double to = AngleOn(span, b, span.At(b));
        const int steps =
            std::clamp(static_cast<int>(std::ceil(std::fabs(to - from) / ArcStep - 1e-9)), 1, 720);
        inside({span.X0, span.Y0});
        for (int i = 1; i < steps; ++i) {
            inside(OnCircle(span, from + (to - from) * i / steps));
        }
        inside({span.X1, span.Y1});
    }
    const auto comes = std::find_if(spans.rbegin(), spans.rend(), [&](const OutlineSpan& span) {
        return span.X0 < x1 && span.X1 >= x1;
    });
    if (comes != spans.rend()) {
        push({x1, comes->At(x1)});
    }
}

double DistanceToFinished(const Outline& outline, PicturePoint point) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const OutlineSpan& span : outline.Spans) {
        const PicturePoint start{span.X0, span.Y0};
        const PicturePoint end{span.X1, span.Y1};
        if (!span.IsArc()) {
            nearest = std::min(nearest, SegmentDistance(point, start, end));
            continue;
        }
        const double from = AngleOn(span, span.X0, span.Y0);
        const double to = AngleOn(span, span.X1, span.Y1);
        const double angle = std::atan2(point.Y - span.Cy, point.X - span.Cx);
        if (angle >= std::min(from, to) && angle <= std::max(from, to)) {
            nearest = std::min(
                nearest, std::fabs(std::hypot(point.X - span.Cx, point.Y - span.Cy) - span.Radius));
        }
        nearest = std::min({nearest, std::hypot(point.X - start.X, point.Y - start.Y),
                            std::hypot(point.X - end.X, point.Y - end.Y)});
    }
    return nearest;
}

void AppendHigherOf(std::vector<PicturePoint>& out, std::span<const PicturePoint> line,
                    std::span<const PicturePoint> floor) {
    if (line.empty()) {
        return;
    }
    if (floor.empty()) {
        out.insert(out.end(), line.begin(), line.end());
        return;
    }
    const std::size_t start = out.size();
    const auto push = [&](double x, double y) {
        if (out.size() == start || !(out.back() == PicturePoint{x, y})) {
            out.push_back({x, y});
        }
    };
    LineReader upper(line);
    LineReader lower(floor);
    std::size_t i = 0;
    std::size_t j = 0;
    bool first = true;
    double lastX = 0;
    double lastGap = 0; // the line's height above the floor as it left the last place
    double lastY = 0;
    while (i < line.size() || j < floor.size()) {
        const double x = j >= floor.size() || (i < line.size() && line[i].X <= floor[j].X)
                             ? line[i].X
                             : floor[j].X;
        const Column p = upper.At(x);
        const Column q = lower.At(x);
        if (!first) {
            const double gap = p.In - q.In;
            if ((lastGap > 0 && gap < 0) || (lastGap < 0 && gap > 0)) {
                const double t = lastGap / (lastGap - gap);
                push(lastX + t * (x - lastX), lastY + t * (p.In - lastY));
            }
        }
        if (p.Own || q.In > p.In || q.Out > p.Out) {
            push(x, std::max(p.In, q.In));
            push(x, std::max(p.Out, q.Out));
        }
        first = false;
        lastX = x;
        lastGap = p.Out - q.Out;
        lastY = p.Out;
        while (i < line.size() && line[i].X == x) {
            ++i;
        }
        while (j < floor.size() && floor[j].X == x) {
            ++j;
        }
    }
}

double DrawnToolWidth(const CutRow& row, const CuttingTools& tools, double width) {
    return row.Half == CutHalf::Second && tools.ValleyWidth > 0 ? tools.ValleyWidth : width;
}

double ToolOutlineHeight(double width) {
    return 1.5 * width;
}

void AppendToolOutline(std::vector<PicturePoint>& out, const CutRow& row, const CuttingTools& tools,
                       double width, double face) {
    const double drawn = DrawnToolWidth(row, tools, width);
    const double tip = tools.BarRadius - row.YF;
    const double top = tip + ToolOutlineHeight(drawn);
    const double bottom = -0.5 * std::numbers::pi;
    const auto corner = [&](double cx, double rho, double from, double to) {
        // A quarter turn in steps of two degrees.
        constexpr int Steps = 45;
        for (int i = 0; i <= Steps; ++i) {
            const double angle = from + (to - from) * i / Steps;
            out.push_back({cx + rho * std::cos(angle), tip + rho + rho * std::sin(angle)});
        }
    };
    if (row.Half == CutHalf::First) {
        // From the shaping corner at the foot of its side, across the end and back up.
        const double rho = std::min(tools.FacingCorner, drawn);
        if (rho > 0) {
            corner(face - rho, rho, bottom, 0);
        } else {
            out.push_back({face, tip});
        }
        out.push_back({face, top});
        out.push_back({face - drawn, top});
        out.push_back({face - drawn, tip});
        return;
    }
    const double rho = std::min(tools.ValleyCorner, 0.5 * drawn);
    const double end = face - drawn;
    out.push_back({end, top});
    if (rho > 0) {
        corner(end + rho, rho, -std::numbers::pi, bottom);
        corner(face - rho, rho, bottom, 0);
    } else {
        out.push_back({end, tip});
        out.push_back({face, tip});
    }
    out.push_back({face, top});
}

} // namespace globturn
