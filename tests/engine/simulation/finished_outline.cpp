/*
 * Models a turned part's outline as a chain of lines and arcs in the plane of x and radius, and
 * answers how high it stands, what lies nearest and how low a tool may go. The constructor checks
 * the points, appends the elements in order, then derives the bends and the stretches from them.
 * Arc length s, counted from the outline's start, ties it together: each element holds the s at
 * which it begins, so elements must be appended in sequence. The queries work from the finished
 * chain and change nothing.
 */
#include "finished_outline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace globturn::simulation {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double TwoPi = 2 * std::numbers::pi;
// How far past the last point the bar beyond is drawn: further than any tool reaches.
constexpr double BarBeyond = 1e4;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole word must be consumed, so "12x" is refused rather than read as 12. from_chars takes no
// account of the locale: the decimal mark is always a point.
double NumberOf(std::string_view word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || ptr != end) {
        throw std::invalid_argument("not a number: " + std::string(word));
    }
    return value;
}

// to_chars without a precision gives the shortest digits that read back as the same double, so a
// written outline loses nothing; 32 characters hold the longest such form.
std::string Written(double value) {
    char buffer[32];
    const auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? ptr : buffer);
}

// Where a rounded corner of radius rho about x = cx, rising to its end, first meets the element
// as it comes down over it: where the element less the corner's rise is greatest, if anywhere.
// The corner's rise is ρ − √(ρ² − (x − cx)²); the element's value plus √(ρ² − (x − cx)²) has one
// stationary point, found in closed form.
std::optional<double> CornerMeets(double slope, bool line, bool convex, Point centre, double radius,
                                  double cx, double rho) {
    // Stationary where the slope equals (x − cx)/√(ρ² − (x − cx)²). With slope 0.75 and rho 1 that
    // is 0.75/1.25, or 0.6 past cx, where the corner's own slope is 0.6/0.8 = 0.75.
    if (line) {
        return cx + slope * rho / std::sqrt(1 + slope * slope);
    }
    // Two circles touching from outside: x divides the way between the centres in proportion to
    // the radii. Centre 0 with radius 3 and a corner at 2 with rho 1 give (0 + 6)/4 = 1.5, half a
    // radius from either centre.
    if (convex) {
        return (rho * centre.X + radius * cx) / (radius + rho);
    }
    // With equal radii the divisor vanishes: the difference only rises, only falls or is constant,
    // so its greatest lies at an end of the part, which HighestUnder tries anyway.
    if (std::fabs(rho - radius) < 1e-12 * std::max(1.0, radius)) {
        return std::nullopt;
    }
    return (rho * centre.X - radius * cx) / (rho - radius);
}

} // namespace

// Empty parts between semicolons are passed over, so a trailing semicolon does no harm: "0 20; 5
// 20 3;" gives two points, the second with radius 3. Empty text gives no points, which the
// constructor then refuses.
std::vector<OutlinePoint> ReadOutlineText(std::string_view text) {
    std::vector<OutlinePoint> points;
    while (!text.empty()) {
        const std::size_t semicolon = text.find(';');
        const std::string_view part = Trimmed(text.substr(0, semicolon));
        text =
            semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
        if (part.empty()) {
            continue;
        }
        std::vector<double> numbers;
        std::size_t at = 0;
        while (at < part.size()) {
            while (at < part.size() && (part[at] == ' ' || part[at] == '\t')) {
                ++at;
            }
            const std::size_t start = at;
            while (at < part.size() && part[at] != ' ' && part[at] != '\t') {
                ++at;
            }
            if (at > start) {
                numbers.push_back(NumberOf(part.substr(start, at - start)));
            }
        }
        if (numbers.size() != 2 && numbers.size() != 3) {
            throw std::invalid_argument("a point is X D or X D R: " + std::string(part));
        }
        OutlinePoint point{numbers[0], numbers[1], std::nullopt};
        if (numbers.size() == 3) {
            // The radius belongs to the arc that leaves this point for the next; its sign tells
            // convex (positive) from concave.
            point.Radius = numbers[2];
        }
        points.push_back(point);
    }
    return points;
}

