// What a row says beyond where its tool stands: its number, its moves from the row before and the
// readings of both dials that put the tool there.
#pragma once

#include "cut_job.h"
#include "dial_reading.h"

#include <vector>

namespace globturn {

struct CutRow;

// The two dials as the job sets them.
struct Dials {
    DialSetting Long;
    DialSetting Cross;
    double CrossScale = 1; // 2 where a cross division comes off the diameter
};

Dials DialsOf(const CutJob& job);

// Fills in each row's number, its moves from the row before (none for the first) and its
// readings: XF and XS on the longitudinal dial, YF on the cross dial. Throws CutError for a
// dial's fault, the rows before the one it stops at kept. At whole divisions the readings are
// written whole.
void ReadRows(std::vector<CutRow>& rows, const Dials& dials, bool whole = false);

} // namespace globturn
