#pragma once
// Host scene objects as the scripts see them: an Ostrelle.Host.SceneObject
// carrying the object's handle. The handle is the view layer's
// generation-checked node handle, so a script that keeps one past the node's
// end reaches nothing.

#include <cstdint>

#include "app/script/host/IScriptHost.h"
#include "view/scene/NodeHandle.h"

namespace app {

using SceneObjectId = std::uint64_t;

// A node's handle as the scripts hold it: generation and slot in 64 bits.
constexpr SceneObjectId SceneObjectIdOf(view::NodeHandle node) {
  return (static_cast<SceneObjectId>(node.generation) << 32) | node.index;
}
constexpr view::NodeHandle NodeOfSceneObject(SceneObjectId id) {
  return view::NodeHandle{static_cast<std::uint32_t>(id & 0xFFFFFFFFu), static_cast<std::uint32_t>(id >> 32)};
}

inline constexpr std::string_view kSceneObjectType = "Ostrelle.Host.SceneObject";

ScriptResult<ScriptObject> WrapSceneObject(IScriptHost& host, SceneObjectId id);

}  // namespace app
