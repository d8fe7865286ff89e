#pragma once
// A* over the path grid: octile integer costs, the blocked-ground penalty, and
// a binary heap as the open set.
//
// The search is part of the lockstep contract: every client must find the
// same path, not merely one of the same length. So the neighbour order, the
// heap's sift and compare order and the update rule are fixed; speed comes
// only from layout and reuse: one small flat record per node (with a copy of
// its walkability and penalty, taken again whenever the grid's revision
// changes), a heap sized once, and open and closed flags stamped with a
// search number instead of new sets per search.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/Common.h"
#include "pathfinding/Heap.h"
#include "pathfinding/PathRequest.h"
#include "pathfinding/SearchNode.h"
#include "pathfinding/Terrain.h"

namespace HotFix_Common {

class Pathfinding {
 public:
  // GridError when the grid is not built.
  explicit Pathfinding(std::shared_ptr<Terrain> grid);

  // The path from the node under pathStart to the node under pathEnd: the
  // look points from the node after the start, through every turn, to the
  // last node and then pathEnd itself. Empty with success false when either
  // node is blocked or no path exists.
  PathResult FindPath(const PathRequest& request);
  void FindPath(const PathRequest& request, const std::function<void(PathResult)>& callback);

  // 14 per diagonal step and 10 per straight one.
  static int GetDistance(const Node& a, const Node& b);

  // Walks from start along direction in half-node steps and returns the last
  // walkable point before distance is used up.
  FixVector3 GetNewPosition(FixVector3 start, FixVector3 direction, Fix64 distance) const;

  bool CheckWalkable(const FixVector3& position) const;
  const Node* NodeFromWorldPoint(const FixVector3& position) const { return m_grid->NodeFromWorldPoint(position); }
  const Node* NodeFormXY(int x, int y) const { return m_grid->NodeFormXY(x, y); }
  FixVector3 GetRandomWalkablePosition() { return m_grid->GetRandomWalkablePosition(); }
  // Passed to the grid as row x, column y.
  FixVector3 GetRandomWalkablePositionInZone(int x, int y) { return m_grid->GetRandomWalkablePositionInZone(x, y); }
  Fix64 NodeRadius() const { return Fix64(m_grid->nodeRadius); }

  Terrain& grid() { return *m_grid; }
  const Terrain& grid() const { return *m_grid; }
  // The search state of node `index` as the last searches left it.
  SearchNode SearchState(int index) const;

 private:
  // Sizes the search state to the grid and takes over the nodes' flags and
  // penalties when the grid changed since.
  void ensureSized();
  std::uint32_t nextSearchStamp();
  // The search proper; without penalties on walkable ground (every map's
  // case) it need not read them.
  template <bool kPenalties>
  int Search(int start, int target, int targetX, int targetY, int startX, int startY);
  std::vector<FixVector3> RetracePath(int start, int end, const FixVector3& endPoint);
  std::vector<FixVector3> SimplifyPath(const std::vector<int>& nodes, const FixVector3& endPoint) const;

  // Everything the search reads and writes of a node, in one small record.
  struct HotNode {
    // 2 x stamp: open in the running search; 2 x stamp + 1: closed;
    // kBlocked: not walkable; other values: not reached yet. So one test
    // skips blocked and closed nodes, and nothing is cleared between searches.
    std::uint32_t status = 0;
    int gCost = 0;
    int parent = 0;
    int hCost = 0;
  };
  static constexpr std::uint32_t kBlocked = 0xffffffffu;

  std::shared_ptr<Terrain> m_grid;
  std::uint64_t m_revision = ~std::uint64_t{0};
  std::vector<HotNode> m_nodes;
  // The nodes' movementPenalty, taken over from the grid, and whether any
  // walkable node has one.
  std::vector<int> m_penalty;
  bool m_penalties = false;
  std::uint32_t m_stamp = 0;
  Heap openSet;
  std::vector<int> m_retrace;
};

}  // namespace HotFix_Common
