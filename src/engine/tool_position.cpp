#include "tool_position.h"

namespace globturn {

ToolPosition PlaceTool(const Contact& contact, const ToolGeometry& tool) {
    return {contact.X, tool.BarRadius - contact.R, 2 * contact.R};
}

} // namespace globturn
