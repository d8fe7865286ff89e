#pragma once
// The battle views' own random source (the push of a floating icon): never
// the simulation's SRandom, so what is drawn cannot change the battle. A
// fixed seed keeps screenshots of one battle alike run after run.

#include <cstdint>

namespace view::battle {

class ViewRandom {
 public:
  explicit ViewRandom(std::uint32_t seed = 0x9E3779B9u) : m_state(seed ? seed : 1) {}
  // Uniform in [min, max].
  float Range(float min, float max) {
    // xorshift32: small, fast and plenty for where a number flies.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return min + (max - min) * static_cast<float>(m_state >> 8) * (1.0f / 16777215.0f);
  }

 private:
  std::uint32_t m_state;
};

}  // namespace view::battle
