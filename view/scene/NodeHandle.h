#pragma once
// A node of the scene, by slot and generation. A slot is reused after its
// node is gone, with the next generation, so a handle kept by a callback, a
// tween or a load that outlives its node finds nothing instead of a stranger.

#include <cstdint>

namespace view {

struct NodeHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no node
  explicit operator bool() const { return generation != 0; }
  friend constexpr bool operator==(NodeHandle, NodeHandle) = default;
};

}  // namespace view
