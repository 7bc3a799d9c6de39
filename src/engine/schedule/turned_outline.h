// What all the cuts of a schedule leave of the bar: the lower envelope of every tool's underside
// and the bar's surface, in exact pieces (flats and corner arcs), for the picture and the checks.
//
// A facing-tool row (the first half, a flank) removes everything up to XF above its underside: its
// flat runs from its chuck-side corner towards the end of the bar, that corner rounded about
// (XF − ρ, b + ρ), its side at XF. A valley-tool row (the second half, a valley, the part-off) is W
// wide with both bottom corners rounded to ρv: it feeds in with its chuck-side face at XF and
// traverses towards the chuck until that face stands at XS (XS = XF: a plunge), so it removes
// [XF − W, XS] above its underside, its corners about (XF − W + ρv, b + ρv) and (XS − ρv, b + ρv).
// In both, b, the flat's radius, is the bar's radius less YF.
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

// The two tools as the job gives them.
struct CuttingTools {
    double BarRadius = 0;
    double FacingCorner = 0; // ρ, 0 for a sharp corner
    double ValleyWidth = 0;  // W
    double ValleyCorner = 0; // ρv, of both its bottom corners; never more than W / 2
};

CuttingTools CuttingToolsOf(const CutJob& job);

// The underside of the row's tool over the stretch of the bed it sweeps, from the end face on:
// flats and corner arcs in order along the axis, each marked with `cut`. None for a tool that
// sweeps nothing there (a facing cut at the end face, a valley tool of no width).
std::vector<OutlinePiece> ToolUnderside(const CutRow& row, std::int32_t cut,
                                        const CuttingTools& tools);
void AppendToolUnderside(std::vector<OutlinePiece>& out, const CutRow& row, std::int32_t cut,
                         const CuttingTools& tools);

// How far along the bed the row's tool reaches: its chuck-side face where it stops.
double ToolReach(const CutRow& row);

// The lower envelope of what stands over [from, to] (pieces that follow one another without a
// gap) and a tool's underside within it, into `out`; where the two are level, what stood is kept.
void LowerEnvelope(std::span<const OutlinePiece> standing, std::span<const OutlinePiece> tool,
                   std::vector<OutlinePiece>& out);

// The pieces (in order along the bed) from `from` to `to` as a line: every piece's ends, each arc
// in chords of at most `arcStep` radians (0: its ends only). At `from` the side towards `to` and at
// `to` the side towards `from` are taken, so a step standing at either end is left out.
void AppendPiecesBetween(std::vector<OutlinePoint>& out, std::span<const OutlinePiece> pieces,
                         double from, double to, double arcStep);

class TurnedOutline {
public:
    TurnedOutline() = default;
    TurnedOutline(std::span<const CutRow> rows, const CuttingTools& tools);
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
