#pragma once
// Generation-checked handles. A holder that outlives what its handle names
// (a callback, a tween, a cache entry, a routine) finds nothing instead of a
// dangling pointer or a stranger: a slot's generation moves on when it is
// freed. The view's nodes and the shell's objects, textures and routines
// are all named this way (SlotMap.h keeps the values).

#include <cstdint>

namespace view {

template <class Tag>
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no handle
  explicit operator bool() const { return generation != 0; }
  friend constexpr bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace view
