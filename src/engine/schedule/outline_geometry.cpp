#include "outline_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace globturn {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double Pi = std::numbers::pi;

OutlineSpan LineSpan(double x0, double y0, double x1, double y1) {
    OutlineSpan line;
    line.X0 = x0;
    line.Y0 = y0;
    line.X1 = x1;
    line.Y1 = y1;
    line.Radius = y0 == y1 ? y0 : 0;
    return line;
}

// The arc split where it turns (a convex arc at its top, a concave one at its bottom), so that
// each piece only rises or only falls along the bed.
void AppendMonotonePieces(std::vector<OutlineSpan>& out, const OutlineSpan& span) {
    if (!span.IsArc() || !(span.Cx > span.X0 && span.Cx < span.X1)) {
        out.push_back(span);
        return;
    }
    const bool convex = span.Kind == SpanKind::ConvexArc;
    const double turnY = convex ? span.Cy + span.Radius : span.Cy - span.Radius;
    const double turnAngle = convex ? 0.5 * Pi : -0.5 * Pi;
    OutlineSpan first = span;
    first.X1 = span.Cx;
    first.Y1 = turnY;
    first.Angle1 = turnAngle;
    OutlineSpan second = span;
    second.X0 = span.Cx;
    second.Y0 = turnY;
    second.Angle0 = turnAngle;
    out.push_back(first);
    out.push_back(second);
}

double Sq(double value) {
    return value * value;
}

// The point of a straight span nearest to `point`.
double DistanceToLine(const OutlineSpan& line, const Point& point) {
    const double dx = line.X1 - line.X0;
    const double dy = line.Y1 - line.Y0;
    const double length = dx * dx + dy * dy;
    double t = 0;
    if (length > 0) {
        t = std::clamp(((point.X - line.X0) * dx + (point.Y - line.Y0) * dy) / length, 0.0, 1.0);
    }
    return std::hypot(point.X - (line.X0 + t * dx), point.Y - (line.Y0 + t * dy));
}

double DistanceToArc(const OutlineSpan& arc, const Point& point) {
    const double dx = point.X - arc.Cx;
    const double dy = point.Y - arc.Cy;
    // Within the arc's sector (under half a turn): on the inner side of the rays to both ends.
    const double x0 = arc.X0 - arc.Cx;
    const double y0 = arc.Y0 - arc.Cy;
    const double x1 = arc.X1 - arc.Cx;
    const double y1 = arc.Y1 - arc.Cy;
    const double turn = x0 * y1 - y0 * x1;
    const double fromStart = x0 * dy - y0 * dx;
    const double toEnd = dx * y1 - dy * x1;
    // A half circle's ends face each other: its side of the centre decides.
    const bool half = std::fabs(turn) <= 1e-12 * arc.Radius * arc.Radius;
    const bool within = half       ? (arc.Kind == SpanKind::ConvexArc ? dy >= 0 : dy <= 0)
                        : turn > 0 ? fromStart >= 0 && toEnd >= 0
                                   : fromStart <= 0 && toEnd <= 0;
    if (within) {
        return std::fabs(std::hypot(dx, dy) - arc.Radius);
    }
    return std::min(std::hypot(point.X - arc.X0, point.Y - arc.Y0),
                    std::hypot(point.X - arc.X1, point.Y - arc.Y1));
}

double DistanceToSpan(const OutlineSpan& span, const Point& point) {
    return span.IsArc() ? DistanceToArc(span, point) : DistanceToLine(span, point);
}