// The inverse of ReadOutlineText: the numbers come back exactly, and a point without a radius is
// written with two of them.
std::string OutlineText(const std::vector<OutlinePoint>& points) {
    std::string text;
    for (const OutlinePoint& point : points) {
        if (!text.empty()) {
            text += "; ";
        }
        text += Written(point.X) + " " + Written(point.Diameter);
        if (point.Radius) {
            text += " " + Written(*point.Radius);
        }
    }
    return text;
}

// For example, "0 20; 10 30" in a bar of radius 20, not parted off, becomes an end face from the
// axis up to 10, a slope from 10 to 15, a face from 15 up to 20, and the bar beyond. Points carry
// diameters while everything built here is in radii, hence the halving.
FinishedOutline::FinishedOutline(double barRadius, const std::vector<OutlinePoint>& points,
                                 bool partedOff)
    : barRadius_(barRadius), partedOff_(partedOff) {
    if (points.empty()) {
        throw std::invalid_argument("an outline has at least one point");
    }
    const double slack = 1e-9 * std::max(1.0, barRadius);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const OutlinePoint& point = points[i];
        if (point.Diameter < 0 || 0.5 * point.Diameter > barRadius + slack) {
            throw std::invalid_argument("point " + std::to_string(i) + " lies outside the bar");
        }
        // Equal x is allowed and makes a face; only a step backwards would stop the outline being
        // a function of x.
        if (i > 0 && point.X < points[i - 1].X) {
            throw std::invalid_argument("point " + std::to_string(i) + " stands before the last");
        }
    }
    start_ = points.front().X;
    end_ = points.back().X;
    const Point first{start_, 0.5 * points.front().Diameter};
    if (first.Y > 0) {
        AddLine({start_, 0}, first); // the end face
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point from{points[i].X, 0.5 * points[i].Diameter};
        const Point to{points[i + 1].X, 0.5 * points[i + 1].Diameter};
        // Two equal points would give an element of no length, and AddArc divides by the chord.
        if (from.X == to.X && from.Y == to.Y) {
            throw std::invalid_argument("points " + std::to_string(i) + " and " +
                                        std::to_string(i + 1) + " are one");
        }
        if (points[i].Radius) {
            if (from.X == to.X || *points[i].Radius == 0) {
                throw std::invalid_argument("the arc from point " + std::to_string(i) +
                                            " is no function of x");
            }
            AddArc(from, to, *points[i].Radius);
        } else {
            AddLine(from, to);
        }
    }
    const Point last{end_, 0.5 * points.back().Diameter};
    // The outline is closed at its far end: down to the axis when the part is cut off, otherwise
    // up to the bar's surface and along it, so that a tool past the last point still meets
    // material.
    if (partedOff_) {
        if (last.Y > 0) {
            AddLine(last, {end_, 0});
        }
    } else {
        if (last.Y < barRadius_) {
            AddLine(last, {end_, barRadius_});
        }
        AddLine({end_, barRadius_}, {end_ + BarBeyond, barRadius_});
    }
    // The bends are the places in x where the outline changes piece or an arc turns from rising to
    // falling or back. Faces repeat an x, so the list is sorted before unique, which removes
    // neighbours only.
    for (const Element& e : elements_) {
        bends_.push_back(e.From.X);
        if (e.Kind == Shape::Arc && e.Centre.X > e.From.X && e.Centre.X < e.To.X) {
            bends_.push_back(e.Centre.X);
        }
    }
    bends_.push_back(end_);
    std::sort(bends_.begin(), bends_.end());
    bends_.erase(std::unique(bends_.begin(), bends_.end()), bends_.end());
    // Comes after the last element: the stretches are measured with At and Length, which read the
    // whole chain.
    MakeStretches();
}

// Starts where the element before it ends in arc length, the first at 0. A vertical line is
// allowed here, and ValueAt treats it apart.
void FinishedOutline::AddLine(Point from, Point to) {
    Element e;
    e.Kind = Shape::Line;
    e.From = from;
    e.To = to;
    e.S0 = elements_.empty() ? 0 : elements_.back().S0 + elements_.back().Length;
    e.Length = std::hypot(to.X - from.X, to.Y - from.Y);
    elements_.push_back(e);
}

