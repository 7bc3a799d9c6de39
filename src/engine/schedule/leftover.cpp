#include "leftover.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace globturn {

namespace {

// The corner's distance from the centre. hypot avoids the overflow and underflow of the squares
// but takes several times as long, and every row of every table pays for it; it is kept for
// the sizes where the plain sum fails.
double Distance(double axial, double radial) {
    const double sum = axial * axial + radial * radial;
    if (sum >= DBL_MIN && sum <= DBL_MAX) {
        return std::sqrt(sum);
    }
    return std::hypot(axial, radial);
}

} // namespace

// √((R − x₀)² + r₁²) − R cancels badly when the step is small beside the ball. With both contacts
// on the ball, (R − x₀)² + r₁² − R² = (x₁ − x₀)(2R − x₁ − x₀), so the difference is that product
// over the sum √(...) + R, which loses nothing. The axial distances' sum is divided first: the
// quotient lies between 0 and 2, so the step times it neither overflows nor vanishes where the
// step itself does not.
double SharpCornerLeftover(const Contact& previous, const Contact& current, double ballRadius) {
    const double fromPrevious = ballRadius - previous.X;
    const double fromCurrent = ballRadius - current.X;
    const double corner = Distance(fromPrevious, current.R);
    return (current.X - previous.X) * ((fromPrevious + fromCurrent) / (corner + ballRadius));
}

namespace {

// A cut's outline: its imaginary sharp corner along the bed and its flat's height (the band
// radius); its rounded corner is the lower quarter circle of radius ρ about (XF − ρ, b + ρ).
struct CutOutline {
    double XF;
    double B;
};

CutOutline OutlineOf(const Contact& contact, const ToolGeometry& tool) {
    return {PlaceTool(contact, tool).XF, BandRadius(contact, tool)};
}

// Height of the rounded corner about its centre (cx, cy) at x.
double CornerHeight(double cx, double cy, double rho, double x) {
    const double dx = x - cx;
    return cy - std::sqrt(std::max(rho * rho - dx * dx, 0.0));
}

} // namespace

LeftoverPeak FacingCutsMeet(double previousXF, double previousB, double currentXF, double currentB,
                            double rho) {
    const CutOutline before{previousXF, previousB};
    const CutOutline now{currentXF, currentB};
    if (!(rho > 0)) {
        return {before.XF, now.B, LeftoverMeeting::FlatAgainstSide};
    }
    const double beforeCx = before.XF - rho;
    const double beforeCy = before.B + rho;
    const double nowCx = now.XF - rho;
    const double nowCy = now.B + rho;

    // The previous cut's outline rises, along its corner and then its side, to the current
    // cut's flat; while the current cut is still flat there, that is the meeting.
    if (now.B >= beforeCy) {
        if (before.XF <= nowCx) {
            return {before.XF, now.B, LeftoverMeeting::FlatAgainstSide};
        }
    } else {
        const double rise = beforeCy - now.B;
        const double x = beforeCx + std::sqrt(std::max(rho * rho - rise * rise, 0.0));
        if (x <= nowCx) {
            return {x, now.B, LeftoverMeeting::FlatAgainstCorner};
        }
    }
    // Otherwise the current cut's corner has begun: it meets the previous cut's side, or its
    // corner.
    const double atSide = CornerHeight(nowCx, nowCy, rho, before.XF);
    if (atSide >= beforeCy) {
        return {before.XF, atSide, LeftoverMeeting::CornerAgainstSide};
    }
    // Two circles of radius ρ: the lower of their crossings, on the line halfway between the
    // centres.
    const double dx = nowCx - beforeCx;
    const double dy = nowCy - beforeCy;
    const double apart = std::hypot(dx, dy);
    if (!(apart > 0)) {
        return {before.XF, now.B, LeftoverMeeting::Corners};
    }
    const double half = std::sqrt(std::max(rho * rho - 0.25 * apart * apart, 0.0));
    return {beforeCx + 0.5 * dx + half * dy / apart, beforeCy + 0.5 * dy - half * dx / apart,
            LeftoverMeeting::Corners};
}

LeftoverPeak RoundedCornerPeak(const Contact& previous, const Contact& current,
                               const ToolGeometry& tool) {
    const CutOutline before = OutlineOf(previous, tool);
    const CutOutline now = OutlineOf(current, tool);
    return FacingCutsMeet(before.XF, before.B, now.XF, now.B, tool.CornerRadius);
}

namespace {

// A point's distance from the centre less R, as (d² − R²) / (d + R): with x measured from the
// pole, d² − R² = y² − x·(2R − x).
double AboveBall(double x, double y, double ballRadius) {
    const double distance = Distance(ballRadius - x, y);
    return (y * y - x * (2 * ballRadius - x)) / (distance + ballRadius);
}

} // namespace

double Leftover(const Contact& previous, const Contact& current, const ToolGeometry& tool) {
    const double radius = tool.BallRadius;
    if (!(tool.CornerRadius > 0)) {
        return SharpCornerLeftover(previous, current, radius);
    }
    if (previous.X == current.X && previous.R == current.R) {
        return 0; // the same cut twice removes nothing more, and its corners do not cross
    }
    const LeftoverPeak peak = RoundedCornerPeak(previous, current, tool);
    return AboveBall(peak.X, peak.Y, radius);
}

double UncutBandLeftover(const Contact& last, double endX, const ToolGeometry& tool) {
    const CutOutline cut = OutlineOf(last, tool);
    const double rho = tool.CornerRadius;
    // The uncut bar begins at the cut's side, or where its rounded corner rises through the
    // bar's surface before it: the bar stands highest above the ball where it begins.
    double uncut = cut.XF;
    if (rho > 0 && cut.B < tool.BarRadius && cut.B + rho > tool.BarRadius) {
        const double rise = cut.B + rho - tool.BarRadius;
        uncut = cut.XF - rho + std::sqrt(std::max(rho * rho - rise * rise, 0.0));
    }
    if (uncut < endX) {
        return AboveBall(uncut, tool.BarRadius, tool.BallRadius);
    }
    const double corner = CornerHeight(cut.XF - rho, cut.B + rho, rho, endX);
    return AboveBall(endX, std::min(corner, tool.BarRadius), tool.BallRadius);
}

} // namespace globturn
