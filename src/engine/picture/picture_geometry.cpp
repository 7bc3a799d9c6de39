#include "picture_geometry.h"

#include "neck.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace globturn {
namespace {

// Half a degree: the chord then strays from the arc by under 4e-5 of the radius, a tenth of a
// pixel on a printed page.
constexpr double ArcStep = std::numbers::pi / 360;

double BallRadius(const CutJob& job) {
    return 0.5 * job.BallDiameter;
}

PicturePoint OnCircle(double centre, double radius, double angle) {
    return {centre + radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace

void AppendFinishedOutline(std::vector<PicturePoint>& out, const CutJob& job, double neckEnd) {
    const double radius = BallRadius(job);
    const std::optional<double> neck = NeckRadius(job);
    // Angles from the pole (pi) round to the far end (0), or to the neck.
    const double last = neck ? std::atan2(*neck, std::sqrt(radius * radius - *neck * *neck)) : 0;
    constexpr int Steps = 360;
    const int steps =
        static_cast<int>(std::ceil(Steps * (std::numbers::pi - last) / std::numbers::pi));
    for (int i = 0; i <= steps; ++i) {
        // The points that matter exact: the pole, the equator and the far end.
        const double angle = std::numbers::pi - (std::numbers::pi - last) * i / steps;
        if (i == 0) {
            out.push_back({0, 0});
        } else if (2 * i == Steps && !neck) {
            out.push_back({radius, radius});
        } else if (i == steps && !neck) {
            out.push_back({2 * radius, 0});
        } else {
            out.push_back(OnCircle(radius, radius, angle));
        }
    }
    if (neck) {
        const double start = radius + std::sqrt(radius * radius - *neck * *neck);
        const double end = neckEnd > start ? neckEnd : FinishedLength(job);
        out.push_back({start, *neck});
        out.push_back({end, *neck});
        out.push_back({end, 0});
    }
}

double FinishedLength(const CutJob& job) {
    const double radius = BallRadius(job);
    if (const std::optional<double> neck = NeckRadius(job)) {
        // The neck, on towards the chuck, as long as the tool that cuts it is wide, at least.
        return radius + std::sqrt(radius * radius - *neck * *neck) +
               std::max(job.ToolWidth, 0.5 * radius);
    }
    return 2 * radius;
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
                   const CutJob& job) {
    const double radius = BallRadius(job);
    out.push_back({from.X, from.R});
    // The chord of a fine step is as good as its arc; most steps of a long table are that fine.
    if (std::hypot(to.X - from.X, to.R - from.R) <= radius * ArcStep) {
        out.push_back({to.X, to.R});
        return;
    }
    const double start = std::atan2(from.R, from.X - radius);
    const double end = std::atan2(to.R, to.X - radius);
    const double turn = end - start;
    const int steps = std::clamp(static_cast<int>(std::ceil(std::fabs(turn) / ArcStep)), 1, 720);
    for (int i = 1; i < steps; ++i) {
        out.push_back(OnCircle(radius, radius, start + turn * i / steps));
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
