/*
 * Wraps a scene object id in a managed object, sent as a signed 64-bit value because ScriptArg has
 * no unsigned alternative.
 */
#include "app/script/host/SceneObjects.h"

#include <string>

namespace app {

ScriptResult<ScriptObject> WrapSceneObject(IScriptHost& host, SceneObjectId id) {
  auto type = host.FindType(kSceneObjectType);
  if (!type) return ScriptError{std::string(kSceneObjectType) + ": no such type in the host assembly"};
  return host.Construct(*type, {static_cast<std::int64_t>(id)});
}

}  // namespace app
