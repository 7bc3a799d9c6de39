// What a table's cuts leave of the bar over any outline, worked out from the printed numbers
// alone: every row's tool region rebuilt from its XF, YF and XS, the outline they leave (the lower
// envelope of their undersides and the bar), and that outline measured against the finished work.
//
// A row's flat stands at b = Rb − YF.
// - A facing row (the facing tool, corner radius ρf) removes everything at x ≤ XF above its
//   underside: the flat at b up to XF − ρf, then its chuck-side corner, the lower-right quarter
//   circle about (XF − ρf, b + ρf), up to its side at XF.
// - A valley row (the valley tool, W wide, both bottom corners ρv) feeds in with its chuck-side
//   face at XF and traverses towards the chuck until that face stands at XS: it removes what lies
//   over [XF − W, XS] above the end-side corner about (XF − W + ρv, b + ρv), the flat at b and the
//   chuck-side corner about (XS − ρv, b + ρv). XS at XF (or before it) is a plunge.
// - The part-off row is a valley row plunged at XF to the axis or past it; roughing rows are rows
//   of their stretch's tool, read the same.
// Every boundary belongs to what a row removes.
#pragma once

#include "finished_outline.h"
#include "plane.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace globturn::simulation {

enum class CutTool { Facing, Valley };

struct OutlineTools {
    double BarRadius = 0;
    double FacingCorner = 0; // ρf, 0 sharp
    double ValleyWidth = 0;  // W
    double ValleyCorner = 0; // ρv, at most W / 2
};

// A row as printed.
struct OutlineRow {
    CutTool Tool = CutTool::Facing;
    double XF = 0;
    double YF = 0;
    double XS = 0; // a valley row's; facing rows print 0
    bool Roughing = false;
    bool PartOff = false;
};

// Where a corner touches the finished work: the work's nearest place to the corner's centre (to
// the corner itself when sharp), and how far the corner stands off it: negative, into it.
struct Touch {
    OutlineFoot Foot;
    double Gap = 0;
};

class OutlineSimulation {
public:
    // Throws std::invalid_argument for a valley corner larger than half the tool's width.
    OutlineSimulation(const OutlineTools& tools, FinishedOutline work,
                      std::vector<OutlineRow> rows);

    // The radius after every row: the lowest of their undersides at x, and the bar where none
    // reaches.
    double Outline(double x) const;
    // The row's underside at x; +∞ where it removes nothing there.
    double Underside(std::size_t row, double x) const;
    // The stretch of the axis the row's region spans: (−∞, XF] or [XF − W, XS].
    std::pair<double, double> Span(std::size_t row) const;

    // The centres of a row's corners: the facing tool's chuck-side corner; the valley tool's
    // end-side and chuck-side corners.
    Point FacingCorner(std::size_t row) const;
    Point EndSideCorner(std::size_t row) const;
    Point ChuckSideCorner(std::size_t row) const;
    // Where they touch the work. Of two places equally near, a facing corner and a valley's
    // chuck-side corner take the later along the outline, a valley's end-side corner the earlier:
    // each the one up its flank.
    Touch FacingContact(std::size_t row) const;
    Touch EndSideContact(std::size_t row) const;
    Touch ChuckSideContact(std::size_t row) const;

    // The outline's point at x measured from the finished work: its signed distance (negative,
    // cut into the work) and its nearest place. Below the axis a cut has taken all of the work
    // there: measured from the axis.
    OutlineFoot FootAt(double x) const;
    double HeightAboveWork(double x) const { return FootAt(x).Distance; }
    // The least height above the work over [from, to]: negative where a row cut into it.
    Extreme LowestCut(double from, double to) const;

    // How deep each row cuts into the material standing before it (the bar less every earlier
    // row's region), measured vertically; 0 for a row that cuts nothing.
    std::vector<double> DepthsIntoStanding() const;

    // Places over [from, to] where the outline's pieces end (and just either side of each), the
    // outline's bends, and a few between: what searches along the axis start from. Sorted.
    std::vector<double> Samples(double from, double to) const;
    // The greatest x any row's region reaches.
    double Reach() const;

    const FinishedOutline& Work() const { return work_; }
    const OutlineTools& Tools() const { return tools_; }
    const std::vector<OutlineRow>& Rows() const { return rows_; }

private:
    // A piece of an underside over [From, To]: a flat at Level, or a corner, the lower arc of
    // radius Radius about (Cx, Cy).
    struct Piece {
        bool Arc = false;
        double From = 0;
        double To = 0;
        double Level = 0;
        double Cx = 0;
        double Cy = 0;
        double Radius = 0;
        double At(double x) const;
    };
    double EnvelopeAt(double x) const;
    double IntervalAt(std::size_t interval, double x) const;
    void MakeEnvelope();

    OutlineTools tools_;
    FinishedOutline work_;
    std::vector<OutlineRow> rows_;
    std::vector<std::vector<Piece>> pieces_; // each row's
    // The envelope: between consecutive breaks the least flat and the corners that may be lower.
    std::vector<double> breaks_; // sorted, every finite end of a piece
    std::vector<double> leastFlat_;
    std::vector<std::vector<Piece>> corners_;
};

} // namespace globturn::simulation