// From (0, 10) to (8, 10) with radius 5, half the chord is 4 and the centre lies 3 from it: at (4,
// 7) with the top at 12 when convex, at (4, 13) with the bottom at 8 for radius −5. It needs
// from.X < to.X, which the constructor's checks ensure.
void FinishedOutline::AddArc(Point from, Point to, double radius) {
    Element e;
    e.Kind = Shape::Arc;
    e.From = from;
    e.To = to;
    e.Convex = radius > 0;
    e.Radius = std::fabs(radius);
    const double chord = std::hypot(to.X - from.X, to.Y - from.Y);
    const double half = 0.5 * chord;
    // The tolerance admits a half circle whose radius rounds to a shade under half its chord; the
    // clamp under the root below then puts the centre on the chord.
    if (e.Radius < half * (1 - 1e-12)) {
        throw std::invalid_argument("an arc's radius is shorter than half its chord");
    }
    // The shorter arc: its centre on the far side of the chord from the arc.
    const double offset = std::sqrt(std::max(e.Radius * e.Radius - half * half, 0.0));
    const Point along{(to.X - from.X) / chord, (to.Y - from.Y) / chord};
    const Point up{-along.Y, along.X}; // along.X > 0: the normal away from the axis
    const Point middle{0.5 * (from.X + to.X), 0.5 * (from.Y + to.Y)};
    const double side = e.Convex ? -offset : offset;
    e.Centre = {middle.X + side * up.X, middle.Y + side * up.Y};
    // A function of x: both ends on the arc's half of the circle.
    const double slack = 1e-9 * std::max(1.0, e.Radius);
    if (e.Convex ? (from.Y < e.Centre.Y - slack || to.Y < e.Centre.Y - slack)
                 : (from.Y > e.Centre.Y + slack || to.Y > e.Centre.Y + slack)) {
        throw std::invalid_argument("an arc turns back on itself (an undercut)");
    }
    // With the centre between the ends, the top or bottom lies within the arc and passes beyond
    // both end points, whose own heights the constructor has checked. Otherwise the ends are the
    // extremes.
    if (e.Centre.X > from.X && e.Centre.X < to.X) {
        if (e.Convex && e.Centre.Y + e.Radius > barRadius_ + slack) {
            throw std::invalid_argument("a convex arc rises above the bar");
        }
        if (!e.Convex && e.Centre.Y - e.Radius < -slack) {
            throw std::invalid_argument("a concave arc dips below the axis");
        }
    }
    e.StartAngle = std::atan2(from.Y - e.Centre.Y, from.X - e.Centre.X);
    double sweep = std::atan2(to.Y - e.Centre.Y, to.X - e.Centre.X) - e.StartAngle;
    // Going forward in x, a convex arc turns clockwise and a concave one anticlockwise, but atan2
    // jumps at ±π. A concave quarter from π to −π/2 gives −3π/2, and one full turn added makes it
    // the true π/2.
    if (e.Convex) {
        while (sweep > 0) {
            sweep -= TwoPi;
        }
    } else {
        while (sweep < 0) {
            sweep += TwoPi;
        }
    }
    e.Sweep = sweep;
    e.S0 = elements_.empty() ? 0 : elements_.back().S0 + elements_.back().Length;
    e.Length = e.Radius * std::fabs(sweep);
    elements_.push_back(e);
}

// Unless the part is parted off, this includes the long line of bar beyond the last point.
double FinishedOutline::Length() const {
    return elements_.empty() ? 0 : elements_.back().S0 + elements_.back().Length;
}

// A vertical line has no single value at its x, and the division below would be by zero, so its
// upper end stands for it. On an arc the clamp guards against an x that rounding puts just outside
// the circle.
double FinishedOutline::ValueAt(const Element& e, double x) {
    if (e.Kind == Shape::Line) {
        if (e.Vertical()) {
            return std::max(e.From.Y, e.To.Y);
        }
        const double t = (x - e.From.X) / (e.To.X - e.From.X);
        return e.From.Y + t * (e.To.Y - e.From.Y);
    }
    const double dx = x - e.Centre.X;
    const double rise = std::sqrt(std::max(e.Radius * e.Radius - dx * dx, 0.0));
    return e.Convex ? e.Centre.Y + rise : e.Centre.Y - rise;
}

