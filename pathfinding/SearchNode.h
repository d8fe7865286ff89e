#pragma once
// The search state of one grid node, as the searches left it. Each search
// writes what it uses and nothing clears the rest: costs and parents of
// earlier searches stay (and never affect a later search, which sets a node's
// costs and parent whenever it first reaches it).

namespace HotFix_Common {

struct SearchNode {
  int gCost = 0;
  int hCost = 0;
  // Node index of the parent.
  int parent = 0;
  // Slot in the open set's heap.
  int heapIndex = 0;

  int fCost() const { return gCost + hCost; }
};

}  // namespace HotFix_Common
