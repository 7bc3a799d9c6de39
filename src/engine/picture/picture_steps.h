// The steps the cuts leave between two contacts on the finished work, and what each step leaves
// there for the file: both drawn from the outline all the cuts leave (turned_outline.h), which
// follows each tool's corners, width and traverse by itself.
#pragma once

#include "outline.h"
#include "picture_point.h"
#include "tool_position.h"
#include "turned_outline.h"

#include <cstdint>
#include <vector>

namespace globturn {

// The outline the cuts leave from one contact to a later one along the bed, both contacts exact
// at its ends; at a step (a tool's side) on either end, only the side's part between them. With
// `last`, it goes on as far as the cuts reach and up the last tool's side to the bar. Never below
// the axis.
void AppendStaircase(std::vector<PicturePoint>& points, std::vector<OutlinePoint>& line,
                     const TurnedOutline& outline, const Contact& from, const Contact& to,
                     bool last);

// What is left for the file between two contacts on the finished work, either way along the bed:
// from the nearer the end of the bar to the other along the outline the cuts leave, never below
// the finished work, then back along the finished work. Gives how many points the first side
// takes.
std::uint32_t AppendLeftover(std::vector<PicturePoint>& points, std::vector<OutlinePoint>& line,
                             const TurnedOutline& outline, const Outline& finished, Contact a,
                             Contact b);

} // namespace globturn
