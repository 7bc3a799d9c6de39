/*
 * Turns a contact into tool coordinates: radius 9 under a bar radius of 10 gives depth 1 and
 * diameter 18.
 */
#include "tool_position.h"

namespace globturn {

ToolGeometry ToolFor(const CutJob& job) {
    return {0.5 * job.BarDiameter};
}

ToolPosition PlaceTool(const Contact& contact, const ToolGeometry& tool) {
    return {contact.X, tool.BarRadius - contact.R, 2 * contact.R};
}

} // namespace globturn
