// A valley cut with the valley tool in layers from the top down: each layer feeds in with the
// tool's end-side corner on the valley's end-side flank and traverses towards the chuck until its
// chuck-side corner meets the chuck-side flank, or the end of the work. Both flanks' steps leave
// what the plan asks. Where a highest point within the valley parts it below that height, the
// layers go on in each part on its own.
#pragma once

#include "outline_geometry.h"
#include "stretch_cuts.h"
#include "stretches.h"

#include <optional>
#include <vector>

namespace globturn {

struct ValleyTool {
    double Width = 0;
    double CornerRadius = 0; // of both its bottom corners
};

struct ValleyCutsResult {
    std::vector<PlacedCut> Cuts; // XF and XS read the tool's chuck-side face
    // What the deepest layer leaves where the tool cannot reach further (a valley narrower than
    // the tool, a cove tighter than its corner); nothing where it reaches the bottom.
    std::optional<Unreached> Left;
};

// The layers of the valley as the plan places them. Throws CutError past the room the plan has.
ValleyCutsResult ValleyCuts(const OutlineGeometry& geometry, const Stretch& valley,
                            const ValleyTool& tool, const StretchPlan& plan);

// The leftover on each flank of the step from a layer to the next one down.
double ValleyLeftover(const OutlineGeometry& geometry, const PlacedCut& above,
                      const PlacedCut& below, const ValleyTool& tool, bool chuckSideFlank);

} // namespace globturn
