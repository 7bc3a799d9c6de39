/*
 * Works out what rows of cuts leave of a turned bar, as a radius over x, and where each row's tool
 * touches the finished outline. The constructor turns every row into the underside of its tool,
 * flats and rounded corners, and then merges them all into one lower envelope; the outline and the
 * searches along it read that envelope and ignore the order of the rows. The contacts need no
 * envelope: they take the centre of a tool corner and ask the finished outline for its nearest
 * place. Only the depths into standing material replay the rows in order, on a sampled copy of the
 * bar.
 */
#include "outline_simulation.h"

#include "extreme_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace globturn::simulation {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Samples between two consecutive places where pieces end.
constexpr int Between = 3;
// Samples spread evenly over any stretch, besides those.
constexpr int Spread = 64;

// The step grows with x so that it is not lost to rounding at large coordinates, and stays at 1e-9
// near zero: at x = 20 it is 2e-8.
double Nudge(double x) {
    return 1e-9 * std::max(1.0, std::fabs(x));
}

} // namespace

// A rounded corner is the lower side of its circle: with centre (4.6, 7.4) and radius 0.4 it
// stands at 7 for x = 4.6 and at 7.4 for x = 5. The root is held at zero because rounding at an
// arc's end can put dx a hair past the radius, which would give NaN. From and To are not checked
// here, so callers must ask only within the piece.
double OutlineSimulation::Piece::At(double x) const {
    if (!Arc) {
        return Level;
    }
    const double dx = x - Cx;
    return Cy - std::sqrt(std::max(Radius * Radius - dx * dx, 0.0));
}

OutlineSimulation::OutlineSimulation(const OutlineTools& tools, FinishedOutline work,
                                     std::vector<OutlineRow> rows)
    : tools_(tools), work_(std::move(work)), rows_(std::move(rows)) {
    // Corners of exactly half the width are allowed: they meet in the middle, and the flat between
    // them is left out below unless the row's span is wider than the tool.
    if (tools_.ValleyCorner > 0.5 * tools_.ValleyWidth) {
        throw std::invalid_argument("the valley tool's corners are wider than the tool");
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const OutlineRow& row = rows_[i];
        // YF is a depth from the bar's surface and b the radius it reaches: on a bar of radius 10,
        // a YF of 3 gives 7. A YF deeper than the bar's radius makes b negative, past the axis.
        const double b = tools_.BarRadius - row.YF;
        std::vector<Piece> pieces;
        // A facing row clears everything on the end side of XF, so its flat runs back to minus
        // infinity. With XF 5, b 7 and a corner of 0.4, the flat ends at 4.6 and the arc rises
        // from 7 there to 7.4 at 5. A sharp corner adds no arc.
        if (row.Tool == CutTool::Facing && !row.PartOff) {
            const double rho = std::max(tools_.FacingCorner, 0.0);
            pieces.push_back({false, -Infinity, row.XF - rho, b, 0, 0, 0});
            if (rho > 0) {
                pieces.push_back({true, row.XF - rho, row.XF, 0, row.XF - rho, b + rho, rho});
            }
        } else {
            // A part-off comes here whichever tool its row names, and so takes the valley tool's
            // width and corners.
            const double rho = std::max(tools_.ValleyCorner, 0.0);
            const auto [from, to] = Span(i);
            if (rho > 0) {
                pieces.push_back({true, from, from + rho, 0, from + rho, b + rho, rho});
                pieces.push_back({true, to - rho, to, 0, to - rho, b + rho, rho});
            }
            if (to - rho > from + rho) {
                pieces.push_back({false, from + rho, to - rho, b, 0, 0, 0});
            }
        }
        pieces_.push_back(std::move(pieces));
    }
    MakeEnvelope();
}

// The places along x that the row's tool covers. A valley row with XF 13, XS 15 and a tool 2 wide
// covers 11 to 15; an XS short of XF changes nothing, and a part-off ignores XS.
std::pair<double, double> OutlineSimulation::Span(std::size_t row) const {
    const OutlineRow& r = rows_[row];
    if (r.Tool == CutTool::Facing && !r.PartOff) {
        return {-Infinity, r.XF};
    }
    const double to = r.PartOff ? r.XF : std::max(r.XS, r.XF);
    return {r.XF - tools_.ValleyWidth, to};
}