// Where elements share an x the highest counts, so a face stands at its full height. In a bar of
// radius 20 whose last point has radius 15, the value at that point's x is 20 if the bar goes on.
double FinishedOutline::RadiusAt(double x) const {
    if (x < start_) {
        return 0;
    }
    if (x > end_) {
        return partedOff_ ? 0 : barRadius_;
    }
    double radius = 0;
    for (const Element& e : elements_) {
        const double lo = std::min(e.From.X, e.To.X);
        const double hi = std::max(e.From.X, e.To.X);
        if (x >= lo && x <= hi) {
            radius = std::max(radius, ValueAt(e, x));
        }
    }
    return radius;
}

FinishedOutline::Foot FinishedOutline::NearestOn(const Element& e, Point p) {
    if (e.Kind == Shape::Line) {
        const double dx = e.To.X - e.From.X;
        const double dy = e.To.Y - e.From.Y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? ((p.X - e.From.X) * dx + (p.Y - e.From.Y) * dy) / length2 : 0;
        // A foot of the perpendicular beyond either end is drawn back to that end.
        t = std::clamp(t, 0.0, 1.0);
        const Point at{e.From.X + t * dx, e.From.Y + t * dy};
        return {std::hypot(p.X - at.X, p.Y - at.Y), at, e.S0 + t * e.Length};
    }
    const double vx = p.X - e.Centre.X;
    const double vy = p.Y - e.Centre.Y;
    const double reach = std::hypot(vx, vy);
    // At the centre itself there is no direction to follow, and every place on the arc is one
    // radius away, so the ends below give the right distance.
    if (reach > 0) {
        // How far round from the arc's start, in its own direction.
        double turned = std::fmod(std::atan2(vy, vx) - e.StartAngle, TwoPi);
        // The turn is given the sweep's sign so that t is the fraction of the arc passed. For a
        // sweep of −106° from 143°, a point at 90° has turned −53° and t is 0.5. A point just
        // short of the start wraps to a t above 1 and falls to the end test.
        if (e.Sweep < 0 && turned > 0) {
            turned -= TwoPi;
        }
        if (e.Sweep > 0 && turned < 0) {
            turned += TwoPi;
        }
        const double t = turned / e.Sweep;
        if (t >= 0 && t <= 1) {
            const Point at{e.Centre.X + e.Radius * vx / reach, e.Centre.Y + e.Radius * vy / reach};
            return {std::fabs(reach - e.Radius), at, e.S0 + t * e.Length};
        }
    }
    // Outside the arc's fan the nearest place is one of its ends.
    const double toFrom = std::hypot(p.X - e.From.X, p.Y - e.From.Y);
    const double toTo = std::hypot(p.X - e.To.X, p.Y - e.To.Y);
    if (toFrom <= toTo) {
        return {toFrom, e.From, e.S0};
    }
    return {toTo, e.To, e.S0 + e.Length};
}

// Arc length grows evenly along lines and with the angle on arcs, so a single fraction serves
// both. An s outside the element is held to its ends.
Point FinishedOutline::AtOn(const Element& e, double s) {
    const double t = e.Length > 0 ? std::clamp((s - e.S0) / e.Length, 0.0, 1.0) : 0;
    if (e.Kind == Shape::Line) {
        return {e.From.X + t * (e.To.X - e.From.X), e.From.Y + t * (e.To.Y - e.From.Y)};
    }
    const double angle = e.StartAngle + t * e.Sweep;
    return {e.Centre.X + e.Radius * std::cos(angle), e.Centre.Y + e.Radius * std::sin(angle)};
}

// At a joint the earlier element answers, with the same point the next begins at. An s past the
// end gives the last point, and one below 0 the first.
Point FinishedOutline::At(double s) const {
    for (const Element& e : elements_) {
        if (s <= e.S0 + e.Length) {
            return AtOn(e, s);
        }
    }
    return elements_.empty() ? Point{} : elements_.back().To;
}

bool FinishedOutline::Inside(Point p) const {
    if (p.X < start_ || (partedOff_ && p.X > end_)) {
        return false;
    }
    // Strictly below: a point at the outline's own height does not count as inside.
    return p.Y < RadiusAt(p.X);
}

