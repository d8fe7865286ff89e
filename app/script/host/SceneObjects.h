#pragma once
// Host scene objects as the scripts see them: an Ostrelle.Host.SceneObject
// carrying the object's handle. The handle is the view layer's
// generation-checked node handle, so a script that keeps one past the node's
// end reaches nothing.

#include <cstdint>

#include "app/script/host/IScriptHost.h"

namespace app {

using SceneObjectId = std::uint64_t;

inline constexpr std::string_view kSceneObjectType = "Ostrelle.Host.SceneObject";

ScriptResult<ScriptObject> WrapSceneObject(IScriptHost& host, SceneObjectId id);

}  // namespace app
