/*
 * Searches a built Terrain in two ways that share no search code with each other. ShortestCost is
 * a free function that keeps nothing between calls and returns a cost. LiteralAStar copies the
 * nodes when constructed and returns coordinates, so it does not notice a later rebuild of the
 * terrain. Its heap, costs and parents carry over from one FindPath to the next, which makes the
 * sequence of calls on one object part of what it reproduces. Neither checks the given
 * coordinates, which must lie inside the grid.
 */
#pragma once
// Two references for the A* search, written plainly and on their own:
//  - ShortestCost: Dijkstra over the same graph and integer costs (which
//    neighbours exist, 10 and 14 per step, the entered node's penalty);
//  - LiteralAStar: the search rules written out the slow, obvious way (node
//    objects, a neighbour list per expansion, a set for the closed nodes, the
//    open set emptied item by item, costs and parents never reset), to pin
//    which of several equally short paths is found.

#include <climits>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "pathfinding/Terrain.h"

namespace pftest {

using namespace HotFix_Common;

// Cost between two nodes on open ground: diagonal steps for the shorter distance, straight ones
// for the rest. For dx = 5 and dy = 2 that is 2 x 14 + 3 x 10 = 58; for neighbours it is 10 or 14.
inline int OctileCost(int ax, int ay, int bx, int by) {
  const int dx = ax > bx ? ax - bx : bx - ax;
  const int dy = ay > by ? ay - by : by - ay;
  return dx > dy ? 14 * dy + 10 * (dx - dy) : 14 * dx + 10 * (dy - dx);
}

// INT_MAX when unreachable (or either end blocked).
inline int ShortestCost(const Terrain& t, int sx, int sy, int ex, int ey) {
  const int w = t.gridSizeX(), h = t.gridSizeY();
  // NodeFormXY gives null outside the grid, so the neighbour loop tests the bounds before it calls
  // this.
  auto walk = [&](int x, int y) { return t.NodeFormXY(x, y)->walkable; };
  if (!walk(sx, sy) || !walk(ex, ey)) return INT_MAX;
  std::vector<int> dist(static_cast<std::size_t>(w * h), INT_MAX);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  dist[static_cast<std::size_t>(sx + sy * w)] = 0;
  queue.push({0, sx + sy * w});
  while (!queue.empty()) {
    auto [d, i] = queue.top();
    queue.pop();
    // A node is pushed again when a cheaper way to it turns up, and its older entry stays queued.
    // That entry no longer matches dist and is skipped.
    if (d != dist[static_cast<std::size_t>(i)]) continue;
    const int x = i % w, y = i / w;
    // The first current entry popped for the end is final, because each further step adds at least
    // 10 as long as penalties are not negative.
    if (x == ex && y == ey) return d;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = x + dx, ny = y + dy;
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h || !walk(nx, ny)) continue;
        // A diagonal step into a node with penalty 10 costs 14 + 10 = 24. The start's own penalty
        // is not counted.
        const int nd = d + ((dx != 0 && dy != 0) ? 14 : 10) + t.NodeFormXY(nx, ny)->movementPenalty;
        const int j = nx + ny * w;
        if (nd < dist[static_cast<std::size_t>(j)]) {
          dist[static_cast<std::size_t>(j)] = nd;
          queue.push({nd, j});
        }
      }
  }
  return INT_MAX;
}

class LiteralAStar {
 public:
  struct RefNode {
    bool walkable;
    int penalty, gridX, gridY;
    int gCost = 0, hCost = 0;
    RefNode* parent = nullptr;
    int heapIndex = 0;
    int fCost() const { return gCost + hCost; }
    // The sign is turned round: a positive result means this node goes first. Total cost 20
    // against 30 gives 1; on equal totals the smaller hCost wins.
    int CompareTo(const RefNode& o) const {
      int compare = fCost() < o.fCost() ? -1 : (fCost() > o.fCost() ? 1 : 0);
      if (compare == 0) compare = hCost < o.hCost ? -1 : (hCost > o.hCost ? 1 : 0);
      return -compare;
    }
  };

