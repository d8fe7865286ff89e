#pragma once
// The markers of the game modes on the objects of a map scene: a respawn
// point with its troop ("MapRespawnPoint" {"TroopId": 1}), a tower's crystal
// marker with its troop ("CrystalMarker", the same shape) and a treasure
// marker with its unit and respawn interval ("TreasureMarker" {"UnitId":
// 4001, "RespawnInterval": 30}). The scene file loader keeps these components
// as they are; they are checked here, where a mode reads them.

#include <optional>

#include "battle/scene/Scene.h"

namespace HotFix_Common {

class MapRespawnPoint {
 public:
  static constexpr const char* kComponent = "MapRespawnPoint";
  static constexpr const char* kCrystalMarker = "CrystalMarker";

  int TroopId = 0;

  // The marker of the object, or none when the object has no such component.
  // MapSceneError when the component is there but is not a marker.
  static std::optional<MapRespawnPoint> Of(const Scene& scene, SceneObjectHandle object,
                                           const char* component = kComponent);
};

class MapTreasureMarker {
 public:
  static constexpr const char* kComponent = "TreasureMarker";

  int UnitId = 0;
  int RespawnInterval = 30;  // whole seconds

  static std::optional<MapTreasureMarker> Of(const Scene& scene, SceneObjectHandle object);
};

}  // namespace HotFix_Common
