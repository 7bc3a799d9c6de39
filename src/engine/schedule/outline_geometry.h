// The finished outline as the tools meet it: its height along the bed, the highest point over a
// stretch, how far a point stands from the finished work, and how low a tool's flat may stand at a
// place without cutting into the work. Every form and every kind of span is met the same way.
#pragma once

#include "outline.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace globturn {

struct Point {
    double X = 0;
    double Y = 0;
};

// The lowest a tool's flat may stand, and where the tool then touches the outline.
struct Clearance {
    double B = 0;
    Point Touches;
};

// A valley tool's: where its end-side corner and its chuck-side corner come nearest the outline.
struct ValleyClearance {
    double B = 0;
    Point EndSide;
    Point ChuckSide;
};

class OutlineGeometry {
public:
    // `kerf`: how wide the cut that parts the work off is, where it is parted off: the tools may
    // reach into it, as it goes anyway.
    explicit OutlineGeometry(const Outline& outline, double kerf = 0);

    double BarRadius() const { return barRadius_; }
    // Where the work the table turns ends along the bed: the end of its last turned span.
    double WorkEnd() const { return workEnd_; }
    bool PartedOff() const { return partedOff_; }
    // How far along the bed a tool may reach: the work's end, or past it across the parting cut.
    double ReachEnd() const { return workEnd_ + kerf_; }

    // The spans the tools meet, split where an arc turns (its top or bottom), from the end of the
    // bar to the work's end, then the bar's face and surface beyond it.
    const std::vector<OutlineSpan>& Spans() const { return spans_; }
    // How many of them are the work's own, before the bar beyond.
    std::size_t WorkSpanCount() const { return workSpans_; }

    // The outline's height at x: nothing (below the axis) before the end face, the bar beyond the
    // work's end, a face's top where one stands.
    double HeightAt(double x) const;
    // The highest the outline stands over [from, to], and where; a face standing at `skipFaceAt`
    // (a tool's side) does not count.
    Point HighestOver(double from, double to,
                      double skipFaceAt = std::numeric_limits<double>::quiet_NaN()) const;

    // How far a point at or above the outline stands from the finished work (measured to the
    // nearest point of its surface, the spans the table does not turn included).
    double DistanceToWork(const Point& point) const;

    // The facing tool: its flat runs from its chuck-side corner at `xf` towards the end of the
    // bar, that corner rounded to `rho` (0: sharp).
    Clearance Facing(double xf, double rho) const;

    // The valley tool, its chuck-side face at `p` and its end-side face `width` before it, both
    // bottom corners rounded to `rho`.
    ValleyClearance Valley(double p, double width, double rho) const;

private:
    std::size_t SpanAt(double x) const; // the first span that reaches x
    void CornerClearance(double cx, double rho, int side, double& b, Point& touches) const;

    std::vector<OutlineSpan> spans_;
    std::vector<OutlineSpan> surface_; // the finished work's whole surface, for distances
    std::vector<double> spanStart_;    // each span's X0
    std::vector<Point> highestBefore_; // the highest point of the spans before each one
    std::size_t workSpans_ = 0;
    double barRadius_ = 0;
    double workEnd_ = 0;
    double kerf_ = 0;
    bool partedOff_ = false;
};

} // namespace globturn
