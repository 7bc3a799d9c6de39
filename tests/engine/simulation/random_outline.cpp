#include "random_outline.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace globturn::simulation {
namespace {

double Hundredths(double value) {
    return std::round(value * 100) / 100;
}

// A radius for the arc over the span, in hundredths: at least the least that keeps it a function
// of x (chord² / 2Δx, both ends on the arc's half of the circle), up to three times that; none
// where the arc would leave the bar or come near the axis.
std::optional<double> ArcRadius(std::mt19937_64& random, OutlinePoint from, OutlinePoint to,
                                bool convex, double barRadius) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double dx = to.X - from.X;
    const double dy = 0.5 * (to.Diameter - from.Diameter);
    const double least = (dx * dx + dy * dy) / (2 * dx);
    // Hundredths up, so that the radius written is never below the least.
    const double radius = std::ceil(100 * least * (1 + 2 * unit(random)) + 0.5) / 100;
    try {
        const FinishedOutline bent(
            barRadius,
            {{from.X, from.Diameter, convex ? radius : -radius}, {to.X, to.Diameter, std::nullopt}},
            false);
        // A cove's bottom no nearer the axis than a tenth of the bar.
        for (const double bend : bent.Bends()) {
            if (bend >= from.X && bend <= to.X && bent.RadiusAt(bend) < 0.1 * barRadius) {
                return std::nullopt;
            }
        }
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return convex ? radius : -radius;
}

} // namespace

RandomOutline MakeRandomOutline(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    for (;;) {
        RandomOutline outline;
        const double barRadius = Hundredths(5 + 15 * unit(random));
        outline.BarDiameter = 2 * barRadius;
        const auto diameter = [&] {
            // One in six at the bar, the rest from 0.2 of it up.
            return random() % 6 == 0 ? outline.BarDiameter
                                     : Hundredths(outline.BarDiameter * (0.2 + 0.8 * unit(random)));
        };
        const int count = 2 + static_cast<int>(random() % 7);
        // One in six from a point on the axis, as a ball's pole.
        outline.Points.push_back({0, random() % 6 == 0 ? 0.0 : diameter(), std::nullopt});
        for (int i = 1; i < count; ++i) {
            const OutlinePoint& last = outline.Points.back();
            // One in eight a face: none straight after another, nor from the first point, nor to
            // the last (the end face or the bar's would stand against it: a fin or a slot of no
            // width).
            const bool face = i > 1 && i + 1 < count && random() % 8 == 0 &&
                              outline.Points[outline.Points.size() - 2].X != last.X;
            OutlinePoint next{face ? last.X : Hundredths(last.X + 1 + 14 * unit(random)),
                              diameter(), std::nullopt};
            if (next.Diameter == last.Diameter && face) {
                continue;
            }
            outline.Points.push_back(next);
        }
        for (std::size_t i = 0; i + 1 < outline.Points.size(); ++i) {
            OutlinePoint& from = outline.Points[i];
            const OutlinePoint& to = outline.Points[i + 1];
            const unsigned kind = random() % 3; // straight, convex, concave
            if (kind != 0 && to.X > from.X) {
                from.Radius = ArcRadius(random, from, to, kind == 1, barRadius);
            }
        }
        outline.PartOff = random() % 3 == 0;
        if (outline.Points.size() < 2) {
            continue;
        }
        try {
            outline.Work();
            return outline;
        } catch (const std::invalid_argument&) {
            // Drawn again: a chain that makes no outline.
        }
    }
}

} // namespace globturn::simulation
