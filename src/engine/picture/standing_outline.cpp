/*
 * Keeps the work's outline as a gapless run of pieces from 0 to reach_, with the untouched bar
 * understood beyond it. Take drives a row through it: it lengthens the run to the tool's end,
 * finds by binary search where the tool could first bite, forms the lower envelope of work and
 * tool there, and hands the result to Replace through with_. Replace splices it in and brings
 * highest_ up to date, which the next search depends on. The scratch vectors hold nothing that
 * outlasts a call, only their memory.
 */
#include "standing_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace globturn {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// A piece's highest and lowest point: a corner's arc is the lower half of its circle.
double Highest(const OutlinePiece& piece) {
    return piece.Shape == OutlinePiece::Kind::Flat
               ? piece.Level
               : std::max(piece.At(piece.X0), piece.At(piece.X1));
}

double Lowest(const OutlinePiece& piece) {
    if (piece.Shape == OutlinePiece::Kind::Flat) {
        return piece.Level;
    }
    if (piece.Cx >= piece.X0 && piece.Cx <= piece.X1) {
        return piece.Cy - piece.Radius;
    }
    return std::min(piece.At(piece.X0), piece.At(piece.X1));
}

// Exact equality is enough, since neighbouring bounds are copies of the same double. Cut is
// compared too, so equal levels left by different cuts stay separate pieces.
bool Continues(const OutlinePiece& a, const OutlinePiece& b) {
    return a.X1 == b.X0 && a.Shape == b.Shape && a.Cut == b.Cut && a.Level == b.Level &&
           a.Cx == b.Cx && a.Cy == b.Cy && a.Radius == b.Radius;
}

void PushClipped(std::vector<OutlinePiece>& out, const OutlinePiece& piece, double from,
                 double to) {
    OutlinePiece clipped = piece;
    clipped.X0 = std::max(piece.X0, from);
    clipped.X1 = std::min(piece.X1, to);
    // Drops pieces of no length, so callers may pass ranges that turn out empty.
    if (!(clipped.X1 > clipped.X0)) {
        return;
    }
    if (!out.empty() && Continues(out.back(), clipped)) {
        out.back().X1 = clipped.X1;
        return;
    }
    out.push_back(clipped);
}

OutlinePiece Bar(double from, double to, double radius) {
    OutlinePiece bar;
    bar.X0 = from;
    bar.X1 = to;
    bar.Level = radius;
    return bar;
}

} // namespace

void StandingOutline::ReachTo(double x) {
    if (!(x > reach_)) {
        return;
    }
    std::vector<OutlinePiece> more;
    PushClipped(more, Bar(reach_, x, barRadius_), reach_, x);
    if (!pieces_.empty() && Continues(pieces_.back(), more.front())) {
        pieces_.back().X1 = x;
    } else {
        pieces_.push_back(more.front());
        highest_.push_back(std::max(highest_.empty() ? -Infinity : highest_.back(), barRadius_));
    }
    reach_ = x;
}

// Each entry is the maximum up to its piece, so a change at `from` can alter every later one. The
// values never fall along the run, which lets FirstAbove search by halving.
void StandingOutline::RefreshHighest(std::size_t from) {
    highest_.resize(pieces_.size());
    for (std::size_t i = from; i < pieces_.size(); ++i) {
        const double before = i > 0 ? highest_[i - 1] : -Infinity;
        highest_[i] = std::max(before, Highest(pieces_[i]));
    }
}

// Swaps pieces [first, last) for those in with_, widening the range by one neighbour on each side
// so that equal pieces can merge across the seams.
void StandingOutline::Replace(std::size_t first, std::size_t last) {
    // Joined to its neighbours where it continues them, so that a long table keeps few pieces.
    std::size_t from = first;
    std::size_t to = last;
    joined_.clear();
    if (from > 0) {
        --from;
        joined_.push_back(pieces_[from]);
    }
    for (const OutlinePiece& piece : with_) {
        PushClipped(joined_, piece, piece.X0, piece.X1);
    }
    if (to < pieces_.size()) {
        PushClipped(joined_, pieces_[to], pieces_[to].X0, pieces_[to].X1);
        ++to;
    }
    // Written over in place where the counts allow: the pieces past them need not move.
    const std::size_t replaced = to - from;
    const std::size_t common = std::min(replaced, joined_.size());
    std::copy(joined_.begin(), joined_.begin() + static_cast<std::ptrdiff_t>(common),
              pieces_.begin() + static_cast<std::ptrdiff_t>(from));
    // With 3 pieces replaced by 5, three are overwritten and two inserted here; with 5 by 3, two
    // are erased.
    const auto at = pieces_.begin() + static_cast<std::ptrdiff_t>(from + common);
    if (replaced > common) {
        pieces_.erase(at, at + static_cast<std::ptrdiff_t>(replaced - common));
    } else {
        pieces_.insert(at, joined_.begin() + static_cast<std::ptrdiff_t>(common), joined_.end());
    }
    RefreshHighest(from);
}

