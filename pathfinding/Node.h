#pragma once
// One cell of the path grid.
//
// The search state of a node (its costs, parent and heap slot) lives in the
// pathfinder's flat arrays, indexed like the grid (see SearchNode in
// Pathfinding.h): the search then walks small contiguous records instead of
// whole nodes, and the grid stays read-only while paths are searched.

#include <string>

#include "battle/Common.h"

namespace HotFix_Common {

struct Node {
  bool walkable = false;
  bool buildable = false;
  // 0, or 10 for blocked ground.
  int movementPenalty = 0;
  int gridX = 0;
  int gridY = 0;
  // The cell centre.
  FixVector3 worldPosition;

  // "walkable = True, buildable = False, worldPosition = x:.. y:.. z:.., gridX = 3, gridY = 4"
  std::string ToString() const;
};

}  // namespace HotFix_Common
