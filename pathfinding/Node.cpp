/*
 * Formats a node's flags, world position and grid coordinates as one line of text; the movement
 * penalty is left out.
 */
#include "pathfinding/Node.h"

namespace HotFix_Common {

namespace {
const char* boolText(bool b) { return b ? "True" : "False"; }
}  // namespace

std::string Node::ToString() const {
  return std::string("walkable = ") + boolText(walkable) + ", buildable = " + boolText(buildable) +
         ", worldPosition = " + worldPosition.ToString() + ", gridX = " + std::to_string(gridX) +
         ", gridY = " + std::to_string(gridY);
}

}  // namespace HotFix_Common
