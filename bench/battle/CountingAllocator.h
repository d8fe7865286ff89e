#pragma once
// The benchmark's counting allocator: it replaces the global operator new
// and delete of the benchmark program, so every heap allocation of the
// simulation (vector growth, strings, std::function, protobuf messages) is
// counted, and the bytes live on the heap are followed.

#include <cstddef>
#include <cstdint>

namespace battlebench {

// Allocations made through operator new since the program started.
std::uint64_t AllocationCount();
// Bytes allocated through operator new and not yet freed.
std::size_t LiveBytes();
// The most LiveBytes() has been since the last ResetPeakBytes().
std::size_t PeakBytes();
void ResetPeakBytes();

}  // namespace battlebench