  // Stores row by row, the order node() indexes by. The vector must not grow afterwards, since
  // parents and heap entries point into it.
  explicit LiteralAStar(const Terrain& t) : w(t.gridSizeX()), h(t.gridSizeY()) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Node* n = t.NodeFormXY(x, y);
        nodes.push_back(RefNode{n->walkable, n->movementPenalty, x, y});
      }
  }

  // The nodes from the start to the end, start included; empty on failure.
  std::vector<std::pair<int, int>> FindPath(int sx, int sy, int ex, int ey) {
    while (count > 0) RemoveFirst();
    // Sized once to the node count, which suffices because a node is added only while it is not in
    // the heap.
    if (items.empty()) items.resize(nodes.size());
    RefNode* start = &node(sx, sy);
    RefNode* end = &node(ex, ey);
    start->parent = start;
    start->gCost = 0;
    // Comes after the start was changed, so even a refused search leaves its mark on that node.
    if (!start->walkable || !end->walkable) return {};
    std::set<RefNode*> closed;
    Add(start);
    while (count > 0) {
      RefNode* current = RemoveFirst();
      closed.insert(current);
      if (current == end) {
        std::vector<std::pair<int, int>> path;
        for (RefNode* n = end; n != start; n = n->parent) path.insert(path.begin(), {n->gridX, n->gridY});
        path.insert(path.begin(), {start->gridX, start->gridY});
        return path;
      }
      std::vector<RefNode*> neighbours;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int x = current->gridX + dx, y = current->gridY + dy;
          if ((dx != 0 || dy != 0) && x >= 0 && y >= 0 && x < w && y < h) neighbours.push_back(&node(x, y));
        }
      // The neighbours run by x and then y. This order decides ties, so changing it can change
      // which of several equal paths is returned.
      for (RefNode* n : neighbours) {
        if (!n->walkable || closed.count(n)) continue;
        const int cost = current->gCost + OctileCost(current->gridX, current->gridY, n->gridX, n->gridY) + n->penalty;
        // A gCost left from an earlier search does no harm: a node outside the open set is
        // overwritten whatever its old cost.
        if (cost < n->gCost || !Contains(n)) {
          n->gCost = cost;
          n->hCost = OctileCost(n->gridX, n->gridY, end->gridX, end->gridY);
          n->parent = current;
          if (!Contains(n))
            Add(n);
          else
            SortUp(n);
        }
      }
    }
    return {};
  }

 private:
  RefNode& node(int x, int y) { return nodes[static_cast<std::size_t>(x + y * w)]; }

  void Add(RefNode* item) {
    item->heapIndex = count;
    items[static_cast<std::size_t>(count)] = item;
    SortUp(item);
    count++;
  }
  // Needs count > 0. The last item moves to the root and sinks; when one item was left, count is
  // now 0 and SortDown returns at once.
  RefNode* RemoveFirst() {
    RefNode* first = items[0];
    count--;
    items[0] = items[static_cast<std::size_t>(count)];
    items[0]->heapIndex = 0;
    SortDown(items[0]);
    return first;
  }
  // heapIndex is not cleared on removal, so it is trusted only if it is below count and that slot
  // still holds this item.
  bool Contains(RefNode* item) const {
    return item->heapIndex < count && items[static_cast<std::size_t>(item->heapIndex)] == item;
  }
  void SortDown(RefNode* item) {
    while (true) {
      const int left = item->heapIndex * 2 + 1, right = item->heapIndex * 2 + 2;
      if (left >= count) return;
      // The right child is taken only when strictly better, so ties go to the left.
      int swapIndex = left;
      if (right < count && items[static_cast<std::size_t>(left)]->CompareTo(*items[static_cast<std::size_t>(right)]) < 0)
        swapIndex = right;
      if (item->CompareTo(*items[static_cast<std::size_t>(swapIndex)]) < 0)
        Swap(item, items[static_cast<std::size_t>(swapIndex)]);
      else
        return;
    }
  }
  void SortUp(RefNode* item) {
    // At the root this is -1 / 2 = 0, so the item is compared with itself, gives 0 and the loop
    // ends.
    int parentIndex = (item->heapIndex - 1) / 2;
    while (true) {
      RefNode* parent = items[static_cast<std::size_t>(parentIndex)];
      if (item->CompareTo(*parent) > 0)
        Swap(item, parent);
      else
        break;
      parentIndex = (item->heapIndex - 1) / 2;
    }
  }
  void Swap(RefNode* a, RefNode* b) {
    // Both slots are written through the old indices before those are exchanged.
    items[static_cast<std::size_t>(a->heapIndex)] = b;
    items[static_cast<std::size_t>(b->heapIndex)] = a;
    std::swap(a->heapIndex, b->heapIndex);
  }

  int w, h;
  std::vector<RefNode> nodes;
  std::vector<RefNode*> items;
  int count = 0;
};

}  // namespace pftest
