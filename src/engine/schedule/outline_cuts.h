// An outline of any spans cut stretch by stretch: each flank with the facing tool, each valley
// with the valley tool in layers, and where the work is parted off, the cut that parts it.
#pragma once

#include "cut_schedule.h"
#include "outline_geometry.h"
#include "valley_cuts.h"

#include <stop_token>

namespace globturn {

// The tools as the job gives them: the facing tool's corner (0 for sharp), the valley tool's
// width and corners (the facing tool's where the job gives none of their own).
double FacingCornerOf(const CutJob& job);
ValleyTool ValleyToolOf(const CutJob& job);

// Appends the rows of every stretch of the outline to `schedule` (where the tools stand, what
// they touch and leave; not yet the dials), and the stretches themselves. Throws CutError where
// the plans pass the table's room or their arithmetic faults; ScheduleStopped at the next cut
// once `stop` is requested.
void CutOutline(const CutJob& job, const OutlineGeometry& geometry, CutSchedule& schedule,
                std::stop_token stop = {});

} // namespace globturn
