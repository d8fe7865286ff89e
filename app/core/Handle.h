#pragma once
// Generation-checked handles. A holder that outlives what its handle names
// (a callback, a cache entry, a routine) finds nothing instead of a dangling
// pointer: a slot's generation moves on when it is freed.

#include <cstdint>

namespace app {

template <class Tag>
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no handle
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace app
