// What each row of a schedule takes off the bar, as the picture fills it. Where a stretch's cuts
// step along the bed one beside the next (a flank's facing cuts, a valley's plunges), each cut's
// band is the slice of what the stretch removed from the place of the cut before to its own, so
// that the bands of a long table lie side by side and join into one on a device. Where they do not
// (a valley's layers, one under the next, and roughing passes), a row's band is exactly what its
// tool took from what stood before it: a traverse from XF to XS, both its corners.
#pragma once

#include "cut_schedule.h"
#include "picture_point.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace globturn {

struct CutBand {
    std::size_t Row = 0;
    std::uint32_t First = 0; // its points
    std::uint32_t Count = 0;
    // Its upper side, from its left end to its right, is its first OuterCount points; the rest
    // run back along its lower side.
    std::uint32_t OuterCount = 0;
    bool Roughing = false;
};

// Appends to `points` the band of every row of the schedule that removes something, in the order
// of the rows, above the axis only; its arcs in chords of at most `arcStep` radians.
std::vector<CutBand> AppendCutBands(std::vector<PicturePoint>& points, const CutSchedule& schedule,
                                    double arcStep);

} // namespace globturn
