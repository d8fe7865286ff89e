#pragma once
// The presentation's own random source: the pushes of floating numbers and
// the like. It never touches the simulation's generator, so a battle with
// views draws the same simulation numbers as one without.

#include <cstdint>
#include <random>

namespace view::battle {

class ViewRandom {
 public:
  explicit ViewRandom(std::uint32_t seed) : m_engine(seed) {}
  // Uniform in [low, high].
  float Range(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_engine); }

 private:
  std::mt19937 m_engine;
};

}  // namespace view::battle
