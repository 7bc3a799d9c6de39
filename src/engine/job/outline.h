// The finished outline of the work, from the end of the bar towards the chuck, as a chain of
// spans: what the cuts turn, what the picture draws as the finished work and what the leftover is
// measured against. Every form of work is an outline made from the job's inputs; nothing after it
// asks which form the job is.
#pragma once

#include "cut_job.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace globturn {

// What a span of the outline is.
enum class SpanKind : std::uint8_t {
    Line,       // straight: a cylinder, a taper, or a face where both ends stand at one X
    ConvexArc,  // part of a circle that bulges outwards, its centre below the span
    ConcaveArc, // part of a circle that bulges inwards (a cove), its centre above the span
};

struct OutlineSpan {
    SpanKind Kind = SpanKind::Line;
    // Its ends, along the bed from the end face and from the axis, exactly as the form gives them;
    // X0 <= X1.
    double X0 = 0;
    double Y0 = 0;
    double X1 = 0;
    double Y1 = 0;
    // An arc's circle, and its ends as angles about the centre from the direction of the chuck:
    // a ball's pole is at π, its equator at π/2, its far end at 0; a cove's bottom at −π/2.
    // A cylinder's radius is its height.
    double Cx = 0;
    double Cy = 0;
    double Radius = 0;
    double Angle0 = 0;
    double Angle1 = 0;
    // False for a part drawn as the finished work that the table does not turn: the second half
    // of a ball without a neck, parted off or turned in another setting.
    bool Turned = true;

    bool IsArc() const { return Kind != SpanKind::Line; }
    bool IsFace() const { return Kind == SpanKind::Line && X0 == X1; }
    bool IsCylinder() const { return Kind == SpanKind::Line && X0 < X1 && Y0 == Y1; }
    // Whether it climbs towards the chuck: a convex arc on the end's side of its centre, a concave
    // one on the chuck's side, a line whose radius grows.
    bool Rises() const;
    // Whether it lies on the circle of `other`, an arc of the same kind too.
    bool SameCircle(const OutlineSpan& other) const;
    // Its radius at x, taken within [X0, X1]; a face's top.
    double At(double x) const;
};

struct Outline {
    std::vector<OutlineSpan> Spans;
    double BarRadius = 0;
    // The work is parted off at the outline's last point; otherwise the bar stands at its full
    // radius beyond it.
    bool PartedOff = false;

    // The span over `x`: the first whose stretch holds it; the nearest end's beyond them.
    const OutlineSpan* At(double x) const;
    // Where the finished work ends along the bed, as drawn.
    double End() const { return Spans.empty() ? 0 : Spans.back().X1; }
};

// A size of the finished work that the picture names: a diameter, drawn up from the axis at X to
// Y; or a radius, drawn from its centre (X, Y) out to its arc.
struct OutlineSize {
    bool IsRadius = false;
    std::string Name; // "ball", "shaft": the word before the diameter's sign; none for a radius
    double X = 0;
    double Y = 0;
    double Value = 0;     // the diameter or the radius
    bool Concave = false; // a radius whose arc lies below its centre (a cove's)
};

// The sizes of the job's form worth naming in the picture.
std::vector<OutlineSize> OutlineSizes(const CutJob& job, const Outline& outline);

// The form in words, for the picture's description: "a ball of diameter 20", "a taper from
// diameter 10 to 20 over 20".
std::string OutlineDescription(const CutJob& job, char decimalSeparator);

// Nothing when the job's inputs make its form; else the line the report shows in place of the
// table, naming the input and why ("No table: the Edge Radius must be above 0.").
std::optional<std::string> FormProblem(const CutJob& job, char decimalSeparator);

// The finished outline of the job's form; no spans for a job whose inputs make no form.
Outline OutlineOf(const CutJob& job);

// Nothing when the job's inputs make a table; else the one line the report shows in place of it:
// what makes no form (FormProblem), or a parting tool narrower than its two corners where the
// outline has a valley for it to cut.
std::optional<std::string> NoTableLine(const CutJob& job, char decimalSeparator);

} // namespace globturn
