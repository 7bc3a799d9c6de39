// What all the cuts of a schedule leave of the bar: the lower envelope of every tool's underside
// and the bar's surface, in exact pieces (flats and corner arcs), for the picture and the checks.
//
// The first half is cut with a facing tool: its flat runs from its corner towards the end of the
// bar, its chuck-side corner is rounded (centre (XF − ρ, b + ρ)), its side stands at XF. The second
// half is cut with a parting tool W wide: its tailstock-side corner at XF − W is rounded (centre
// (XF − W + ρ, b + ρ)), its flat runs to its square chuck-side corner at XF. In both, b, the flat's
// radius, is the bar's radius less YF.
#pragma once

#include "cut_schedule.h"
#include "tool_position.h"

#include <cstdint>
#include <span>
#include <vector>

namespace globturn {

struct OutlinePoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

// One piece of the outline over [X0, X1]: a flat at radius Level, or the lower half of a circle
// about (Cx, Cy) of radius Radius (a tool's rounded corner).
struct OutlinePiece {
    enum class Kind : std::uint8_t { Flat, Arc };
    Kind Shape = Kind::Flat;
    double X0 = 0;
    double X1 = 0;
    double Level = 0;
    double Cx = 0;
    double Cy = 0;
    double Radius = 0;
    std::int32_t Cut = -1; // the row whose tool left it; -1 for the bar

    // The outline's radius at x (taken within [X0, X1]).
    double At(double x) const;
};

// How the parting tool reaches towards the chuck between the second half's cuts: plunged, it
// removes only what lies between its faces (as the picture shows it); fed along at depth from
// one cut to the next, its flat runs on towards the chuck (as the leftover is measured).
enum class SecondHalfFeed { Plunged, Along };

class TurnedOutline {
public:
    TurnedOutline() = default;
    TurnedOutline(std::span<const CutRow> rows, const ToolGeometry& tool,
                  SecondHalfFeed feed = SecondHalfFeed::Plunged);
    explicit TurnedOutline(const CutSchedule& schedule);

    // The pieces in order along the axis, each starting where the one before ends, from 0 to
    // Reach(). A change of piece may be a step (a tool's side): the two pieces' radii differ there.
    const std::vector<OutlinePiece>& Pieces() const { return pieces_; }

    // How far along the axis the cuts reach; beyond it the bar stands as it was.
    double Reach() const { return reach_; }
    double BarRadius() const { return barRadius_; }

    // The radius at x: at a step the lower of its two sides; the bar's beyond the cuts.
    double RadiusAt(double x) const;

    // The pieces that lie over [from, to], in order (the first and last may reach beyond).
    std::span<const OutlinePiece> PiecesIn(double from, double to) const;

    // The outline from `from` to `to` as a line: every piece's ends, both sides of each step (at
    // `from` and `to` too), and each arc in chords of at most `arcStep` radians (0: the arcs' ends
    // only). Beyond the cuts' reach, the bar.
    void AppendLine(std::vector<OutlinePoint>& out, double from, double to,
                    double arcStep = 0) const;

private:
    std::vector<OutlinePiece> pieces_;
    double reach_ = 0;
    double barRadius_ = 0;
};

} // namespace globturn
