// Which of the rows' contacts on the finished work the picture joins: the pairs each step leaves
// a leftover between (end-side and, in a valley, chuck-side, and under a valley's deepest layer),
// where a row's step starts, and a valley layer's chuck-side contact where it has one.
#pragma once

#include "cut_schedule.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace globturn {

// Whether a valley layer has a chuck-side contact of its own on the work: beyond its end-side
// one, under its tool. `size` is the picture's, for the rounding allowed.
bool ChuckSideOnTheWork(const CutRow& row, const Outline& finished, double size);

// Whether a finishing cut touches the work within its own stretch: the first cuts of a flank that
// begins level with the top before it touch that top first, far back along the bed, and neither
// step from there nor leave a leftover reaching back to it.
bool TouchesItsStretch(const CutRow& row, const CutSchedule& schedule, double size);

struct LeftoverPair {
    Contact From;
    Contact To;
    std::size_t Row = 0; // the cut whose step leaves it
};

// What each step leaves for the file, in the order of the rows: between each finishing cut and
// the one before it in its stretch, on the end-side flank, and in a valley on the chuck-side
// flank too; then under the deepest layer of each valley, between its two contacts.
std::vector<LeftoverPair> LeftoverPairs(const CutSchedule& schedule, double size);

// For each row, the finishing cut whose contact its step starts from: the last one before it
// that touched its own stretch, where that stands no further along; none for a roughing pass.
std::vector<std::optional<std::size_t>> StepStarts(const CutSchedule& schedule, double size);

} // namespace globturn
