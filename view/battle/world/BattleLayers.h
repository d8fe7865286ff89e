#pragma once
// The view layers of the battle and what sees them: the battle camera sees
// the map, the units' views and the effects, the mini-map camera the map and
// the units' boxes, the UI camera the canvas; parked objects sit on a layer
// nobody sees.

#include <cstdint>

namespace view::battle {

constexpr int kUnitLayer = 0;      // what the battle camera sees besides the map and the effects
constexpr int kFogLayer = 3;       // the fog of war's plane
constexpr int kUiLayer = 5;        // the battle canvas
constexpr int kMapLayer = 9;       // ground, lanes, walls, bases, the poison ring
constexpr int kParkedLayer = 14;   // parked effect objects (the preloader's pool)
constexpr int kEffectLayer = 15;   // the units' frames and visuals, bullets, effects, marks
constexpr int kMiniMapLayer = 16;  // the units' boxes on the mini-map

constexpr std::uint32_t Bit(int layer) { return 1u << layer; }
constexpr std::uint32_t kBattleCameraMask = Bit(kUnitLayer) | Bit(kFogLayer) | Bit(kMapLayer) | Bit(kEffectLayer);
constexpr std::uint32_t kMiniMapCameraMask = Bit(kMapLayer) | Bit(kMiniMapLayer);

// Painter's order on the battlefield (there is no depth test): the ground
// first, then what lies on it, walls back to front, then the views of units,
// bullets and effects back to front by their depth order (ZOrderUtils: 15000
// at z 0, a thousand a unit of z), which the map's band lies far below.
constexpr int kMapOrderBase = -1'000'000'000;
constexpr int kGroundOrder = kMapOrderBase;
constexpr int kHillOrder = kMapOrderBase + 10;
constexpr int kLaneOrder = kMapOrderBase + 20;
constexpr int kMarkOrder = kMapOrderBase + 30;
constexpr int kRingOrder = kMapOrderBase + 40;
constexpr int kGroundMarkOrder = kMapOrderBase + 50;  // shadows and circles on the ground, under every unit
constexpr int kWallOrder = kMapOrderBase + 100;
// Over the ground and the walls, under every unit (a unit hidden by it is not
// drawn at all; a shown one stands in a clear cell).
constexpr int kFogOrder = kMapOrderBase + 1'000'000;  // past any count of wall faces
// The guided battle's pointing finger, over every unit's view.
constexpr int kPointerOrder = 1'000'000'000;
constexpr int kMiniMapDotOrder = 20000;

}  // namespace view::battle
