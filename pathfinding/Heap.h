#pragma once
// The open set of the A* search: a binary heap of grid nodes, sized to the
// grid once and reused by every search.
//
// Which of several equal nodes is expanded first decides which of several
// equally short paths is found, and every client must find the same one. So
// the sift order is fixed, as a swapping heap does it: up while the item
// compares greater than its parent; down toward the left child, or the right
// one when the left compares less than it, while the item compares less than
// that child. Greater means the lower fCost, then the lower hCost; equal on
// both compares equal and never moves.
//
// For speed each slot carries its item's order as one number, fCost x 2^32 +
// hCost (lower comes first), kept in an array of its own, so that sifting
// compares neighbouring numbers and never reads the nodes; and a sift moves
// the hole instead of swapping, which visits the same slots in the same order.

#include <cstdint>
#include <vector>

namespace HotFix_Common {

class Heap {
 public:
  // The order key of a node: lexicographic on (fCost, hCost) for hCost >= 0.
  static std::int64_t Key(int fCost, int hCost) {
    return static_cast<std::int64_t>(fCost) * 4294967296LL + static_cast<std::int64_t>(hCost);
  }

  // An item: the node, its key and (carried for the search, which then
  // needs to read nothing else of the node it expands) its grid position.
  struct Item {
    std::int64_t key = 0;
    int node = 0;
    std::uint32_t xy = 0;  // x + 65536 y
  };

  // Room for `maxHeapSize` items of nodes 0 .. maxHeapSize - 1.
  void Reset(int maxHeapSize) {
    keys.assign(static_cast<std::size_t>(maxHeapSize), 0);
    payloads.assign(static_cast<std::size_t>(maxHeapSize), Payload{});
    heapIndex.assign(static_cast<std::size_t>(maxHeapSize), 0);
    currentItemCount = 0;
  }
  int Capacity() const { return static_cast<int>(keys.size()); }
  int Count() const { return currentItemCount; }
  void Clear() { currentItemCount = 0; }

  void Add(const Item& item) { SortUp(currentItemCount++, item.key, Payload{item.node, item.xy}); }

  Item RemoveFirst() {
    const Item first{keys[0], payloads[0].node, payloads[0].xy};
    --currentItemCount;
    const auto last = static_cast<std::size_t>(currentItemCount);
    SortDown(keys[last], payloads[last]);
    return first;
  }

  // The node's key went down (a cheaper way to it): sift it up.
  void UpdateItem(const Item& item) { SortUp(heapIndexOf(item.node), item.key, Payload{item.node, item.xy}); }

  // The node's slot, as the last sift left it (stale once it left the heap).
  int HeapIndex(int node) const { return heapIndex[static_cast<std::size_t>(node)]; }

  bool Contains(int node) const {
    const int i = HeapIndex(node);
    return i < currentItemCount && payloads[static_cast<std::size_t>(i)].node == node;
  }

 private:
  struct Payload {
    int node = 0;
    std::uint32_t xy = 0;
  };

  int& heapIndexOf(int node) { return heapIndex[static_cast<std::size_t>(node)]; }

  // The item enters at slot i and rises while its key is below its parent's.
  void SortUp(int slot, std::int64_t key, Payload payload) {
    std::int64_t* k = keys.data();
    Payload* p = payloads.data();
    int* index = heapIndex.data();
    auto i = static_cast<std::size_t>(slot);
    while (i > 0) {  // the root is its own parent and compares equal
      const std::size_t parent = (i - 1) / 2;
      if (!(key < k[parent])) break;
      k[i] = k[parent];
      p[i] = p[parent];
      index[p[i].node] = static_cast<int>(i);
      i = parent;
    }
    k[i] = key;
    p[i] = payload;
    index[payload.node] = static_cast<int>(i);
  }

  // The last item enters at the root and sinks: while it compares less than
  // the better child (the left, or the right when the left compares less),
  // that child moves up. Done in two passes with the same outcome: the hole
  // first runs down the line of better children to the bottom, then the item
  // climbs back while the child above it on that line would not have moved
  // (the item does not compare less than it: its key is not below the
  // item's, equal included). The keys along the line only grow, so it stops
  // exactly where a single pass would have stopped, with the same items
  // moved; but the first pass needs one comparison a level and no test
  // against the item.
  void SortDown(std::int64_t key, Payload payload) {
    std::int64_t* k = keys.data();
    Payload* p = payloads.data();
    int* index = heapIndex.data();
    // Unsigned slot numbers: no sign extension on the path from one level's
    // comparison to the next level's loads.
    const auto count = static_cast<std::size_t>(currentItemCount);
    std::size_t i = 0;
    while (true) {
      const std::size_t left = i * 2 + 1;
      if (left >= count) break;
      const std::size_t right = left + 1;
      const std::size_t child = left + static_cast<std::size_t>(right < count && k[left] > k[right]);
      k[i] = k[child];
      p[i] = p[child];
      index[p[i].node] = static_cast<int>(i);
      i = child;
    }
    while (i > 0) {
      const std::size_t parent = (i - 1) / 2;
      if (!(key <= k[parent])) break;
      k[i] = k[parent];
      p[i] = p[parent];
      index[p[i].node] = static_cast<int>(i);
      i = parent;
    }
    k[i] = key;
    p[i] = payload;
    index[payload.node] = static_cast<int>(i);
  }

  std::vector<std::int64_t> keys;
  std::vector<Payload> payloads;
  // Node to slot, in a compact array of its own: sifting writes it for every
  // item it moves.
  std::vector<int> heapIndex;
  int currentItemCount = 0;
};

}  // namespace HotFix_Common
