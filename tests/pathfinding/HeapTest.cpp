// The open set against a plain swapping heap written from the rules, under
// random operations with many equal keys: the same items come out in the
// same order, and every item sits in the same slot.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pathfinding/Heap.h"

namespace {

using HotFix_Common::Heap;

// Swaps as the rules say; keys compare as (fCost, hCost).
class SwapHeap {
 public:
  explicit SwapHeap(int n) : items(static_cast<std::size_t>(n)), index(static_cast<std::size_t>(n)), key(static_cast<std::size_t>(n)) {}
  void Add(int node, std::int64_t k) {
    key[static_cast<std::size_t>(node)] = k;
    index[static_cast<std::size_t>(node)] = count;
    items[static_cast<std::size_t>(count)] = node;
    SortUp(node);
    ++count;
  }
  int RemoveFirst() {
    const int first = items[0];
    --count;
    items[0] = items[static_cast<std::size_t>(count)];
    index[static_cast<std::size_t>(items[0])] = 0;
    SortDown(items[0]);
    return first;
  }
  void Update(int node, std::int64_t k) {
    key[static_cast<std::size_t>(node)] = k;
    SortUp(node);
  }
  int Slot(int node) const { return index[static_cast<std::size_t>(node)]; }
  int count = 0;

 private:
  // > 0: a is taken before b.
  int Compare(int a, int b) const {
    const auto ka = key[static_cast<std::size_t>(a)], kb = key[static_cast<std::size_t>(b)];
    return ka < kb ? 1 : (ka > kb ? -1 : 0);
  }
  void Swap(int a, int b) {
    items[static_cast<std::size_t>(Slot(a))] = b;
    items[static_cast<std::size_t>(Slot(b))] = a;
    std::swap(index[static_cast<std::size_t>(a)], index[static_cast<std::size_t>(b)]);
  }
  void SortUp(int node) {
    while (true) {
      const int parent = items[static_cast<std::size_t>((Slot(node) - 1) / 2)];
      if (Compare(node, parent) > 0)
        Swap(node, parent);
      else
        return;
    }
  }
  void SortDown(int node) {
    while (true) {
      const int left = Slot(node) * 2 + 1, right = left + 1;
      if (left >= count) return;
      int swapIndex = left;
      if (right < count && Compare(items[static_cast<std::size_t>(left)], items[static_cast<std::size_t>(right)]) < 0)
        swapIndex = right;
      if (Compare(node, items[static_cast<std::size_t>(swapIndex)]) < 0)
        Swap(node, items[static_cast<std::size_t>(swapIndex)]);
      else
        return;
    }
  }
  std::vector<int> items, index;
  std::vector<std::int64_t> key;
};

TEST(Heap, SameOrderAndSlotsAsASwappingHeap) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    std::mt19937 rng(seed);
    const int n = 20 + static_cast<int>(seed % 200);
    const int spread = 1 + static_cast<int>(seed % 6);  // few distinct keys: many ties
    Heap heap;
    heap.Reset(n);
    SwapHeap ref(n);
    std::vector<std::int64_t> key(static_cast<std::size_t>(n));
    std::vector<int> state(static_cast<std::size_t>(n), 0);  // 0 new, 1 open, 2 done
    for (int op = 0; op < 4 * n; ++op) {
      const int node = static_cast<int>(rng() % static_cast<unsigned>(n));
      const int what = static_cast<int>(rng() % 3);
      if (what == 0 && state[static_cast<std::size_t>(node)] == 0) {
        const auto k = Heap::Key(static_cast<int>(rng() % static_cast<unsigned>(spread)) + 5, static_cast<int>(rng() % 2));
        key[static_cast<std::size_t>(node)] = k;
        heap.Add({k, node, 0});
        ref.Add(node, k);
        state[static_cast<std::size_t>(node)] = 1;
      } else if (what == 1 && state[static_cast<std::size_t>(node)] == 1 && key[static_cast<std::size_t>(node)] > Heap::Key(1, 0)) {
        const auto k = key[static_cast<std::size_t>(node)] - Heap::Key(static_cast<int>(rng() % 2), 0) - static_cast<int>(rng() % 2);
        key[static_cast<std::size_t>(node)] = k;
        heap.UpdateItem({k, node, 0});
        ref.Update(node, k);
      } else if (what == 2 && ref.count > 0) {
        const int a = heap.RemoveFirst().node;
        const int b = ref.RemoveFirst();
        ASSERT_EQ(a, b) << "seed " << seed << " op " << op;
        state[static_cast<std::size_t>(a)] = 2;
      }
      ASSERT_EQ(heap.Count(), ref.count);
      for (int v = 0; v < n; ++v)
        if (state[static_cast<std::size_t>(v)] == 1) {
          ASSERT_EQ(heap.HeapIndex(v), ref.Slot(v)) << "seed " << seed << " op " << op << " node " << v;
          ASSERT_TRUE(heap.Contains(v));
        }
    }
  }
}

}  // namespace