bool StandingOutline::Take(std::span<const OutlinePiece> underside, Taken& taken, bool keepBefore) {
    if (underside.empty()) {
        return false;
    }
    const double start = underside.front().X0;
    const double end = underside.back().X1;
    double lowest = Infinity;
    for (const OutlinePiece& piece : underside) {
        lowest = std::min(lowest, Lowest(piece));
    }
    // Must precede the searches below: they count on pieces covering the bed up to `end`, so that
    // `first` exists and `last` lies past it.
    ReachTo(end);
    const double from = std::max(start, FirstAbove(start, lowest));
    if (!(from < end)) {
        return false;
    }
    const auto first =
        std::lower_bound(pieces_.begin(), pieces_.end(), from,
                         [](const OutlinePiece& p, double at) { return p.X1 <= at; });
    const auto last = std::lower_bound(first, pieces_.end(), end,
                                       [](const OutlinePiece& p, double at) { return p.X0 < at; });
    standing_.clear();
    for (auto piece = first; piece != last; ++piece) {
        PushClipped(standing_, *piece, from, end);
    }
    LowerEnvelope(standing_, underside, lower_);
    const std::int32_t cut = underside.front().Cut;
    // Tells the tool's pieces from the standing ones by cut number alone, so the whole underside
    // must carry one number that nothing standing there has.
    const auto taking = [&](const OutlinePiece& p) { return p.Cut == cut; };
    const auto firstTaken = std::find_if(lower_.begin(), lower_.end(), taking);
    if (firstTaken == lower_.end()) {
        return false;
    }
    const auto lastTaken = std::find_if(lower_.rbegin(), lower_.rend(), taking);
    // One span from the first bite to the last, including any stretch between them where the work
    // already stood lower. When the result is false, `taken` keeps its former contents.
    taken.From = firstTaken->X0;
    taken.To = lastTaken->X1;
    taken.Before.clear();
    if (keepBefore) {
        for (const OutlinePiece& piece : standing_) {
            PushClipped(taken.Before, piece, taken.From, taken.To);
        }
    }
    // What stood either side of [from, end] within the first and last pieces stays.
    with_.clear();
    PushClipped(with_, *first, first->X0, from);
    for (const OutlinePiece& piece : lower_) {
        PushClipped(with_, piece, piece.X0, piece.X1);
    }
    PushClipped(with_, *(last - 1), end, (last - 1)->X1);
    // Passed as indices, because the splice may invalidate both iterators.
    Replace(static_cast<std::size_t>(first - pieces_.begin()),
            static_cast<std::size_t>(last - pieces_.begin()));
    return true;
}

std::vector<OutlinePiece> StandingOutline::Over(double from, double to) const {
    std::vector<OutlinePiece> out;
    const auto first =
        std::lower_bound(pieces_.begin(), pieces_.end(), from,
                         [](const OutlinePiece& p, double at) { return p.X1 <= at; });
    for (auto piece = first; piece != pieces_.end() && piece->X0 < to; ++piece) {
        PushClipped(out, *piece, from, to);
    }
    // The bar is added to the answer only; the stored run is not lengthened. With reach_ 10, a
    // request for 8 to 15 gets bar from 10 to 15.
    if (to > reach_) {
        PushClipped(out, Bar(std::max(from, reach_), to, barRadius_), from, to);
    }
    return out;
}

// The running maximum also counts pieces before `from`, so the answer may come early but not late,
// which is all Take needs. For height 4 and maxima 3, 3, 5 it is the start of the third piece.
// Equal height does not count as above, and Infinity means nowhere.
double StandingOutline::FirstAbove(double from, double height) const {
    const auto first =
        std::lower_bound(pieces_.begin(), pieces_.end(), from,
                         [](const OutlinePiece& p, double at) { return p.X1 <= at; });
    const auto begin = highest_.begin() + (first - pieces_.begin());
    const auto above =
        std::partition_point(begin, highest_.end(), [&](double top) { return !(top > height); });
    if (above != highest_.end()) {
        return std::max(from, pieces_[static_cast<std::size_t>(above - highest_.begin())].X0);
    }
    return barRadius_ > height ? std::max(from, reach_) : Infinity;
}

} // namespace globturn
