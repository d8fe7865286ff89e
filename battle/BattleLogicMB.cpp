/*
 * Reads the level's camera objects into GameData, the fog and the camera service, then makes the
 * battle driver. The level handle must be set and the troop manager must exist before Init runs.
 * The helpers turn a missing or mistyped component value into a BattleSetupError.
 */
#include "battle/BattleLogicMB.h"

#include <cstdint>
#include <limits>
#include <string>

#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"

namespace HotFix_Common {
namespace {

float componentFloat(const nlohmann::json& component, const char* key) {
  const auto it = component.find(key);
  if (it == component.end() || !it->is_number())
    throw BattleSetupError(std::string("map level: \"CameraView\" MiniMapCameraSize needs a number \"") + key + "\"");
  return it->get<float>();
}

int componentInt(const nlohmann::json& component, const char* key) {
  const auto it = component.find(key);
  // The range is tested at 64 bits, before the cast to int could change the value.
  if (it == component.end() || !it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<int>::min() ||
      it->get<std::int64_t>() > std::numeric_limits<int>::max())
    throw BattleSetupError(std::string("map level: \"CameraView\" MiniMapCameraSize needs an integer \"") + key + "\"");
  return static_cast<int>(it->get<std::int64_t>());
}

}  // namespace

void BattleLogicMB::Init() {
  Scene& scene = Scene::Current();
  BattleServices& services = BattleServices::Current();

  // A handle of none would search the scene's roots: a level that was never
  // set has no children.
  auto child = [&](const char* name) { return MapLevel ? scene.FindChild(MapLevel, name) : SceneObjectHandle{}; };

  const SceneObjectHandle cameraView = child("CameraView");
  if (!cameraView) {
    LogTools::Log("map level has no \"CameraView\": map centre and size stay zero");
  } else {
    if (const nlohmann::json* miniMap = scene.GetComponent(cameraView, "MiniMapCameraSize")) {
      if (!miniMap->is_object())
        throw BattleSetupError("map level: \"CameraView\" MiniMapCameraSize is not an object");
      // All three values are read before any is stored, so a bad component throws with the camera
      // size and the fog untouched.
      const float cameraSize = componentFloat(*miniMap, "CameraSize");
      const int fogX = componentInt(*miniMap, "FogX");
      const int fogY = componentInt(*miniMap, "FogY");
      GameData::g_fMiniMapCameraSize = cameraSize;
      LockStep::deref(GameData::g_troopManager).GetFogWar().Init(fogX, fogY);
    }
    if (const auto bounds = scene.GetBounds(cameraView)) {
      GameData::g_v2MapCenter = FixVector2(Fix64(bounds->center.x), Fix64(bounds->center.z));
      // Extents are half sizes, hence the doubling: extents of 50 in x and 30 in z make a map of
      // 100 by 60. The height is dropped.
      GameData::g_v2MapSize = FixVector2(Fix64(2 * bounds->extents.x), Fix64(2 * bounds->extents.z));
      scene.SetActive(cameraView, false);
    }
  }
  GameData::g_v3CameraMoveTo = Vector3f{};
  GameData::g_v3CameraForceMoveTo = Vector3f{};

  if (const SceneObjectHandle followRect = child("CameraFollowRect")) {
    if (services.cameraFollow)
      if (const auto bounds = scene.GetBounds(followRect)) services.cameraFollow->InitMoveBounds(*bounds);
    // Hidden even when there is no camera service or no bounds, unlike "CameraView", which is
    // hidden only once its bounds were read.
    scene.SetActive(followRect, false);
  }

  // Made last, so a set-up error above leaves any earlier driver in place. The new one stays
  // paused until startBattle.
  battleLogic = std::make_unique<BattleLogic>();
  battleLogic->init();
}

}  // namespace HotFix_Common
