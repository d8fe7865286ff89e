#pragma once
// The unstable sort the split shots order their targets with: an
// introspective sort (insertion sort up to 16 items, fixed sequences for 2
// and 3, median-of-three quicksort above, heapsort when too deep). Equal keys
// end up in the order this exact sequence of swaps leaves them, which the
// standard library's sort does not promise, so it is spelt out here.

#include <cstddef>
#include <utility>
#include <vector>

namespace HotFix_Common::BulletFactorySort {

namespace detail {

// cmp(a, b) < 0, == 0 or > 0, as a three-way comparison.
template <class T, class Cmp>
void swapIfGreater(std::vector<T>& keys, const Cmp& cmp, int a, int b) {
  if (a != b && cmp(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]) > 0)
    std::swap(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
}

template <class T>
void swapAt(std::vector<T>& keys, int i, int j) {
  if (i != j) std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
}

template <class T, class Cmp>
void insertionSort(std::vector<T>& keys, int lo, int hi, const Cmp& cmp) {
  for (int i = lo; i < hi; ++i) {
    int j = i;
    T t = keys[static_cast<std::size_t>(i + 1)];
    while (j >= lo && cmp(t, keys[static_cast<std::size_t>(j)]) < 0) {
      keys[static_cast<std::size_t>(j + 1)] = keys[static_cast<std::size_t>(j)];
      --j;
    }
    keys[static_cast<std::size_t>(j + 1)] = t;
  }
}

template <class T, class Cmp>
void downHeap(std::vector<T>& keys, int i, int n, int lo, const Cmp& cmp) {
  auto at = [&](int k) -> T& { return keys[static_cast<std::size_t>(lo + k - 1)]; };
  T d = at(i);
  while (i <= n / 2) {
    int child = 2 * i;
    if (child < n && cmp(at(child), at(child + 1)) < 0) ++child;
    if (!(cmp(d, at(child)) < 0)) break;
    at(i) = at(child);
    i = child;
  }
  at(i) = d;
}

template <class T, class Cmp>
void heapSort(std::vector<T>& keys, int lo, int hi, const Cmp& cmp) {
  const int n = hi - lo + 1;
  for (int i = n / 2; i >= 1; --i) downHeap(keys, i, n, lo, cmp);
  for (int i = n; i > 1; --i) {
    swapAt(keys, lo, lo + i - 1);
    downHeap(keys, 1, i - 1, lo, cmp);
  }
}

template <class T, class Cmp>
int pickPivotAndPartition(std::vector<T>& keys, int lo, int hi, const Cmp& cmp) {
  const int middle = lo + ((hi - lo) >> 1);
  swapIfGreater(keys, cmp, lo, middle);
  swapIfGreater(keys, cmp, lo, hi);
  swapIfGreater(keys, cmp, middle, hi);
  const T pivot = keys[static_cast<std::size_t>(middle)];
  swapAt(keys, middle, hi - 1);
  int left = lo;
  int right = hi - 1;
  // The median of three stands at both ends, so neither scan runs off.
  while (left < right) {
    while (cmp(keys[static_cast<std::size_t>(++left)], pivot) < 0) {
    }
    while (cmp(pivot, keys[static_cast<std::size_t>(--right)]) < 0) {
    }
    if (left >= right) break;
    swapAt(keys, left, right);
  }
  swapAt(keys, left, hi - 1);
  return left;
}

template <class T, class Cmp>
void introSort(std::vector<T>& keys, int lo, int hi, int depthLimit, const Cmp& cmp) {
  while (hi > lo) {
    const int size = hi - lo + 1;
    if (size <= 16) {
      if (size == 2) {
        swapIfGreater(keys, cmp, lo, hi);
      } else if (size == 3) {
        swapIfGreater(keys, cmp, lo, hi - 1);
        swapIfGreater(keys, cmp, lo, hi);
        swapIfGreater(keys, cmp, hi - 1, hi);
      } else {
        insertionSort(keys, lo, hi, cmp);
      }
      return;
    }
    if (depthLimit == 0) {
      heapSort(keys, lo, hi, cmp);
      return;
    }
    --depthLimit;
    const int p = pickPivotAndPartition(keys, lo, hi, cmp);
    introSort(keys, p + 1, hi, depthLimit, cmp);
    hi = p - 1;
  }
}

inline int floorLog2(int n) {
  int result = 0;
  while (n >= 1) {
    ++result;
    n /= 2;
  }
  return result;
}

}  // namespace detail

// Sorts keys by the three-way comparison cmp.
template <class T, class Cmp>
void Sort(std::vector<T>& keys, const Cmp& cmp) {
  if (keys.size() < 2) return;
  const int n = static_cast<int>(keys.size());
  detail::introSort(keys, 0, n - 1, 2 * detail::floorLog2(n), cmp);
}

}  // namespace HotFix_Common::BulletFactorySort
