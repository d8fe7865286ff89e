#pragma once
// Fixed colour lists the scripts read, and the colour of a name by VIP rank.

#include <array>
#include <cstdint>

namespace app {

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend constexpr bool operator==(Color32, Color32) = default;
};

struct ColorUtils {
  static constexpr std::array<Color32, 3> GlowList{{{88, 55, 90, 255}, {42, 92, 106, 255}, {13, 56, 98, 255}}};
  static constexpr std::array<Color32, 2> AdventureTypeList{{{255, 255, 255, 255}, {204, 95, 255, 255}}};
};

}  // namespace app