// The most of (the outline's height less a corner's lower side) over a span: how low the flat of
// a tool whose corner, of radius ρ about (cx, b + ρ), reaches over [lo, hi] may stand. `side` is
// +1 for a chuck-side corner (the quarter towards the chuck), −1 for an end-side one; the face a
// corner ends in stands at cx + side·ρ and takes nothing from a face of the outline there.
void SpanUnderCorner(const OutlineSpan& span, double cx, double rho, int side, double lo, double hi,
                     double& b, Point& touches) {
    const double outer = cx + side * rho;
    const auto consider = [&](double x, double y) {
        const double under = y + std::sqrt(std::max(rho * rho - Sq(x - cx), 0.0)) - rho;
        if (under > b) {
            b = under;
            touches = {x, y};
        }
    };
    if (span.IsFace()) {
        if (span.X0 != outer && span.X0 >= lo && span.X0 <= hi) {
            consider(span.X0, std::max(span.Y0, span.Y1));
        }
        return;
    }
    const double a = std::max(span.X0, lo);
    const double c = std::min(span.X1, hi);
    if (a > c) {
        return;
    }
    consider(a, span.At(a));
    consider(c, span.At(c));
    // Where the corner is tangent to the span within [a, c].
    switch (span.Kind) {
    case SpanKind::Line: {
        const double slope = (span.Y1 - span.Y0) / (span.X1 - span.X0);
        if (slope * side > 0) {
            const double root = std::sqrt(1 + slope * slope);
            const double x = cx + rho * slope / root;
            if (x > a && x < c) {
                const double under = span.At(x) + rho / root - rho;
                if (under > b) {
                    b = under;
                    touches = {x, span.At(x)};
                }
            }
        }
        break;
    }
    case SpanKind::ConvexArc:
    case SpanKind::ConcaveArc: {
        const bool convex = span.Kind == SpanKind::ConvexArc;
        const double apart = convex ? span.Radius + rho : span.Radius - rho;
        const double along = cx - span.Cx;
        if (!(apart > 0) || std::fabs(along) > apart) {
            break;
        }
        const double rise = std::sqrt((apart - along) * (apart + along));
        const double cy = convex ? span.Cy + rise : span.Cy - rise;
        const double scale = span.Radius / apart;
        const Point contact{span.Cx + along * scale, span.Cy + (cy - span.Cy) * scale};
        if (contact.X > a && contact.X < c && (contact.X - cx) * side >= 0 && cy - rho > b) {
            b = cy - rho;
            touches = contact;
        }
        break;
    }
    }
}

} // namespace

OutlineGeometry::OutlineGeometry(const Outline& outline, double kerf)
    : barRadius_(outline.BarRadius), partedOff_(outline.PartedOff) {
    for (const OutlineSpan& span : outline.Spans) {
        if (!span.Turned) {
            break;
        }
        if (spans_.empty() && span.IsFace() && span.X0 <= 0) {
            continue; // the end face: nothing stands before it
        }
        AppendMonotonePieces(spans_, span);
    }
    workSpans_ = spans_.size();
    workEnd_ = spans_.empty() ? 0 : spans_.back().X1;
    const double endHeight = spans_.empty() ? barRadius_ : spans_.back().Y1;

    surface_ = outline.Spans;
    const bool endsInWork = !outline.Spans.empty() && outline.Spans.back().Turned;
    if (!partedOff_ && endsInWork && endHeight < barRadius_) {
        surface_.push_back(LineSpan(workEnd_, endHeight, workEnd_, barRadius_));
        surface_.push_back(LineSpan(workEnd_, barRadius_, Infinity, barRadius_));
    }
    if (partedOff_ && endsInWork) {
        surface_.push_back(LineSpan(workEnd_, endHeight, workEnd_, 0));
    }

    // Beyond the work the bar stands as it was: the tools stop at its face; where the work is
    // parted off, only beyond the parting cut.
    double stock = workEnd_;
    double stockFrom = endHeight;
    if (partedOff_ && kerf > 0 && std::isfinite(kerf)) {
        kerf_ = kerf;
        spans_.push_back(LineSpan(workEnd_, endHeight, workEnd_, 0));
        spans_.push_back(LineSpan(workEnd_, 0, workEnd_ + kerf, 0));
        stock = workEnd_ + kerf;
        stockFrom = 0;
    }
    if (stockFrom < barRadius_) {
        spans_.push_back(LineSpan(stock, stockFrom, stock, barRadius_));
    }
    spans_.push_back(LineSpan(stock, barRadius_, Infinity, barRadius_));

    spanStart_.reserve(spans_.size());
    highestBefore_.reserve(spans_.size() + 1);
    highestBefore_.push_back({0, -Infinity});
    for (const OutlineSpan& span : spans_) {
        spanStart_.push_back(span.X0);
        Point highest = highestBefore_.back();
        const Point top = span.Y1 >= span.Y0 ? Point{span.X1, span.Y1} : Point{span.X0, span.Y0};
        if (top.Y > highest.Y) {
            highest = top;
        }
        highestBefore_.push_back(highest);
    }
}

std::size_t OutlineGeometry::SpanAt(double x) const {
    // The first span that ends at or after x: spans follow one another, so their ends rise.
    const auto it =
        std::lower_bound(spans_.begin(), spans_.end(), x,
                         [](const OutlineSpan& span, double at) { return span.X1 < at; });
    return static_cast<std::size_t>(it - spans_.begin());
}