// Cuts the axis at every finite end of a piece, so that between two neighbouring breaks the same
// pieces hold throughout. Each interval then keeps one number for its flats and a short list of
// corners, and a query looks at one or two intervals instead of at all the rows.
void OutlineSimulation::MakeEnvelope() {
    for (const std::vector<Piece>& pieces : pieces_) {
        for (const Piece& piece : pieces) {
            for (const double end : {piece.From, piece.To}) {
                if (std::isfinite(end)) {
                    breaks_.push_back(end);
                }
            }
        }
    }
    std::sort(breaks_.begin(), breaks_.end());
    breaks_.erase(std::unique(breaks_.begin(), breaks_.end()), breaks_.end());
    // Interval j lies between breaks j − 1 and j; the first and the last run out to infinity.
    const std::size_t intervals = breaks_.size() + 1;
    // A piece starting at a break covers the interval after it, one ending at a break the interval
    // before it. With breaks 4.6 and 5, the flat up to 4.6 covers interval 0 alone and the arc
    // from 4.6 to 5 interval 1 alone. The searches hit exactly, since the breaks are copies of
    // these very ends.
    const auto firstCovered = [this](double from) -> std::size_t {
        if (!std::isfinite(from)) {
            return 0;
        }
        return static_cast<std::size_t>(std::lower_bound(breaks_.begin(), breaks_.end(), from) -
                                        breaks_.begin()) +
               1;
    };
    const auto lastCovered = [this](double to) -> std::size_t {
        return static_cast<std::size_t>(std::lower_bound(breaks_.begin(), breaks_.end(), to) -
                                        breaks_.begin());
    };
    // The least flat over each interval: a sweep over the flats' first and last intervals.
    std::vector<std::vector<double>> opening(intervals + 1);
    // One slot more than there are intervals, because a flat reaching into the last interval
    // closes at last + 1.
    std::vector<std::vector<double>> closing(intervals + 1);
    corners_.assign(intervals, {});
    for (const std::vector<Piece>& pieces : pieces_) {
        for (const Piece& piece : pieces) {
            const std::size_t first = firstCovered(piece.From);
            const std::size_t last = lastCovered(piece.To);
            // A piece whose two ends are equal would start one interval after it stops; it covers
            // none.
            if (first > last) {
                continue;
            }
            if (piece.Arc) {
                for (std::size_t j = first; j <= last; ++j) {
                    corners_[j].push_back(piece);
                }
            } else {
                opening[first].push_back(piece.Level);
                closing[last + 1].push_back(piece.Level);
            }
        }
    }
    std::multiset<double> levels;
    leastFlat_.assign(intervals, Infinity);
    for (std::size_t j = 0; j < intervals; ++j) {
        for (const double level : closing[j]) {
            // Erased through an iterator, so one copy goes; erasing by value would also drop other
            // flats still open at the same level.
            levels.erase(levels.find(level));
        }
        for (const double level : opening[j]) {
            levels.insert(level);
        }
        if (!levels.empty()) {
            leastFlat_[j] = *levels.begin();
        }
    }
    // A corner is monotone over an interval: one that stands nowhere below another piece's
    // highest there is never the lowest.
    for (std::size_t j = 1; j + 1 < intervals; ++j) {
        std::vector<Piece>& corners = corners_[j];
        if (corners.empty()) {
            continue;
        }
        const double lo = breaks_[j - 1];
        const double hi = breaks_[j];
        double bound = leastFlat_[j];
        for (const Piece& corner : corners) {
            bound = std::min(bound, std::max(corner.At(lo), corner.At(hi)));
        }
        // For example, with a flat at 6.5 and a corner running from 6 to 7 the bound is 6.5: that
        // corner stays, while one running from 6.8 to 7.2 goes.
        corners.erase(std::remove_if(corners.begin(), corners.end(),
                                     [&](const Piece& corner) {
                                         return std::min(corner.At(lo), corner.At(hi)) >= bound;
                                     }),
                      corners.end());
    }
}

