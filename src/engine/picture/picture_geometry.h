// The geometry the picture draws from the finished outline and the rows: the finished work, its
// points between two places along the bed, the higher of two lines, and the tools. Every kind of
// span is read the same way; nothing here asks which form the job is.
#pragma once

#include "cut_schedule.h"
#include "outline.h"
#include "picture_point.h"
#include "turned_outline.h"

#include <span>
#include <vector>

namespace globturn {

// The finished work's outline from the axis at the end of the bar along its upper side, span by
// span, and down to the axis at its far end: for a ball the half circle from (0, 0) through
// (R, R) to (2R, 0); with a neck, the circle down to the neck and the neck on towards the chuck, as
// far as `neckEnd` when the cuts reach past where the neck begins. Nothing for no spans.
void AppendFinishedOutline(std::vector<PicturePoint>& out, const Outline& outline,
                           double neckEnd = 0);

// The finished work from x0 to x1 along the bed, in order: where it leaves x0, the ends of its
// spans between (both of a face's), its arcs in steps of half a degree at most, and where it comes
// to x1. A face standing at x0 or x1 is not walked.
void AppendFinishedBetween(std::vector<PicturePoint>& out, const Outline& outline, double x0,
                           double x1);

// How far the point stands from the finished work's outline.
double DistanceToFinished(const Outline& outline, PicturePoint point);

// The higher of two lines over the same stretch of the bed, each running along it or straight up
// or down, never back: `line` where it is the higher, `floor` where that is, and the places where
// they cross.
void AppendHigherOf(std::vector<PicturePoint>& out, std::span<const PicturePoint> line,
                    std::span<const PicturePoint> floor);

// The width a tool is drawn: its own, or `width` for one that has none (the facing tool's shank).
double DrawnToolWidth(const CutRow& row, const CuttingTools& tools, double width);

// The tool's end in outline with its chuck-side face at `face`: the facing tool's rounded corner
// at the bottom of that face, its body reaching towards the end of the bar; the valley tool's two
// rounded corners, its body reaching back from its face by its width. Lying over the band the
// row cut, from its underside up to ToolOutlineHeight above it.
void AppendToolOutline(std::vector<PicturePoint>& out, const CutRow& row, const CuttingTools& tools,
                       double width, double face);

// How far above its underside the tool's outline reaches.
double ToolOutlineHeight(double width);

} // namespace globturn