OutlineFoot FinishedOutline::Nearest(Point p, Nearer tie) const {
    // The distance is the least; of the places as near as that but for rounding, the tie's.
    double least = Infinity;
    for (const Element& e : elements_) {
        least = std::min(least, NearestOn(e, p).Distance);
    }
    const double same = 1e-9 * std::max(1.0, barRadius_);
    std::optional<Foot> chosen;
    for (const Element& e : elements_) {
        const Foot foot = NearestOn(e, p);
        // The least must be known before this second pass, or a place kept early as a tie might
        // prove farther than a later one. Beside a square shoulder, a point equally far from the
        // face and the level gets the one with the smaller or larger s, as the caller asked.
        if (foot.Distance > least + same) {
            continue;
        }
        if (!chosen || (tie == Nearer::Later ? foot.S > chosen->S : foot.S < chosen->S)) {
            chosen = foot;
        }
    }
    // A single point on the axis, parted off, yields no elements, so there is nothing to be near.
    if (!chosen) {
        return {Infinity, p, 0};
    }
    // The sign tells the side, negative inside the work. The least distance is returned rather
    // than the chosen foot's, so it does not depend on the tie.
    return {Inside(p) ? -least : least, chosen->At, chosen->S};
}

// Follows the outline with the highest radius reached so far: what rises above it, or runs level
// at it, is Facing, and what falls or climbs below it is Valley. Radii 10 along 10, down to 6
// along 10, then a face up to 15 give Facing for s 0 to 20, Valley to 38, where the face passes 10
// again, and Facing from there.
void FinishedOutline::MakeStretches() {
    // Pieces along which the outline only rises or only falls: an arc parted at its top or bottom.
    struct Piece {
        double From, To;
    };
    std::vector<Piece> pieces;
    for (const Element& e : elements_) {
        double parting = -1;
        if (e.Kind == Shape::Arc && e.Centre.X > e.From.X && e.Centre.X < e.To.X) {
            const double extreme = e.Convex ? e.Centre.Y + e.Radius : e.Centre.Y - e.Radius;
            // The nearest foot of the arc's own top or bottom is that point itself, which turns it
            // into an arc length.
            parting = NearestOn(e, {e.Centre.X, extreme}).S;
        }
        // An arc without an extreme inside keeps −1 and stays whole. The strict bounds also keep
        // out an extreme that falls on an end, which would leave an empty piece.
        if (parting > e.S0 && parting < e.S0 + e.Length) {
            pieces.push_back({e.S0, parting});
            pieces.push_back({parting, e.S0 + e.Length});
        } else if (e.Length > 0) {
            pieces.push_back({e.S0, e.S0 + e.Length});
        }
    }
    const double same = 1e-9 * std::max(1.0, barRadius_);
    double highest = elements_.empty() ? 0 : elements_.front().From.Y;
    const auto add = [this](StretchKind kind, double from, double to) {
        // Pieces arrive in order and without gaps, so one of the same kind simply extends the last
        // stretch, and neighbouring stretches always differ in kind.
        if (!stretches_.empty() && stretches_.back().Kind == kind) {
            stretches_.back().To = to;
        } else {
            stretches_.push_back({kind, from, to, {}, {}, false});
        }
    };
    for (const Piece& piece : pieces) {
        const double y0 = At(piece.From).Y;
        const double y1 = At(piece.To).Y;
        if (y1 > y0 + same) {
            if (y0 >= highest - same) {
                add(StretchKind::Facing, piece.From, piece.To);
            } else if (y1 <= highest + same) {
                add(StretchKind::Valley, piece.From, piece.To);
            } else {
                // Rises out of a valley: the stretch above the highest so far is faced.
                double lo = piece.From;
                double hi = piece.To;
                // Halving works because the piece only rises. hi stays on the side at or above the
                // highest, and the loop stops at 200 halvings if lo and hi have not met by then.
                for (int i = 0; i < 200 && hi - lo > 0; ++i) {
                    const double mid = 0.5 * (lo + hi);
                    (At(mid).Y < highest ? lo : hi) = mid;
                }
                add(StretchKind::Valley, piece.From, hi);
                add(StretchKind::Facing, hi, piece.To);
            }
            highest = std::max(highest, y1);
        } else if (y1 >= y0 - same && y0 >= highest - same) {
            add(StretchKind::Facing, piece.From, piece.To); // a level at the highest so far
        } else {
            add(StretchKind::Valley, piece.From, piece.To);
        }
    }
    const double length = Length();
    // The ends are looked up only now, since merging may have moved a stretch's To until the last
    // piece was added.
    for (OutlineStretch& stretch : stretches_) {
        stretch.Start = At(stretch.From);
        stretch.End = At(stretch.To);
        stretch.ToFarEnd =
            partedOff_ && stretch.Kind == StretchKind::Valley && stretch.To >= length - same;
    }
}

