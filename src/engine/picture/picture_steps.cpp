#include "picture_steps.h"

#include "picture_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace globturn {
namespace {

// Two degrees: a tool's corner is small beside the picture, and its arcs are drawn in chords of
// this turn at most (a step that turns less is one chord).
constexpr double CornerArcStep = std::numbers::pi / 90;

} // namespace

void AppendStaircase(std::vector<PicturePoint>& points, std::vector<OutlinePoint>& line,
                     const TurnedOutline& outline, const Contact& from, const Contact& to,
                     bool last) {
    line.clear();
    const std::size_t begin = points.size();
    // The picture shows the work above the axis: a part-off tool goes past it.
    const auto aboveAxis = [&] {
        for (std::size_t i = begin; i < points.size(); ++i) {
            points[i].Y = std::max(points[i].Y, 0.0);
        }
    };
    const double end = last ? std::max(to.X, outline.Reach()) : to.X;
    outline.AppendLine(line, from.X, end, CornerArcStep);
    // Of the points on a side at either contact, the one nearest the contact stands for it.
    const auto nearest = [&](std::size_t begin, const Contact& contact) {
        std::size_t found = line.size();
        for (std::size_t i = begin; i < line.size() && line[i].X <= contact.X; ++i) {
            if (line[i].X == contact.X &&
                (found == line.size() ||
                 std::fabs(line[i].Y - contact.R) < std::fabs(line[found].Y - contact.R))) {
                found = i;
            }
        }
        return found;
    };
    std::size_t first = nearest(0, from);
    if (first == line.size()) {
        first = 0;
    }
    std::size_t contact = nearest(first + 1, to);
    std::size_t after = contact + 1;
    if (contact == line.size()) {
        // The contact lies inside a piece: it goes between the points on either side of it.
        contact = first + 1;
        while (contact < line.size() && line[contact].X < to.X) {
            ++contact;
        }
        after = contact;
    }
    // A contact and the outline's point for it differ by the rounding of the tool's place; where
    // they differ by more (the pole, whose cut stands before the bar's end) both are drawn.
    const double near = 1e-9 * std::max({std::fabs(outline.BarRadius()), std::fabs(to.R),
                                         std::fabs(outline.Reach())});
    const auto same = [&](const OutlinePoint& p, const Contact& c) {
        return std::fabs(p.X - c.X) <= near && std::fabs(p.Y - c.R) <= near;
    };
    points.push_back({from.X, from.R});
    if (first < line.size() && !same(line[first], from)) {
        points.push_back({line[first].X, line[first].Y});
    }
    for (std::size_t i = first + 1; i < contact; ++i) {
        points.push_back({line[i].X, line[i].Y});
    }
    if (after > contact && !same(line[contact], to)) {
        points.push_back({line[contact].X, line[contact].Y});
    }
    points.push_back({to.X, to.R});
    if (!last) {
        aboveAxis();
        return;
    }
    for (std::size_t i = after; i < line.size(); ++i) {
        points.push_back({line[i].X, line[i].Y});
    }
    if (end > to.X && outline.BarRadius() > points.back().Y) {
        points.push_back({end, outline.BarRadius()});
    }
    aboveAxis();
}

std::uint32_t AppendLeftover(std::vector<PicturePoint>& points, std::vector<OutlinePoint>& line,
                             const TurnedOutline& outline, const Outline& finished, Contact a,
                             Contact b) {
    if (b.X < a.X) {
        std::swap(a, b);
    }
    // Kept from one step to the next: a table's steps are drawn thousands at a time.
    thread_local std::vector<PicturePoint> upper;
    thread_local std::vector<PicturePoint> floor;
    upper.clear();
    AppendStaircase(upper, line, outline, a, b, false);
    floor.assign(1, {a.X, a.R});
    AppendFinishedBetween(floor, finished, a.X, b.X);
    floor.push_back({b.X, b.R});
    // Where the work leaves the first contact and comes to the second is the contact itself, but
    // for the rounding of the contact: only a face standing there adds a point of its own.
    const double near = 1e-9 * std::max({1.0, std::fabs(a.R), std::fabs(b.R), std::fabs(b.X)});
    const auto apart = [&](const PicturePoint& p, const Contact& c) {
        return p.X != c.X || std::fabs(p.Y - c.R) > near;
    };
    if (floor.size() > 2 && !apart(floor[1], a)) {
        floor.erase(floor.begin() + 1);
    }
    if (floor.size() > 2 && !apart(floor[floor.size() - 2], b)) {
        floor.erase(floor.end() - 2);
    }
    // The contacts themselves begin and end the side the cuts left, whatever their rounding.
    const std::size_t first = points.size();
    AppendHigherOf(points, upper, floor);
    if (points.size() == first) {
        points.push_back({a.X, a.R});
    }
    points[first] = {a.X, a.R};
    if (points.size() - first < 2) {
        points.push_back({b.X, b.R});
    }
    points.back() = {b.X, b.R};
    const auto outer = static_cast<std::uint32_t>(points.size() - first);
    points.insert(points.end(), floor.rbegin(), floor.rend());
    return outer;
}

} // namespace globturn
