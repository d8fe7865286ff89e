#pragma once
// The colours the battle draws with where no picture is used, and the side
// colours of the generated art.

#include "view/core/Math.h"

namespace view::battle {

inline constexpr Color kWater{0.15f, 0.32f, 0.50f, 1};
inline constexpr Color kGrass{0.33f, 0.52f, 0.28f, 1};
inline constexpr Color kHill{0.55f, 0.50f, 0.34f, 1};
inline constexpr Color kWallTop{0.50f, 0.47f, 0.42f, 1};
inline constexpr Color kWallFront{0.32f, 0.30f, 0.27f, 1};
inline constexpr Color kHeroLane{0.86f, 0.80f, 0.58f, 0.55f};
inline constexpr Color kSoldierLane{0.72f, 0.62f, 0.42f, 0.65f};
inline constexpr Color kPoisonRing{0.62f, 0.22f, 0.82f, 0.85f};

// The generated art's skins: "blue" the first side, "red" the second,
// "gold" the neutral treasure side.
struct SideSkin {
  const char* name;
  Color colour;
};
inline constexpr SideSkin kBlue{"blue", {58.0f / 255, 120.0f / 255, 230.0f / 255, 1}};
inline constexpr SideSkin kRed{"red", {214.0f / 255, 58.0f / 255, 58.0f / 255, 1}};
inline constexpr SideSkin kGold{"gold", {232.0f / 255, 182.0f / 255, 40.0f / 255, 1}};

}  // namespace view::battle