double OutlineGeometry::HeightAt(double x) const {
    if (x < 0) {
        return -Infinity;
    }
    double height = -Infinity;
    for (std::size_t i = SpanAt(x); i < spans_.size() && spans_[i].X0 <= x; ++i) {
        height = std::max(height, spans_[i].At(x));
    }
    return height;
}

Point OutlineGeometry::HighestOver(double from, double to, double skipFaceAt) const {
    Point highest{from, -Infinity};
    from = std::max(from, 0.0);
    if (to < from) {
        return highest;
    }
    std::size_t i = SpanAt(from);
    if (from <= 0) {
        // Every span that ends before `to` lies wholly within: their highest is kept.
        i = SpanAt(to);
        highest = highestBefore_[i];
    }
    for (; i < spans_.size() && spans_[i].X0 <= to; ++i) {
        const OutlineSpan& span = spans_[i];
        const double a = std::max(span.X0, from);
        const double c = std::min(span.X1, to);
        if (a > c || (span.IsFace() && span.X0 == skipFaceAt)) {
            continue;
        }
        const double ya = span.IsFace() ? std::max(span.Y0, span.Y1) : span.At(a);
        const double yc = span.IsFace() ? ya : span.At(c);
        if (ya > highest.Y) {
            highest = {a, ya};
        }
        if (yc > highest.Y) {
            highest = {c, yc};
        }
    }
    return highest;
}

double OutlineGeometry::DistanceToWork(const Point& point) const {
    double best = Infinity;
    // Every span within the best distance so far along the bed may hold the nearest point; the
    // spans over the point itself give the first bound.
    const auto lowerEnd = [](const OutlineSpan& span, double at) { return span.X1 < at; };
    auto first = std::lower_bound(surface_.begin(), surface_.end(), point.X, lowerEnd);
    for (auto it = first; it != surface_.end() && it->X0 <= point.X; ++it) {
        best = std::min(best, DistanceToSpan(*it, point));
    }
    if (!std::isfinite(best)) {
        for (const OutlineSpan& span : surface_) {
            best = std::min(best, DistanceToSpan(span, point));
        }
        return best;
    }
    auto from = std::lower_bound(surface_.begin(), surface_.end(), point.X - best, lowerEnd);
    for (auto it = from; it != surface_.end() && it->X0 <= point.X + best; ++it) {
        best = std::min(best, DistanceToSpan(*it, point));
    }
    return best;
}

void OutlineGeometry::CornerClearance(double cx, double rho, int side, double& b,
                                      Point& touches) const {
    const double lo = side > 0 ? cx : cx - rho;
    const double hi = side > 0 ? cx + rho : cx;
    for (std::size_t i = SpanAt(lo); i < spans_.size() && spans_[i].X0 <= hi; ++i) {
        SpanUnderCorner(spans_[i], cx, rho, side, lo, hi, b, touches);
    }
}

Clearance OutlineGeometry::Facing(double xf, double rho) const {
    Clearance clearance;
    if (!(rho > 0)) {
        // The side stands at XF and takes nothing from a face of the outline there.
        const Point highest = HighestOver(-Infinity, xf, xf);
        clearance.B = highest.Y;
        clearance.Touches = highest;
        return clearance;
    }
    const double cx = xf - rho;
    const Point flat = HighestOver(-Infinity, cx);
    clearance.B = flat.Y;
    clearance.Touches = flat;
    CornerClearance(cx, rho, 1, clearance.B, clearance.Touches);
    return clearance;
}

ValleyClearance OutlineGeometry::Valley(double p, double width, double rho) const {
    ValleyClearance clearance;
    clearance.B = -Infinity;
    clearance.EndSide = {p - width, -Infinity};
    clearance.ChuckSide = {p, -Infinity};
    const double r = std::clamp(rho, 0.0, 0.5 * std::max(width, 0.0));
    const double left = p - width;
    const double middle = p - 0.5 * width;
    // The flat: each half touches on its own side. A sharp tool's own faces take nothing from a
    // face of the outline where they stand.
    const double none = std::numeric_limits<double>::quiet_NaN();
    clearance.EndSide = HighestOver(left + r, middle, r > 0 ? none : left);
    clearance.ChuckSide = HighestOver(middle, p - r, r > 0 ? none : p);
    double endB = clearance.EndSide.Y;
    double chuckB = clearance.ChuckSide.Y;
    if (r > 0) {
        CornerClearance(left + r, r, -1, endB, clearance.EndSide);
        CornerClearance(p - r, r, 1, chuckB, clearance.ChuckSide);
    }
    clearance.B = std::max(endB, chuckB);
    return clearance;
}

} // namespace globturn
