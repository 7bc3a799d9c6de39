// The geometry the picture draws, from the job, the tool and the contact points: the finished
// outline, the surface between two contacts and the tool. The steps are the outline the cuts
// leave (turned_outline.h), which follows the tool's corner and width by itself.
#pragma once

#include "cut_job.h"
#include "cut_schedule.h"
#include "picture_point.h"
#include "outline.h"
#include "tool_position.h"

#include <vector>

namespace globturn {

// The finished work's outline from the axis at the end of the bar along its upper side, segment
// by segment, and down to the axis at its far end: for a ball the half circle from (0, 0) through
// (R, R) to (2R, 0); with a neck, the circle down to the neck and the neck on towards the chuck, as
// far as `neckEnd` when the cuts reach past where the neck begins. Nothing for no spans.
void AppendFinishedOutline(std::vector<PicturePoint>& out, const Outline& profile,
                           double neckEnd = 0);

// Whether the pair of cuts leaves material above the ball between them: not across the halves.
bool LeavesLeftover(const CutRow& from, const CutRow& to);

// The finished surface from one contact to another, both included, in steps fine enough to look
// smooth at any size.
void AppendSurface(std::vector<PicturePoint>& out, const Contact& from, const Contact& to,
                   const Outline& profile);

// The tool's end in outline at a row: square, with its corner's radius on the corner that shapes
// this half, lying over the band it has cut; drawn `width` wide where the tool has no width of
// its own.
void AppendToolOutline(std::vector<PicturePoint>& out, const CutRow& row, const ToolGeometry& tool,
                       double width);

// How far above its corner the tool's outline reaches.
double ToolOutlineHeight(double width);

} // namespace globturn
