// The outline of the work as it stands after the rows cut so far, taken one row at a time, so that
// the picture can tell what each row removed from what stood before it. The rows of a flank or a
// ball's first half reach further along at every cut: only what stands above a tool's lowest
// point, from the first place it does, is looked at, and a table of tens of thousands of rows is
// taken in a time that grows with its rows.
#pragma once

#include "turned_outline.h"

#include <span>
#include <vector>

namespace globturn {

class StandingOutline {
public:
    explicit StandingOutline(double barRadius) : barRadius_(barRadius) {}

    // What a tool's underside took: the part of the bed where it went below what stood, and what
    // stood there before it.
    struct Taken {
        double From = 0;
        double To = 0;
        std::vector<OutlinePiece> Before;
    };

    // Takes the underside (pieces in order along the bed) through what stands; false, and nothing
    // changed, where it nowhere went below. What stood before is kept only when asked for.
    bool Take(std::span<const OutlinePiece> underside, Taken& taken, bool keepBefore = true);

    // What stands over [from, to]: the pieces clipped to it, the bar beyond the cuts' reach.
    std::vector<OutlinePiece> Over(double from, double to) const;

    // The first place from `from` on where anything stands higher than `height`: a tool whose
    // underside stands nowhere lower than that takes nothing before it.
    double FirstAbove(double from, double height) const;

private:
    void ReachTo(double x);
    void Replace(std::size_t first, std::size_t last);
    void RefreshHighest(std::size_t from);

    std::vector<OutlinePiece> pieces_; // from the end face to reach_, one after another
    std::vector<double> highest_;      // the highest point of pieces_[0..i]
    double reach_ = 0;
    double barRadius_ = 0;
    // Kept from one row to the next: a table's rows are taken thousands at a time.
    std::vector<OutlinePiece> standing_, lower_, with_, joined_;
};

} // namespace globturn