// x must lie within the interval or on its ends, as the corners do not check their own range.
double OutlineSimulation::IntervalAt(std::size_t interval, double x) const {
    double lowest = leastFlat_[interval];
    for (const Piece& corner : corners_[interval]) {
        lowest = std::min(lowest, corner.At(x));
    }
    return lowest;
}

double OutlineSimulation::EnvelopeAt(double x) const {
    const std::size_t k = static_cast<std::size_t>(
        std::lower_bound(breaks_.begin(), breaks_.end(), x) - breaks_.begin());
    double lowest = IntervalAt(k, x);
    // At a break the pieces that end there and those that start there both hold x.
    if (k < breaks_.size() && breaks_[k] == x) {
        // Where one row's side ends at a step, this makes the lower of the two sides hold at the
        // break itself. The index k + 1 exists, there being one interval more than breaks.
        lowest = std::min(lowest, IntervalAt(k + 1, x));
    }
    return lowest;
}

// Where no tool passes the envelope is infinite and the bar's own radius stands. A cut past the
// axis gives a negative value, which callers that need a real radius raise to zero.
double OutlineSimulation::Outline(double x) const {
    return std::min(tools_.BarRadius, EnvelopeAt(x));
}

// Reads the row's own pieces, not the envelope, which has dropped corners that are lowest nowhere.
// Infinity means that the row does not reach x.
double OutlineSimulation::Underside(std::size_t row, double x) const {
    double lowest = Infinity;
    for (const Piece& piece : pieces_[row]) {
        if (x >= piece.From && x <= piece.To) {
            lowest = std::min(lowest, piece.At(x));
        }
    }
    return lowest;
}

// The centre of the corner's circle; with a sharp corner it is the corner point itself.
Point OutlineSimulation::FacingCorner(std::size_t row) const {
    const double rho = std::max(tools_.FacingCorner, 0.0);
    const double b = tools_.BarRadius - rows_[row].YF;
    return {rows_[row].XF - rho, b + rho};
}

// Meant for rows whose span has a finite start: an ordinary facing row begins at minus infinity
// and has no such corner.
Point OutlineSimulation::EndSideCorner(std::size_t row) const {
    const double rho = std::max(tools_.ValleyCorner, 0.0);
    const double b = tools_.BarRadius - rows_[row].YF;
    return {Span(row).first + rho, b + rho};
}

Point OutlineSimulation::ChuckSideCorner(std::size_t row) const {
    const double rho = std::max(tools_.ValleyCorner, 0.0);
    const double b = tools_.BarRadius - rows_[row].YF;
    return {Span(row).second - rho, b + rho};
}

// The corner's circle is as far from the work as its centre less its radius, so 0 is touching and
// a negative gap is a cut into the work: a centre 0.39 away with a corner of 0.4 gives -0.01.
Touch OutlineSimulation::FacingContact(std::size_t row) const {
    const OutlineFoot foot = work_.Nearest(FacingCorner(row), Nearer::Later);
    return {foot, foot.Distance - std::max(tools_.FacingCorner, 0.0)};
}

Touch OutlineSimulation::EndSideContact(std::size_t row) const {
    const OutlineFoot foot = work_.Nearest(EndSideCorner(row), Nearer::Earlier);
    return {foot, foot.Distance - std::max(tools_.ValleyCorner, 0.0)};
}

Touch OutlineSimulation::ChuckSideContact(std::size_t row) const {
    const OutlineFoot foot = work_.Nearest(ChuckSideCorner(row), Nearer::Later);
    return {foot, foot.Distance - std::max(tools_.ValleyCorner, 0.0)};
}

OutlineFoot OutlineSimulation::FootAt(double x) const {
    // The outline is held at the axis, since a cut beyond it leaves no material of negative
    // radius.
    return work_.Nearest({x, std::max(Outline(x), 0.0)});
}

