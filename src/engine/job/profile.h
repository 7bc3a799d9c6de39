// The finished outline of the work, from the end of the bar towards the chuck, as a list of
// segments: what the cuts turn, what the picture draws as the finished work and what the leftover
// is measured against. Each form of work is a profile made from the job's inputs.
#pragma once

#include "cut_job.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace globturn {

// What a segment of the outline is. A new kind (a concave arc, a straight taper) needs its own
// cuts in the schedule and its own drawing; the scheduler's walk and every view stay as they are.
enum class SegmentKind : std::uint8_t {
    Cylinder,  // a radius from the axis over an axial stretch
    ConvexArc, // part of a circle whose centre stands at or above the axis, bulging outwards
};

struct ProfileSegment {
    SegmentKind Kind = SegmentKind::Cylinder;
    // Its ends, along the bed from the end face and from the axis, exactly as the form gives them.
    double X0 = 0;
    double Y0 = 0;
    double X1 = 0;
    double Y1 = 0;
    // An arc's circle, and its ends as angles about the centre from the direction of the chuck:
    // a ball's pole is at π, its equator at π/2, its far end at 0.
    double Cx = 0;
    double Cy = 0;
    double Radius = 0;
    double Angle0 = 0;
    double Angle1 = 0;
    // False for a part drawn as the finished work that the table does not turn: the second half
    // of a ball without a neck, parted off or turned in another setting.
    bool Turned = true;

    // Whether it climbs towards the chuck, cut with the facing tool from the end on: an arc on the
    // end's side of its centre, any other kind whose radius grows.
    bool Rises() const { return Kind == SegmentKind::ConvexArc ? X1 <= Cx : Y1 > Y0; }
    // Whether it lies on the circle of `other`, an arc too.
    bool SameCircle(const ProfileSegment& other) const;
};

struct Profile {
    std::vector<ProfileSegment> Segments;
    double BarRadius = 0;

    // The segment over `x`: the first whose stretch holds it; the nearest end's beyond them.
    const ProfileSegment* At(double x) const;
    // Where the finished work ends along the bed, as drawn.
    double End() const { return Segments.empty() ? 0 : Segments.back().X1; }
};

// Nothing when the job's inputs make its form; else the line the report shows in place of the
// table, naming the input and why ("No table: the Edge Radius must be above 0.").
std::optional<std::string> FormProblem(const CutJob& job, char decimalSeparator);

// The finished outline of the job's form; no segments for a job whose inputs make no form.
Profile ProfileOf(const CutJob& job);

} // namespace globturn
