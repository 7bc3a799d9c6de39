// A form's outline as the points a machinist types: what the Outline page takes when a form is
// copied into it, to be edited there.
#pragma once

#include "outline.h"
#include "outline_text.h"

#include <vector>

namespace globturn {

// The points of the outline's turned spans, from the end of the bar towards the chuck: each
// span's start, an arc's radius signed as typed (+ convex, − a cove), and the last span's end.
// What is only drawn (a ball's second half left to the parting, the bar beyond the work) is left
// out, as the typed outline's bar stands beyond its last point.
std::vector<OutlinePointInput> OutlinePointsOf(const Outline& outline);

} // namespace globturn
