// What a table's cuts leave on the bar, worked out from the printed positions alone: every cut's
// tool is stood where its row puts it, and the outline they leave is the lower envelope of the
// tools' undersides and the bar. The checks of the tables measure the outline against the
// finished work: the circle the cuts shape, and the stretches turned to a plain radius.
//
// Lengths are along the bed from the end of the bar (x) and from the axis (y). A row gives the
// tool's position XF and the depth YF: the tool's flat stands at b = Rb − YF.
// - First half: a facing tool fed from the end of the bar to XF. It removes everything at x ≤ XF
//   above its underside: the flat at b up to XF − ρ, then its chuck-side corner, a quarter circle
//   of radius ρ about (XF − ρ, b + ρ), up to its side at XF.
// - Second half: a parting tool of width W, XF its chuck-side face and XF − W its tailstock-side
//   face, whose tailstock-side corner is a quarter circle about (XF − W + ρ, b + ρ). It removes
//   what lies above its underside between its faces, and, where the cuts are fed along towards
//   the chuck at depth, everything beyond as well.
//
// The forms of work, each a circle of radius r about (cx, cy):
// - a ball of radius R at the end of the bar: the circle about (R, 0);
// - a ball on a shaft: the circle about (A, 0), and the shaft of radius rs from the end of the bar
//   to where it meets the ball, A − √(R² − rs²);
// - a radius on the edge of the bar's end: the circle of radius re about (re, Rb − re), from the
//   end face up to the bar's surface at x = re, and the bar's surface beyond.
#pragma once

#include "plane.h"

#include <cstddef>
#include <vector>

namespace globturn::simulation {

enum class Half { First, Second };

// How a second-half cut reaches towards the chuck.
enum class SecondHalfFeed {
    Along,  // fed along at depth from the cut before: beyond its chuck-side face as at its bottom
    Plunge, // plunged straight in: only between its faces
};

struct Tool {
    double BarRadius = 0;
    double CornerRadius = 0;
    double Width = 0; // of the parting tool
    SecondHalfFeed Feed = SecondHalfFeed::Along;
    // A parting tool narrower than its corner's radius: true, it ends within the corner, whose
    // lowest point it never reaches; false, the corner is taken whole, as the tables take it.
    bool WidthCutsCorner = false;
};

// The circle the cuts shape: every cut's corner stands on it.
struct Circle {
    double Cx = 0;
    double Cy = 0;
    double Radius = 0;
};

// A stretch of the work turned to a plain radius, over [From, To] (either may be infinite).
struct Cylinder {
    double From = 0;
    double To = 0;
    double Radius = 0;
};

// The finished work's outline: the shaping circle, and the cylinders beside it. Where a cylinder
// stands the work is that cylinder; elsewhere it is the circle.
struct FinishedWork {
    Circle Shape;
    std::vector<Cylinder> Cylinders;
};

// A ball of the radius at the end of the bar: the circle about (R, 0), its pole on the end face.
FinishedWork BallWork(double radius);
// A ball of the radius about (centre, 0), on a shaft of shaftRadius from the end of the bar to
// where the shaft meets the ball.
FinishedWork BallOnShaftWork(double radius, double centre, double shaftRadius);
// A radius on the corner of the bar's end: the quarter circle about (re, Rb − re) from the end
// face to the bar's surface, and the bar's surface beyond.
FinishedWork EdgeWork(double barRadius, double edgeRadius);
// Where the first half ends: the circle's top, or where the circle leaves a thinner bar.
double FirstHalfEnd(const Circle& shape, double barRadius);

// A row as printed.
struct Cut {
    double XF = 0;
    double YF = 0;
    Half Side = Half::First;
};

class CutSimulation {
public:
    CutSimulation(const Tool& tool, FinishedWork work, std::vector<Cut> cuts);

    // The radius of the work at x after every cut: the lowest of the tools' undersides there, and
    // the bar where no tool reaches. A tool's faces belong to what it removes.
    double Outline(double x) const;

    // The centre of the cut's shaping corner (for a sharp corner, the corner itself).
    Point CornerCentre(std::size_t cut) const;
    // Where the cut touches the shaping circle: the circle's point on the line from its centre
    // through the corner's centre; a sharp corner touches with the corner itself.
    Point Contact(std::size_t cut) const;
    // How far the shaping corner stands off the circle: the centre's distance from the circle's
    // centre less r + ρ. Negative: it cuts into the circle.
    double ContactGap(std::size_t cut) const;

    // The outline's height above the shaping circle, measured from its centre:
    // √((x − cx)² + (y − cy)²) − r, what a leftover is measured in. Below the centre's height
    // (on the edge's end face) a point within the circle's reach is inside the work:
    // |x − cx| − r − (cy − y).
    double HeightAboveCircle(double x) const;
    // The outline's height above the finished work: y − radius over a cylinder, the height above
    // the circle elsewhere.
    double HeightAboveWork(double x) const;
    // The greatest height above the circle over [from, to] (in either order), and the least
    // height above the work over the stretch where the outline lies below the bar (what the cuts
    // reached).
    Extreme Highest(double from, double to) const;
    Extreme LowestCut(double from, double to) const;
    // The outline's least and greatest radius over [from, to].
    Extreme LowestRadius(double from, double to) const;
    Extreme HighestRadius(double from, double to) const;

    // The material left between two cuts: the outline's greatest height above the circle between
    // their contacts, 0 when it lies nowhere above it.
    double LeftoverBetween(std::size_t previous, std::size_t current) const;

    const std::vector<Cut>& Cuts() const { return cuts_; }
    const Tool& ToolUsed() const { return tool_; }
    const FinishedWork& Work() const { return work_; }

private:
    // One cut's underside: a corner arc over [ArcFrom, ArcTo] about (Cx, Cy), and a flat at Level
    // over [FlatFrom, FlatTo] (the bounds may be infinite).
    struct Underside {
        double Cx, Cy;
        double ArcFrom, ArcTo;
        double FlatFrom, FlatTo;
        double Level;
    };
    double ArcHeight(const Underside& tool, double x) const;
    double UndersideAt(const Underside& tool, double x) const;
    double EnvelopeAt(double x) const;
    // Candidate places over [from, to]: the ends, every face, corner end and cylinder end between
    // them (either side of it), and evenly spread samples.
    std::vector<double> Samples(double from, double to) const;
    template <typename Value> Extreme Search(double from, double to, Value value, bool most) const;

    double CircleHeight(double x, double y) const;

    Tool tool_;
    FinishedWork work_;
    std::vector<Cut> cuts_;
    std::vector<Underside> undersides_;
    std::vector<double> breaks_; // sorted
    // Indexes, for an outline in time proportional to the cuts near x rather than all of them.
    std::vector<std::size_t> byArcFrom_; // cuts sorted by ArcFrom
    std::vector<double> arcFrom_;        // their ArcFrom, sorted
    double longestArc_ = 0;
    std::vector<double> firstFlatTo_;      // first-half flats' ends, sorted
    std::vector<double> firstFlatSuffix_;  // least level of the flats from that one on
    std::vector<double> secondFlatFrom_;   // second-half flats' starts, sorted (fed along)
    std::vector<double> secondFlatPrefix_; // least level of the flats up to that one
    std::vector<std::size_t> plunged_;     // second-half cuts plunged straight in
};

} // namespace globturn::simulation
