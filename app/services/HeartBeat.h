#pragma once
// The persistent heartbeat host: one per process. The first HeartBeat made
// while a script domain exists keeps its scene object across scene loads
// and hosts the script facade "HotFix_View.HeartBeatFacade", stepping its
// "OnUpdate" every rendered frame; a later one (a scene that carries one
// too) destroys its own scene object. Main thread.
//
// A facade that cannot be made (a missing type, a failing constructor) is
// one line in the log and leaves this host idle; so is a failing "OnUpdate",
// once per run of failures.

#include <memory>
#include <optional>
#include <string_view>

#include "app/scene/ObjectFactory.h"
#include "app/script/host/IScriptHost.h"

namespace app {

class HeartBeat {
 public:
  static constexpr std::string_view kFacadeType = "HotFix_View.HeartBeatFacade";

  explicit HeartBeat(ObjectHandle object) : m_object(object) {}
  ~HeartBeat();
  HeartBeat(const HeartBeat&) = delete;
  HeartBeat& operator=(const HeartBeat&) = delete;

  // The one that hosts the facade; none before it or once it is gone.
  static HeartBeat* Instance() { return s_instance; }

  // The creation step.
  void Awake();
  // Every rendered frame.
  void Update();

  ObjectHandle object() const { return m_object; }

  bool bStart = true;  // nothing clears it
  ScriptObject facade;
  std::optional<ScriptType> type;
  std::optional<ScriptMethod> methodUpdate;

 private:
  static inline HeartBeat* s_instance = nullptr;

  ObjectHandle m_object;
  std::shared_ptr<IScriptHost> m_domain;
  bool m_updateFailing = false;
};

}  // namespace app
