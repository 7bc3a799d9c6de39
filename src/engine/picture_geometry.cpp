#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

void AppendFinishedOutline(std::vector<PicturePoint>& out, const CutJob& job) {
    const double radius = BallRadius(job);
    constexpr int Steps = 360;
    for (int i = 0; i <= Steps; ++i) {
        // From the pole (angle pi) to the far end (angle 0); the three points that matter exact.
        if (i == 0) {
            out.push_back({0, 0});
        } else if (i == Steps / 2) {
            out.push_back({radius, radius});
        } else if (i == Steps) {
            out.push_back({2 * radius, 0});
        } else {
            out.push_back(OnCircle(radius, radius, std::numbers::pi * (Steps - i) / Steps));
        }
    }
}

double FinishedLength(const CutJob& job) {
    return 2 * BallRadius(job);
}

void AppendStep(std::vector<PicturePoint>& out, const Contact& from, const Contact& to,
                const ToolGeometry&) {
    const PicturePoint corner =
        from.R <= to.R ? PicturePoint{from.X, to.R} : PicturePoint{to.X, from.R};
    out.push_back({from.X, from.R});
    out.push_back(corner);
    out.push_back({to.X, to.R});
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
    // The sharp corner stands on the contact; the tool's end lies over the band it has just cut,
    // towards the end of the bar.
    const double tip = tool.BarRadius - row.YF;
    const double top = tip + ToolOutlineHeight(width);
    out.push_back({row.XF, tip});
    out.push_back({row.XF, top});
    out.push_back({row.XF - width, top});
    out.push_back({row.XF - width, tip});
}

} // namespace globturn
