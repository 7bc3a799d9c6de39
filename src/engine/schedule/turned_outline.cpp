/*
 * Finds the shape the cuts leave: at each place along the bed, the lowest of the bar's surface and
 * the undersides of the tools. Each cut becomes a few flats and arcs, padded with open parts to a
 * common range, and two such envelopes are merged in one pass along both. TurnedOutline merges a
 * whole table at once, while LowerEnvelope lays one tool on an outline that already stands. The
 * lookups and line drawing search by position, so they need the pieces in order along the bed and
 * without gaps.
 */
#include "turned_outline.h"

#include "outline_cuts.h"

#include <algorithm>
#include <cmath>

namespace globturn {
namespace {

// A piece of one envelope while the envelopes are merged: where no tool reaches, it is open.
struct Part {
    // For an open part only X0 and X1 mean anything. Its Level is a filler 0 that would win every
    // comparison, so Open has to be tested before heights are compared.
    OutlinePiece Piece;
    bool Open = false;
};

using Envelope = std::vector<Part>;

// Exact comparison is enough, because clipping a piece changes only X0 and X1 and copies the rest.
// Cut is compared too, so two cuts at one level stay separate pieces.
bool SameSource(const Part& a, const Part& b) {
    if (a.Open || b.Open) {
        return a.Open && b.Open;
    }
    const OutlinePiece& p = a.Piece;
    const OutlinePiece& q = b.Piece;
    return p.Shape == q.Shape && p.Cut == q.Cut && p.Level == q.Level && p.Cx == q.Cx &&
           p.Cy == q.Cy && p.Radius == q.Radius;
}

// Appends the part over [from, to], joined to the last one where it continues it.
void Emit(Envelope& out, const Part& part, double from, double to) {
    // Empty ranges are dropped here, so callers may pass them without checking.
    if (!(to > from)) {
        return;
    }
    if (!out.empty() && out.back().Piece.X1 == from && SameSource(out.back(), part)) {
        out.back().Piece.X1 = to;
        return;
    }
    Part clipped = part;
    clipped.Piece.X0 = from;
    clipped.Piece.X1 = to;
    out.push_back(clipped);
}

// Where the two pieces' curves may cross: every crossing of the whole line or circle; a point
// that is no crossing of the pieces themselves only splits a run that joins again.
int Crossings(const OutlinePiece& p, const OutlinePiece& q, double (&at)[2]) {
    using Kind = OutlinePiece::Kind;
    if (p.Shape == Kind::Flat && q.Shape == Kind::Flat) {
        return 0;
    }
    if (p.Shape == Kind::Arc && q.Shape == Kind::Arc) {
        const double dx = q.Cx - p.Cx;
        const double dy = q.Cy - p.Cy;
        const double d = std::hypot(dx, dy);
        // Circles with one centre, too far apart or one inside the other do not cross. Refusing d
        // = 0 also keeps the divisions below valid.
        if (!(d > 0) || d > p.Radius + q.Radius || d < std::fabs(p.Radius - q.Radius)) {
            return 0;
        }
        // a is the distance from p's centre along the line of centres to the common chord, and h
        // is half that chord. With radii 5 and 5 and centres 6 apart along the bed, a = 3 and h =
        // 4, and both crossings fall at x = 3. Where the circles just touch, rounding could make
        // the root's argument negative, hence the clamp to 0.
        const double a = (p.Radius * p.Radius - q.Radius * q.Radius + d * d) / (2 * d);
        const double h = std::sqrt(std::max(0.0, p.Radius * p.Radius - a * a));
        const double mx = p.Cx + a * dx / d;
        at[0] = mx - h * dy / d;
        at[1] = mx + h * dy / d;
        return 2;
    }
    const OutlinePiece& flat = p.Shape == Kind::Flat ? p : q;
    const OutlinePiece& arc = p.Shape == Kind::Arc ? p : q;
    // An arc piece is the lower half of its circle, so a flat above the centre cannot meet it, nor
    // can one below its lowest point. With the centre at 5, radius 5 and a flat at 2, rise is 3
    // and the crossings lie 4 to either side of the centre.
    const double rise = arc.Cy - flat.Level;
    if (rise < 0 || rise > arc.Radius) {
        return 0;
    }
    const double h = std::sqrt(arc.Radius * arc.Radius - rise * rise);
    at[0] = arc.Cx - h;
    at[1] = arc.Cx + h;
    return 2;
}

// The lower of the two parts over [from, to].
void EmitLower(Envelope& out, const Part& p, const Part& q, double from, double to) {
    if (!(to > from)) {
        return;
    }
    // Where one part is open the other stands, whatever its height. Where both are open, q goes
    // out and the result stays open.
    if (p.Open || q.Open) {
        Emit(out, p.Open ? q : p, from, to);
        return;
    }
    // The array holds the two ends and at most two crossings between them.
    double at[2];
    const int count = Crossings(p.Piece, q.Piece, at);
    double cuts[4] = {from, 0, 0, 0};
    int n = 1;
    for (int i = 0; i < count; ++i) {
        if (at[i] > from && at[i] < to) {
            cuts[n++] = at[i];
        }
    }
    // At most two crossings: put them in order by hand (a sort over a length the compiler
    // cannot bound draws a false out-of-bounds warning from GCC's optimiser).
    if (n == 3 && cuts[2] < cuts[1]) {
        std::swap(cuts[1], cuts[2]);
    }
    cuts[n++] = to;
    for (int i = 0; i + 1 < n; ++i) {
        // The curves do not cross between neighbouring cuts, so their heights at the middle decide
        // the whole stretch. A tie goes to p, the part from the first envelope.
        const double middle = 0.5 * (cuts[i] + cuts[i + 1]);
        Emit(out, p.Piece.At(middle) <= q.Piece.At(middle) ? p : q, cuts[i], cuts[i + 1]);
    }
}

// The lower envelope of two envelopes over the same range, in one pass along both.
void MergeInto(const Envelope& a, const Envelope& b, Envelope& out) {
    // out is emptied before a and b are read, so it must be neither of them.
    out.clear();
    out.reserve(a.size() + b.size());
    std::size_t i = 0;
    std::size_t j = 0;
    double from = a.empty() ? 0 : a.front().Piece.X0;
    // Both envelopes must start at the same X and have no gaps, since one running position serves
    // both and the loop stops as soon as either runs out. Each pass ends at the nearer of the two
    // part ends, so at least one index moves on, and both do where the ends coincide.
    while (i < a.size() && j < b.size()) {
        const double to = std::min(a[i].Piece.X1, b[j].Piece.X1);
        EmitLower(out, a[i], b[j], from, to);
        if (a[i].Piece.X1 <= to) {
            ++i;
        }
        if (b[j].Piece.X1 <= to) {
            ++j;
        }
        from = to;
    }
}

Envelope Merge(const Envelope& a, const Envelope& b) {
    Envelope out;
    MergeInto(a, b, out);
    return out;
}

OutlinePiece Flat(double from, double to, double level, std::int32_t cut) {
    OutlinePiece piece;
    piece.X0 = from;
    piece.X1 = to;
    piece.Level = level;
    piece.Cut = cut;
    return piece;
}

OutlinePiece Arc(double from, double to, double cx, double cy, double radius, std::int32_t cut) {
    OutlinePiece piece;
    piece.Shape = OutlinePiece::Kind::Arc;
    piece.X0 = from;
    piece.X1 = to;
    piece.Cx = cx;
    piece.Cy = cy;
    piece.Radius = radius;
    piece.Cut = cut;
    return piece;
}

// The points strictly between a and b of an arc piece, in chords of at most `arcStep` radians; none
// for a flat or for no step.
void AppendArcChords(std::vector<OutlinePoint>& out, const OutlinePiece& piece, double a, double b,
                     double arcStep) {
    if (piece.Shape != OutlinePiece::Kind::Arc || !(arcStep > 0) || !(b > a)) {
        return;
    }
    // On the lower half: at the ends of a half circle, -pi rather than pi.
    const auto turnAt = [&](double x) {
        return std::atan2(-std::fabs(piece.At(x) - piece.Cy), x - piece.Cx);
    };
    const double turnFrom = turnAt(a);
    const double turnTo = turnAt(b);
    // A half circle with arcStep 0.5 takes ceil(3.14 / 0.5) = 7 chords, so 6 points between its
    // ends. The cap of 1024 is applied before the cast, so a tiny step cannot overflow the int;
    // past it the chords are longer than arcStep.
    const int steps =
        static_cast<int>(std::min(1024.0, std::ceil(std::fabs(turnTo - turnFrom) / arcStep)));
    for (int i = 1; i < steps; ++i) {
        const double angle = turnFrom + (turnTo - turnFrom) * i / steps;
        out.push_back(
            {piece.Cx + piece.Radius * std::cos(angle), piece.Cy + piece.Radius * std::sin(angle)});
    }
}

// One tool's underside over [0, reach], open where it does not reach.
Envelope ToolEnvelope(std::span<const OutlinePiece> pieces, double reach) {
    // The pieces must come in order along the bed without overlapping. Gaps before, between and
    // after them are filled with open parts, so that the envelope covers exactly [0, reach], as
    // merging needs.
    Envelope out;
    double at = 0;
    for (const OutlinePiece& piece : pieces) {
        const double from = std::clamp(piece.X0, 0.0, reach);
        const double to = std::clamp(piece.X1, 0.0, reach);
        if (!(to > from)) {
            continue;
        }
        if (from > at) {
            Emit(out, {Flat(at, from, 0, -1), true}, at, from);
        }
        Emit(out, {piece, false}, from, to);
        at = to;
    }
    if (reach > at) {
        Emit(out, {Flat(at, reach, 0, -1), true}, at, reach);
    }
    return out;
}

// A piece kept only over [from, to] of the bed.
void PushClipped(std::vector<OutlinePiece>& out, const OutlinePiece& piece, double from,
                 double to) {
    // An arc keeps its centre and radius when clipped, so its heights over what remains do not
    // change.
    OutlinePiece clipped = piece;
    clipped.X0 = std::max(piece.X0, from);
    clipped.X1 = std::min(piece.X1, to);
    if (clipped.X1 > clipped.X0) {
        out.push_back(clipped);
    }
}

} // namespace

CuttingTools CuttingToolsOf(const CutJob& job) {
    const ValleyTool valley = ValleyToolOf(job);
    // Two corners wider than the tool would overlap, so the radius is held to half the width: a
    // width of 3 with a radius of 2 gives 1.5 and no flat between the corners.
    return {0.5 * job.BarDiameter, FacingCornerOf(job), valley.Width,
            std::min(valley.CornerRadius, 0.5 * valley.Width)};
}

void AppendToolUnderside(std::vector<OutlinePiece>& out, const CutRow& row, std::int32_t cut,
                         const CuttingTools& tools) {
    // The flat's height from the axis: a bar radius of 20 and a depth of 5 give 15. It is negative
    // for a cut that goes past the axis.
    const double b = tools.BarRadius - row.YF;
    // At most three pieces, each kept where it lies along the work: before the end face there
    // is nothing to cut.
    OutlinePiece pieces[3];
    std::size_t count = 0;
    const auto add = [&](const OutlinePiece& piece) { pieces[count++] = piece; };
    // A first-half cut clears everything from the end face up to XF. Its flat ends a corner radius
    // short of XF, and the arc rises from there to b + rho at XF itself.
    if (row.Half == CutHalf::First) {
        const double rho = tools.FacingCorner;
        add(Flat(0, row.XF - rho, b, cut));
        if (rho > 0) {
            add(Arc(row.XF - rho, row.XF, row.XF - rho, b + rho, rho, cut));
        }
    } else {
        const double rho = tools.ValleyCorner;
        // XF is the tool's chuck-side face, so the other face stands a width before it. A traverse
        // to XS beyond XF widens the sweep: width 3, XF 20 and XS 30 cover 17 to 30. With XS at or
        // before XF only the tool's own width is cut.
        const double start = row.XF - tools.ValleyWidth;
        const double stop = std::max(row.XS, row.XF);
        if (rho > 0) {
            add(Arc(start, start + rho, start + rho, b + rho, rho, cut));
        }
        add(Flat(start + rho, stop - rho, b, cut));
        if (rho > 0) {
            add(Arc(stop - rho, stop, stop - rho, b + rho, rho, cut));
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The upper bound is the piece's own end, so only the end face at 0 clips anything.
        PushClipped(out, pieces[i], 0, pieces[i].X1);
    }
}

std::vector<OutlinePiece> ToolUnderside(const CutRow& row, std::int32_t cut,
                                        const CuttingTools& tools) {
    std::vector<OutlinePiece> pieces;
    AppendToolUnderside(pieces, row, cut, tools);
    return pieces;
}

// This must agree with where AppendToolUnderside ends its last piece. The constructor takes the
// largest reach as its range, and a smaller answer would clamp away part of the cut.
double ToolReach(const CutRow& row) {
    if (row.Half == CutHalf::First) {
        return row.XF;
    }
    return std::max(row.XS, row.XF);
}

void LowerEnvelope(std::span<const OutlinePiece> standing, std::span<const OutlinePiece> tool,
                   std::vector<OutlinePiece>& out) {
    // out is emptied first, so neither span may view it. The result covers the range of the
    // standing outline, and the tool's pieces are clipped to it.
    out.clear();
    if (standing.empty()) {
        return;
    }
    // A table's rows are taken one at a time: the envelopes' memory is kept for the next.
    thread_local Envelope stood;
    thread_local Envelope swept;
    thread_local Envelope lower;
    stood.clear();
    swept.clear();
    const double from = standing.front().X0;
    const double to = standing.back().X1;
    for (const OutlinePiece& piece : standing) {
        Emit(stood, {piece, false}, piece.X0, piece.X1);
    }
    double at = from;
    for (const OutlinePiece& whole : tool) {
        OutlinePiece piece = whole;
        piece.X0 = std::max(whole.X0, from);
        piece.X1 = std::min(whole.X1, to);
        if (!(piece.X1 > piece.X0)) {
            continue;
        }
        if (piece.X0 > at) {
            Emit(swept, {Flat(at, piece.X0, 0, -1), true}, at, piece.X0);
        }
        Emit(swept, {piece, false}, piece.X0, piece.X1);
        at = piece.X1;
    }
    if (to > at) {
        Emit(swept, {Flat(at, to, 0, -1), true}, at, to);
    }
    // The standing envelope has no open parts, so the merged one has none and its pieces can be
    // copied without their flags. Being first, the standing piece also wins ties, so a tool that
    // only grazes it changes nothing.
    MergeInto(stood, swept, lower);
    for (const Part& part : lower) {
        out.push_back(part.Piece);
    }
}

void AppendPiecesBetween(std::vector<OutlinePoint>& out, std::span<const OutlinePiece> pieces,
                         double from, double to, double arcStep) {
    const std::size_t start = out.size();
    const auto push = [&](double x, double y) {
        if (out.size() == start || !(out.back() == OutlinePoint{x, y})) {
            out.push_back({x, y});
        }
    };
    // Finds the first piece that ends beyond from; one that ends exactly there is passed over.
    const auto first =
        std::lower_bound(pieces.begin(), pieces.end(), from,
                         [](const OutlinePiece& p, double at) { return p.X1 <= at; });
    for (auto it = first; it != pieces.end() && it->X0 < to; ++it) {
        const OutlinePiece& piece = *it;
        const double a = std::max(piece.X0, from);
        const double b = std::min(piece.X1, to);
        // A piece that only touches an end stands on the far side of a step there.
        if (!(b > a)) {
            continue;
        }
        // Both ends of each piece are offered. Where neighbours meet at one height, push drops the
        // repeated point; at a step the two heights differ, and the two points at one x draw the
        // vertical face.
        push(a, piece.At(a));
        AppendArcChords(out, piece, a, b, arcStep);
        push(b, piece.At(b));
    }
}

double OutlinePiece::At(double x) const {
    if (Shape == Kind::Flat) {
        return Level;
    }
    // The lower half of the circle. The clamp keeps an x that rounding has put just outside the
    // arc from giving the root of a negative number; the height there is that of the centre.
    const double dx = x - Cx;
    return Cy - std::sqrt(std::max(0.0, Radius * Radius - dx * dx));
}

TurnedOutline::TurnedOutline(const CutSchedule& schedule)
    : TurnedOutline(schedule.Rows, CuttingToolsOf(schedule.Job)) {}

TurnedOutline::TurnedOutline(std::span<const CutRow> rows, const CuttingTools& tools)
    : barRadius_(tools.BarRadius) {
    for (const CutRow& row : rows) {
        reach_ = std::max(reach_, ToolReach(row));
    }
    // With no cut past the end face, or an infinite reach, no pieces are kept and RadiusAt answers
    // the bar's radius everywhere.
    if (!(reach_ > 0) || !std::isfinite(reach_)) {
        reach_ = 0;
        return;
    }
    // Merged pairwise, level by level: every level is one pass over all the pieces.
    std::vector<Envelope> level;
    level.reserve(rows.size() + 1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        level.push_back(
            ToolEnvelope(ToolUnderside(rows[k], static_cast<std::int32_t>(k), tools), reach_));
    }
    Envelope bar;
    // The bar spans the whole range with no open part, so the final envelope has none either, and
    // places that no tool touched keep Cut -1.
    Emit(bar, {Flat(0, reach_, tools.BarRadius, -1), false}, 0, reach_);
    level.push_back(std::move(bar));
    while (level.size() > 1) {
        std::vector<Envelope> next;
        next.reserve(level.size() / 2 + 1);
        // Neighbours are merged and an odd one is carried over at the end, so the envelopes stay
        // in row order and a tie goes to the earlier cut, or to a cut over the bar. Four rows and
        // the bar make 5 envelopes, then 3, 2 and 1.
        for (std::size_t i = 0; i + 1 < level.size(); i += 2) {
            next.push_back(Merge(level[i], level[i + 1]));
        }
        if (level.size() % 2 == 1) {
            next.push_back(std::move(level.back()));
        }
        level = std::move(next);
    }
    pieces_.reserve(level.front().size());
    for (const Part& part : level.front()) {
        pieces_.push_back(part.Piece);
    }
}

double TurnedOutline::RadiusAt(double x) const {
    if (pieces_.empty() || x > reach_ || x < 0) {
        return barRadius_;
    }
    const auto found = std::lower_bound(pieces_.begin(), pieces_.end(), x,
                                        [](const OutlinePiece& p, double at) { return p.X1 < at; });
    if (found == pieces_.end()) {
        return barRadius_;
    }
    double radius = found->At(x);
    // Two pieces share an x where they meet. At a step from 8 to 12 the answer is 8, the lower of
    // the two.
    if (found->X1 == x && found + 1 != pieces_.end()) {
        radius = std::min(radius, (found + 1)->At(x));
    }
    return radius;
}

std::span<const OutlinePiece> TurnedOutline::PiecesIn(double from, double to) const {
    // Pieces that touch from or to with just an end are included. The span views pieces_, so it
    // must not outlive the outline.
    const auto begin = std::lower_bound(pieces_.begin(), pieces_.end(), from,
                                        [](const OutlinePiece& p, double at) { return p.X1 < at; });
    const auto end = std::upper_bound(begin, pieces_.end(), to,
                                      [](double at, const OutlinePiece& p) { return at < p.X0; });
    return {begin, end};
}

void TurnedOutline::AppendLine(std::vector<OutlinePoint>& out, double from, double to,
                               double arcStep) const {
    const std::size_t start = out.size();
    const auto push = [&](double x, double y) {
        if (out.size() == start || !(out.back() == OutlinePoint{x, y})) {
            out.push_back({x, y});
        }
    };
    // Before the end face and past the last cut the line starts at the bar's radius. From before
    // the end face, the first piece then adds its own point at 0, which draws the face.
    if (from < 0 || from > reach_ || pieces_.empty()) {
        push(from, barRadius_);
    }
    for (const OutlinePiece& piece : PiecesIn(from, to)) {
        const double a = std::max(piece.X0, from);
        const double b = std::min(piece.X1, to);
        // A piece that only touches an end of the range still gives its one point, unlike in
        // AppendPiecesBetween, so a step standing exactly there is drawn to its full height.
        if (b < a) {
            continue;
        }
        push(a, piece.At(a));
        if (b > a) {
            AppendArcChords(out, piece, a, b, arcStep);
        }
        push(b, piece.At(b));
    }
    // A line that starts within the reach and runs past it steps up to the bar's surface where the
    // last cut ends and follows it to the end.
    if (to > reach_ && !pieces_.empty()) {
        push(reach_, barRadius_);
        push(to, barRadius_);
    }
}

} // namespace globturn
