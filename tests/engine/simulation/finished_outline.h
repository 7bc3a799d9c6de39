// The finished work of any outline, worked out from its points alone: a chain from the end of the
// bar towards the chuck of straight spans (cylinders, tapers, faces) and arcs (convex, or concave
// coves), the end face before the first point and, past the last, the bar at its full radius or
// the end face where the work is parted off. The simulation of the cuts measures what they leave
// against it: distances from it (normal to it), places along it, the stretches the tables cut
// (facing flanks and valleys) and how deep a tool can stand over it without cutting into it.
//
// Lengths are along the bed from the end of the bar (x) and from the axis (y); a place along the
// outline is its arc length from where the chain leaves the axis at the first point.
#pragma once

#include "plane.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace globturn::simulation {

// One point as typed: along the bed, the diameter there and, where the span to the next point is
// an arc, its radius: positive bulging outwards, negative a cove; the shorter arc.
struct OutlinePoint {
    double X = 0;
    double Diameter = 0;
    std::optional<double> Radius;
};

// "0 10; 20 20": points separated by ';', each "X D" or "X D R". Throws std::invalid_argument for
// text that is not of that form.
std::vector<OutlinePoint> ReadOutlineText(std::string_view text);
// The points in that form, each number written so that it reads back exactly.
std::string OutlineText(const std::vector<OutlinePoint>& points);

enum class StretchKind {
    Facing, // at the highest the outline has stood so far: the facing tool's, stepped from the end
    Valley, // below it: the valley tool's, in layers from the top down
};

// A run of the outline of one kind, as places along it.
struct OutlineStretch {
    StretchKind Kind = StretchKind::Facing;
    double From = 0;
    double To = 0;
    Point Start;
    Point End;
    // A valley that runs to the far end of work parted off: it has no chuck-side flank.
    bool ToFarEnd = false;
};

// Which of two places equally near to take.
enum class Nearer { Earlier, Later };

// The outline's place nearest a point, and the point's distance from the finished work there:
// negative for a point inside the work.
struct OutlineFoot {
    double Distance = 0;
    Point At;
    double S = 0;
};

class FinishedOutline {
public:
    // Throws std::invalid_argument for points that make no outline: an arc shorter than its
    // chord, an undercut (an arc that is no function of x), points out of order or outside the
    // bar.
    FinishedOutline(double barRadius, const std::vector<OutlinePoint>& points, bool partedOff);

    double BarRadius() const { return barRadius_; }
    bool PartedOff() const { return partedOff_; }
    double Start() const { return start_; } // x of the first point
    double End() const { return end_; }     // x of the last
    double Length() const;                  // along the whole chain

    // The work's radius at x: at a face the greater side; 0 before the first point and past the
    // last where the work is parted off; the bar's radius past it otherwise.
    double RadiusAt(double x) const;
    OutlineFoot Nearest(Point p, Nearer tie = Nearer::Earlier) const;
    Point At(double s) const;

    const std::vector<OutlineStretch>& Stretches() const { return stretches_; }
    const OutlineStretch& StretchAt(double s) const;

    // Where the outline bends: every joint of two spans, the top of a convex arc and the bottom
    // of a concave one.
    const std::vector<double>& Bends() const { return bends_; }

    // The highest the work stands under the underside of a tool over [from, to] (from may be
    // −∞) whose ends are rounded with these radii (0 sharp): the greatest of the work's radius
    // less how far the underside rises there above its flat. A tool whose flat stands at least
    // that high cuts nothing of the work (its sides may stand against it); −∞ where the work has
    // nothing under it.
    double HighestUnder(double from, double to, double leftCorner, double rightCorner) const;

private:
    enum class Shape { Line, Arc };
    struct Element {
        Shape Kind = Shape::Line;
        Point From;
        Point To;
        Point Centre; // an arc's
        double Radius = 0;
        bool Convex = false;
        double StartAngle = 0;
        double Sweep = 0; // clockwise (negative) for a convex arc
        double S0 = 0;
        double Length = 0;
        bool Vertical() const { return Kind == Shape::Line && From.X == To.X; }
    };
    struct Foot {
        double Distance; // unsigned
        Point At;
        double S;
    };

    void AddLine(Point from, Point to);
    void AddArc(Point from, Point to, double radius);
    static double ValueAt(const Element& e, double x);
    static Foot NearestOn(const Element& e, Point p);
    static Point AtOn(const Element& e, double s);
    void MakeStretches();
    bool Inside(Point p) const;

    double barRadius_ = 0;
    bool partedOff_ = false;
    double start_ = 0;
    double end_ = 0;
    std::vector<Element> elements_;
    std::vector<OutlineStretch> stretches_;
    std::vector<double> bends_;
};

} // namespace globturn::simulation
