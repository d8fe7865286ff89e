#pragma once
// Boost.Graph's astar_search on a path grid: the same nodes, the same
// neighbours (walkable nodes, eight directions, diagonals between blocked
// corners included), the same integer costs (10 or 14 plus the entered
// node's penalty) and the same octile heuristic.

#include <memory>
#include <vector>

#include "pathfinding/Terrain.h"

namespace pfbench {

class BoostGridSearch {
 public:
  explicit BoostGridSearch(const HotFix_Common::Terrain& grid);
  ~BoostGridSearch();
  // The cost of the shortest path, or -1 when there is none.
  int Search(int start, int goal);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace pfbench
