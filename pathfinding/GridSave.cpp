#include "pathfinding/GridSave.h"

#include <string>

#include "battle/ports/LogTools.h"

namespace HotFix_Common {

std::vector<std::uint8_t> SaveGrid(Pathfinding& pathfinding) {
  Terrain& grid = pathfinding.grid();
  const Fix64 minDistance = grid.nodeDiameter();
  // Blocking a node that has no path to the origin never cuts another node's
  // path there (no such path runs through it), so the nodes are blocked once
  // all are tested, with the same outcome as blocking each as it is found.
  std::vector<const Node*> unreachable;
  for (const Node& node : grid.grid()) {
    if (!node.walkable) continue;
    if (!(FixVector3::Magnitude(node.worldPosition) > minDistance)) continue;
    if (!pathfinding.FindPath(PathRequest{node.worldPosition, FixVector3::Zero, {}}).success) unreachable.push_back(&node);
  }
  for (const Node* node : unreachable) grid.SetNode(node->gridX, node->gridY, false, node->buildable, 10);
  LogTools::Log(std::to_string(grid.gridSizeX()) + ", " + std::to_string(grid.gridSizeY()));
  return EncodeGridBytes(grid);
}

std::vector<std::uint8_t> EncodeGridBytes(const Terrain& grid) {
  std::vector<std::uint8_t> bytes(grid.grid().size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const Node& node = grid.grid()[i];
    bytes[i] = node.walkable ? (node.buildable ? 3 : 1) : 0;
  }
  return bytes;
}

}  // namespace HotFix_Common
