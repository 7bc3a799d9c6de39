#include "tool_position.h"

#include <algorithm>

namespace globturn {
namespace {

// r / R and x / R; both 0 for a ball of radius 0, whose only cut is at the pole.
double OfBallRadius(double length, double ballRadius) {
    return ballRadius > 0 ? length / ballRadius : 0;
}

} // namespace

double BandRadius(const Contact& contact, const ToolGeometry& tool) {
    const double rho = tool.CornerRadius;
    if (!(rho > 0)) {
        return contact.R;
    }
    return contact.R + (rho * OfBallRadius(contact.R, tool.BallRadius) - rho);
}

ToolPosition PlaceTool(const Contact& contact, const ToolGeometry& tool, CutHalf half) {
    const double rho = tool.CornerRadius;
    double xf = contact.X;
    double band = contact.R;
    if (rho > 0) {
        // The corner's centre lies on the ball's normal at the contact, ρ further out; the sharp
        // corner is ρ beyond the centre along the bed, away from the ball, and into the work.
        band = BandRadius(contact, tool);
        xf = half == CutHalf::First
                 ? contact.X + rho * OfBallRadius(contact.X, tool.BallRadius)
                 : contact.X + rho * OfBallRadius(contact.X - tool.BallRadius, tool.BallRadius) -
                       rho;
    }
    if (half == CutHalf::Second) {
        xf = xf + tool.Width;
    }
    return {xf, tool.BarRadius - band, 2 * std::max(band, 0.0)};
}

ToolGeometry ToolFor(const CutJob& job) {
    return {0.5 * job.BarDiameter, 0.5 * job.BallDiameter, job.CornerRadius, job.ToolWidth};
}

} // namespace globturn
