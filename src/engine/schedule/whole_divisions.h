// Readings a dial can be set to: every tool position moved to the nearest whole division away
// from the ball, the table's numbers then those of the positions the tool really takes, and the
// leftover measured on the outline those cuts leave.
#pragma once

#include "cut_job.h"
#include "cut_schedule.h"

#include <stop_token>

namespace globturn {

// The schedule of a job whose readings are whole divisions. Every row's tool is moved to where both
// dials read whole divisions, never into the ball: along the bed the way that takes the shaping
// corner off the ball's surface (towards the end of the bar in the first half, towards the chuck in
// the second), the cross slide shallower; the cut that parts the work off goes deeper, so that it
// still parts. XF, YF, WD, DX, DY, the readings and the contact follow; a cut that lands where the
// one before stands is dropped, as it cuts nothing. The leftover of each row since the one before,
// and the band past a first half that stopped short, are then measured on the outline the rows'
// cuts leave: its greatest height above the ball between the two cuts' contacts. The plan by the
// largest leftover adds cuts between until the set-back cuts meet the leftover asked. A dial's
// fault ends the schedule, as it ends the planned one; a fault in setting back or measuring ends
// it without rows, which stood only partly set back. A requested `stop` ends it unfinished at
// its next pass.
void RecomputeAtWholeDivisions(const CutJob& job, CutSchedule& schedule, std::stop_token stop = {});

} // namespace globturn
