/*
 * Reads typed markers from the raw JSON components that a scene keeps on its objects. Both Of
 * methods fetch the component through marker, then take each field through intKey. An absent
 * component gives an empty result, while a malformed one throws MapSceneError naming the object's
 * path.
 */
#include "maps/MapRespawnPoint.h"

#include <limits>
#include <string>

#include "maps/MapSceneError.h"

namespace HotFix_Common {
namespace {

// "scene object "RespawnList/3"": the object by its path of names.
std::string describe(const Scene& scene, SceneObjectHandle object) {
  std::string path = scene.GetName(object);
  // Walks up to the root, putting each parent's name in front, so object "3" under "RespawnList"
  // reads "RespawnList/3".
  for (SceneObjectHandle p = scene.GetParent(object); p; p = scene.GetParent(p)) path = scene.GetName(p) + "/" + path;
  return "scene object \"" + path + "\"";
}

int intKey(const Scene& scene, SceneObjectHandle object, const char* component, const nlohmann::json& c,
           const char* key) {
  const auto it = c.find(key);
  // The unsigned case is tested on its own type, because a huge unsigned value read as signed
  // could wrap into range. 2147483647 passes, 2147483648 fails, and 3.0 fails as it is stored as a
  // float.
  if (it == c.end() || !it->is_number_integer() ||
      (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) ||
      (!it->is_number_unsigned() && (it->get<std::int64_t>() < INT32_MIN || it->get<std::int64_t>() > INT32_MAX)))
    throw MapSceneError(describe(scene, object),
                        std::string("component ") + component + ": " + key + " must be a 32-bit integer");
  return static_cast<int>(it->get<std::int64_t>());
}

const nlohmann::json* marker(const Scene& scene, SceneObjectHandle object, const char* component) {
  const nlohmann::json* c = scene.GetComponent(object, component);
  // A component that is present but not an object is an error, not an absent marker.
  if (c && !c->is_object())
    throw MapSceneError(describe(scene, object), std::string("component ") + component + " must be an object");
  return c;
}

}  // namespace

std::optional<MapRespawnPoint> MapRespawnPoint::Of(const Scene& scene, SceneObjectHandle object,
                                                   const char* component) {
  const nlohmann::json* c = marker(scene, object, component);
  if (!c) return std::nullopt;
  MapRespawnPoint point;
  point.TroopId = intKey(scene, object, component, *c, "TroopId");
  return point;
}

std::optional<MapTreasureMarker> MapTreasureMarker::Of(const Scene& scene, SceneObjectHandle object) {
  const nlohmann::json* c = marker(scene, object, kComponent);
  if (!c) return std::nullopt;
  MapTreasureMarker m;
  m.UnitId = intKey(scene, object, kComponent, *c, "UnitId");
  m.RespawnInterval = intKey(scene, object, kComponent, *c, "RespawnInterval");
  return m;
}

}  // namespace HotFix_Common
