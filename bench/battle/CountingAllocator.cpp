// The global operator new and delete, counting. The sizes come from
// malloc_usable_size, so the unsized and sized deletes agree on what left.

#include "bench/battle/CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so the counters are ready before any static constructor allocates. Relaxed
// order is enough, as they guard no other data.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* countedAlloc(std::size_t size) noexcept {
  // malloc(0) may return null, which would read as a failure.
  void* p = std::malloc(size ? size : 1);
  if (!p) return nullptr;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // fetch_add returns the total before the addition, so the size is added again: 1000 live and a
  // 24-byte block give 1024.
  const std::size_t live = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  std::size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once this total is stored or the peak is
  // already as high.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return p;
}

void countedFree(void* p) noexcept {
  if (!p) return;
  // The size must be read before free, while the block is still valid.
  g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

namespace battlebench {

std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
std::size_t LiveBytes() { return g_live.load(std::memory_order_relaxed); }
std::size_t PeakBytes() { return g_peak.load(std::memory_order_relaxed); }
// The peak restarts from the bytes still live, not from 0, so it includes blocks made before the
// reset.
void ResetPeakBytes() { g_peak.store(g_live.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace battlebench

void* operator new(std::size_t size) {
  if (void* p = countedAlloc(size)) return p;
  throw std::bad_alloc();
}
// Goes through the single-object form, which counts the block once and throws on failure.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { countedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { countedFree(p); }
