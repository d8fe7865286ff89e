#pragma once
// A scene object as the scripts hold it (Ostrelle.Host.SceneObject.Id) is
// its node's handle, generation and slot packed in 64 bits: a script that
// keeps one past the node's end names nothing, never a stranger.

#include "app/script/host/SceneObjects.h"
#include "view/scene/NodeHandle.h"

namespace app {

constexpr SceneObjectId IdOf(view::NodeHandle node) {
  return (static_cast<SceneObjectId>(node.generation) << 32) | node.index;
}

constexpr view::NodeHandle NodeOf(SceneObjectId id) {
  return view::NodeHandle{static_cast<std::uint32_t>(id & 0xFFFFFFFFu), static_cast<std::uint32_t>(id >> 32)};
}

}  // namespace app