Extreme OutlineSimulation::LowestCut(double from, double to) const {
    // Only where the samples come close to the work can a cut into it hide between them.
    constexpr double Close = 1e-2;
    return SearchExtreme(
        Samples(from, to), [this](double x) { return HeightAboveWork(x); }, false,
        [](double value) { return value < Close; });
}

namespace {

// The material standing at each sample, in blocks: a flat over a whole block lowers the block at
// once (a cap on it), so that a flat running back past the end of the bar costs a step a block.
class Standing {
public:
    Standing(std::size_t samples, double barRadius)
        : raw_(samples, barRadius), cap_(Blocks(samples), Infinity),
          top_(Blocks(samples), barRadius) {}

    // A whole-block cut lowers only the cap, so the raw value may be out of date and the lower of
    // the two is what stands.
    double At(std::size_t k) const { return std::min(raw_[k], cap_[k / Block]); }
    // The highest standing over [from, to).
    double Highest(std::size_t from, std::size_t to) const {
        // An empty range gives minus infinity, which leaves a caller's running maximum as it was.
        double highest = -Infinity;
        Walk(
            from, to, [&](std::size_t block) { highest = std::max(highest, top_[block]); },
            [&](std::size_t begin, std::size_t end) {
                for (std::size_t k = begin; k < end; ++k) {
                    highest = std::max(highest, At(k));
                }
            });
        return highest;
    }
    // Lowers what stands over [from, to) to the level.
    void Lower(std::size_t from, std::size_t to, double level) {
        Walk(
            from, to,
            [&](std::size_t block) {
                // The block's top stays exact without a look at its samples: the highest of values
                // cut to one level is the old highest cut to that level.
                cap_[block] = std::min(cap_[block], level);
                top_[block] = std::min(top_[block], level);
            },
            [&](std::size_t begin, std::size_t end) {
                LowerEach(begin, end, [level](std::size_t) { return level; });
            });
    }
    // Lowers what stands at each sample of [from, to) to its own level.
    template <typename Level> void LowerEach(std::size_t from, std::size_t to, Level level) {
        for (std::size_t block = from / Block; block * Block < to; ++block) {
            const std::size_t begin = block * Block;
            const std::size_t end = std::min(raw_.size(), begin + Block);
            // The cap is first written into every sample of the block, those outside the range
            // too, because it is lifted afterwards; otherwise they would spring back to their
            // older heights. The top is gathered afresh on the way.
            top_[block] = -Infinity;
            for (std::size_t j = begin; j < end; ++j) {
                raw_[j] = std::min(raw_[j], cap_[block]);
                if (j >= from && j < to) {
                    raw_[j] = std::min(raw_[j], level(j));
                }
                top_[block] = std::max(top_[block], raw_[j]);
            }
            cap_[block] = Infinity;
        }
    }

private:
    static constexpr std::size_t Block = 64;
    static std::size_t Blocks(std::size_t samples) { return (samples + Block - 1) / Block; }
    // Whole blocks within [from, to) one by one, and the parts of the blocks it cuts.
    template <typename Whole, typename Part>
    void Walk(std::size_t from, std::size_t to, Whole whole, Part part) const {
        std::size_t k = from;
        while (k < to) {
            // With 130 samples, the range from 10 to 130 splits into the part 10 to 64, the whole
            // block 64 to 128 and the part 128 to 130. A short last block always counts as a part.
            const std::size_t end = std::min(to, (k / Block + 1) * Block);
            if (k % Block == 0 && end - k == Block) {
                whole(k / Block);
            } else {
                part(k, end);
            }
            k = end;
        }
    }

    std::vector<double> raw_;
    std::vector<double> cap_;
    std::vector<double> top_;
};

} // namespace

