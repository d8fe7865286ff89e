#pragma once
// What the host calls share: the running script host and the installed
// ports, and one error line per call that cannot do what it was asked.

#include <memory>
#include <string>
#include <string_view>

#include "app/script/bind/SceneObjectIds.h"
#include "app/script/bind/ScriptBindings.h"
#include "battle/ports/LogTools.h"
#include "view/scene/Scene.h"

namespace app::native {

inline ScriptBindings& Bindings() { return ScriptBindings::Current(); }

inline void Refuse(std::string_view call, std::string_view why) {
  HotFix_Common::LogTools::LogError(std::string(call) + ": " + std::string(why));
}

// The running host; none (and a line) when no runtime is running.
inline std::shared_ptr<IScriptHost> RunningHost(std::string_view call) {
  auto host = Bindings().Host();
  if (!host) Refuse(call, "no script runtime is running");
  return host;
}

// The installed scene, when the node is still in it; a line otherwise.
inline view::Scene* SceneWith(std::string_view call, std::int64_t id) {
  view::Scene* scene = Bindings().Ports().scene;
  if (!scene) {
    Refuse(call, "no scene is installed");
    return nullptr;
  }
  if (!scene->Alive(NodeOf(static_cast<SceneObjectId>(id)))) {
    Refuse(call, "the scene object is gone");
    return nullptr;
  }
  return scene;
}

inline view::NodeHandle Node(std::int64_t id) { return NodeOf(static_cast<SceneObjectId>(id)); }

}  // namespace app::native
