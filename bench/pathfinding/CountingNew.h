#pragma once
// Heap allocations made through operator new in this process (the benchmark
// replaces the global operator new to count them).

#include <cstdint>

namespace pfbench {

std::uint64_t AllocationCount();

}  // namespace pfbench
