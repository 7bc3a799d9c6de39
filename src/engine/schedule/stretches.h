// The stretches an outline is cut in, from the end of the bar towards the chuck: flanks, which
// rise above everything before them and are cut with the facing tool from the end of the bar on,
// and valleys, which lie below a highest point before them and are cut with the valley tool in
// layers from the top down.
#pragma once

#include "outline_geometry.h"

#include <cstdint>
#include <vector>

namespace globturn {

// PartOff: the cut that parts the work off at its last point, when no valley runs to it.
enum class StretchKind : std::uint8_t { Flank, Valley, PartOff };

struct Stretch {
    StretchKind Kind = StretchKind::Flank;
    int Number = 1; // counted for each kind on its own, from 1
    // Along the bed: a flank from its lowest point to its highest; a valley from the highest point
    // before it to where the outline rises back to that height, or to the end of the work.
    double From = 0;
    double To = 0;
    // A valley's first layer stands at the height of the highest point before it.
    double Top = 0;
    // A valley that rises back to Top at To has a chuck-side flank; one that runs to the end of the
    // work has none.
    bool ClosesAtTop = false;
};

// The flanks and valleys of the work in order along the bed. A flank that stands at the bar's
// radius all along is left out: it needs no cut.
std::vector<Stretch> StretchesOf(const OutlineGeometry& geometry);

// Where a rising or falling piece of the outline reaches `height`: its X, the piece's own span
// taken as monotone.
double WhereSpanReaches(const OutlineSpan& span, double height);

// The outward normal of the outline at a span's start (`atEnd` false) or end: pointing away from
// the work.
Point OutwardNormal(const OutlineSpan& span, bool atEnd);

} // namespace globturn
