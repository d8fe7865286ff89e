#pragma once
// The view layers of the battle and what sees them: the battle camera sees
// the map and the units, the mini-map camera the map and the units' dots,
// the UI camera the canvas; parked objects sit on a layer nobody sees.

#include <cstdint>

namespace view::battle {

constexpr int kUnitLayer = 0;      // unit pictures on the battlefield
constexpr int kFogLayer = 3;       // the fog of war's plane
constexpr int kUiLayer = 5;        // the battle canvas
constexpr int kMapLayer = 9;       // ground, lanes, walls, bases, the poison ring
constexpr int kParkedLayer = 14;   // parked effect objects (the preloader's pool)
constexpr int kEffectLayer = 15;   // over the units: buff views, floating numbers and badges
constexpr int kMiniMapLayer = 16;  // the units' dots on the mini-map

constexpr std::uint32_t Bit(int layer) { return 1u << layer; }
constexpr std::uint32_t kBattleCameraMask = Bit(kUnitLayer) | Bit(kFogLayer) | Bit(kMapLayer) | Bit(kEffectLayer);
constexpr std::uint32_t kMiniMapCameraMask = Bit(kMapLayer) | Bit(kMiniMapLayer);

// Painter's order on the battlefield (there is no depth test): the ground
// first, then what lies on it, walls back to front, then the units back to
// front.
constexpr int kGroundOrder = 0;
constexpr int kHillOrder = 10;
constexpr int kLaneOrder = 20;
constexpr int kMarkOrder = 30;
constexpr int kRingOrder = 40;
constexpr int kWallOrder = 100;
// Over the ground and the walls, under the units (a hidden unit is not
// drawn at all; a shown one stands in a clear cell).
constexpr int kFogOrder = 9000;
constexpr int kUnitOrder = 10000;
constexpr int kMiniMapDotOrder = 20000;

}  // namespace view::battle