// Gives for each row the greatest depth of material it meets at any sample, 0 if it cuts only air.
// On a bar of radius 10, facing to radius 7 up to x = 5 gives 3; facing next to radius 5 up to x =
// 8 gives 5, from the untouched bar beyond x = 5, not the 2 left before it.
std::vector<double> OutlineSimulation::DepthsIntoStanding() const {
    std::vector<double> depths(rows_.size(), 0.0);
    // The bar begins at its end face, x = 0.
    const std::vector<double> at = Samples(0, std::max(Reach(), 0.0));
    Standing standing(at.size(), tools_.BarRadius);
    const auto range = [&at](const Piece& piece) {
        const auto from = std::lower_bound(at.begin(), at.end(), piece.From);
        const auto to = std::upper_bound(from, at.end(), piece.To);
        return std::pair{static_cast<std::size_t>(from - at.begin()),
                         static_cast<std::size_t>(to - at.begin())};
    };
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // How deep against what stood before the row, then what it leaves: past the axis a cut
        // takes what stands there and no more.
        for (const Piece& piece : pieces_[i]) {
            const auto [from, to] = range(piece);
            if (!piece.Arc) {
                depths[i] =
                    std::max(depths[i], standing.Highest(from, to) - std::max(piece.Level, 0.0));
                continue;
            }
            for (std::size_t k = from; k < to; ++k) {
                depths[i] = std::max(depths[i], standing.At(k) - std::max(piece.At(at[k]), 0.0));
            }
        }
        for (const Piece& piece : pieces_[i]) {
            const auto [from, to] = range(piece);
            if (!piece.Arc) {
                // Lowered to the axis at most, so a later row past the axis finds nothing left
                // there.
                standing.Lower(from, to, std::max(piece.Level, 0.0));
                continue;
            }
            standing.LowerEach(from, to,
                               [&](std::size_t k) { return std::max(piece.At(at[k]), 0.0); });
        }
    }
    return depths;
}

double OutlineSimulation::Reach() const {
    double reach = -Infinity;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        reach = std::max(reach, Span(i).second);
    }
    return reach;
}

// Returns sorted places at which a search can start: the ends and an even spread, every break and
// bend of the work in range, and three places between each two of these. Over 0 to 64 the even
// keys stand 1 apart, with places at quarters between. The ends may come in either order.
std::vector<double> OutlineSimulation::Samples(double from, double to) const {
    if (from > to) {
        std::swap(from, to);
    }
    std::vector<double> keys{from, to};
    for (int i = 1; i < Spread; ++i) {
        keys.push_back(from + (to - from) * i / Spread);
    }
    std::vector<double> at;
    const auto nudged = [&](double x) {
        // The outline can jump at a break, where the lower side holds, so the places just beside
        // it are needed to see the height on the other side.
        for (const double near : {x - Nudge(x), x, x + Nudge(x)}) {
            if (near >= from && near <= to) {
                at.push_back(near);
            }
        }
    };
    const auto begin = std::lower_bound(breaks_.begin(), breaks_.end(), from - Nudge(from));
    const auto end = std::upper_bound(breaks_.begin(), breaks_.end(), to + Nudge(to));
    for (auto it = begin; it != end; ++it) {
        keys.push_back(*it);
        nudged(*it);
    }
    for (const double bend : work_.Bends()) {
        if (bend >= from - Nudge(from) && bend <= to + Nudge(to)) {
            keys.push_back(bend);
            nudged(bend);
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] >= from && keys[i] <= to) {
            at.push_back(keys[i]);
        }
        if (i + 1 < keys.size()) {
            for (int j = 1; j <= Between; ++j) {
                const double x = keys[i] + (keys[i + 1] - keys[i]) * j / (Between + 1);
                if (x >= from && x <= to) {
                    at.push_back(x);
                }
            }
        }
    }
    // Places that differ in their last bits alone are one: one row's side where another's corner
    // begins, equal but for rounding, whose copies would part a cusp from the samples beside it.
    std::sort(at.begin(), at.end());
    // A thousandth of the nudge at the farther end, so nudged places survive: for 0 to 20 it is
    // 2e-11, against a smallest nudge of 1e-9.
    const double same = 1e-3 * Nudge(std::max(std::fabs(from), std::fabs(to)));
    at.erase(
        std::unique(at.begin(), at.end(), [same](double a, double b) { return b - a <= same; }),
        at.end());
    return at;
}

} // namespace globturn::simulation
