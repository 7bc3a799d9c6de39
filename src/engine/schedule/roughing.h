// Passes at the Largest Depth Of Cut: before a row that would cut deeper than that into the
// material standing before it, passes of the same tool take the material down that far at a time.
#pragma once

#include "cut_schedule.h"
#include "outline_geometry.h"

namespace globturn {

// Inserts the passes the job's depth limit asks for, each marked as roughing, and moves the
// stretches' first rows with them. Nothing without a limit. Throws CutError past the table's room.
void AddRoughingPasses(const CutJob& job, const OutlineGeometry& geometry, CutSchedule& schedule);

} // namespace globturn