// An s at the border of two stretches belongs to the earlier one, and an s past the end to the
// last.
const OutlineStretch& FinishedOutline::StretchAt(double s) const {
    for (const OutlineStretch& stretch : stretches_) {
        if (s <= stretch.To) {
            return stretch;
        }
    }
    return stretches_.back();
}

// The height at which the tool's flat just touches the work between from and to, its corners
// reaching higher than the flat. A face topping out at 10, standing 0.2 inside a corner of radius
// 1, meets the edge 1 − √(1 − 0.64) = 0.4 above the flat, so it counts as 9.6. With nothing under
// the tool the result is −Infinity.
double FinishedOutline::HighestUnder(double from, double to, double leftCorner,
                                     double rightCorner) const {
    const double leftCentre = from + leftCorner;
    const double rightCentre = to - rightCorner;
    const auto rise = [&](double x) {
        if (leftCorner > 0 && x < leftCentre) {
            const double dx = leftCentre - x;
            return leftCorner - std::sqrt(std::max(leftCorner * leftCorner - dx * dx, 0.0));
        }
        if (rightCorner > 0 && x > rightCentre) {
            const double dx = x - rightCentre;
            return rightCorner - std::sqrt(std::max(rightCorner * rightCorner - dx * dx, 0.0));
        }
        return 0.0;
    };
    // The tool's sides may stand against the work without cutting it: a face at either end, or
    // a span that only begins where the tool ends, touches its side.
    double highest = -Infinity;
    for (const Element& e : elements_) {
        // A face lies under the tool at one x only, so its top there is all there is to weigh.
        if (e.Vertical()) {
            if (e.From.X > from && e.From.X < to) {
                highest = std::max(highest, ValueAt(e, e.From.X) - rise(e.From.X));
            }
            continue;
        }
        if (e.From.X >= to || e.To.X <= from) {
            continue;
        }
        const double lo = std::max(from, e.From.X);
        const double hi = std::min(to, e.To.X);
        const auto consider = [&](double x) {
            if (x >= lo && x <= hi) {
                highest = std::max(highest, ValueAt(e, x) - rise(x));
            }
        };
        // Within each part (a corner, the flat between) the greatest lies at the part's ends or
        // where the value is stationary: the top of a convex arc under the flat, and where a
        // corner meets the element.
        consider(lo);
        consider(hi);
        consider(leftCentre);
        consider(rightCentre);
        if (e.Kind == Shape::Arc && e.Convex) {
            consider(e.Centre.X);
        }
        const bool line = e.Kind == Shape::Line;
        // Vertical lines have been passed over above, so the run in x is never zero.
        const double slope = line ? (e.To.Y - e.From.Y) / (e.To.X - e.From.X) : 0;
        for (const auto& [cx, rho] :
             {std::pair{leftCentre, leftCorner}, std::pair{rightCentre, rightCorner}}) {
            // A span without a bound on one side has an infinite corner centre, and no corner
            // there to meet the work.
            if (rho > 0 && std::isfinite(cx)) {
                if (const std::optional<double> x =
                        CornerMeets(slope, line, e.Convex, e.Centre, e.Radius, cx, rho)) {
                    // CornerMeets solves for the circle's x without regard to the span, so the
                    // place must lie within the corner's reach. One that turns out not to be the
                    // greatest does no harm, as only the maximum is kept.
                    if (std::fabs(*x - cx) <= rho) {
                        consider(*x);
                    }
                }
            }
        }
    }
    return highest;
}

} // namespace globturn::simulation
