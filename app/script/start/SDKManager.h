#pragma once
// The host object of the channel SDK bridge: on creation it makes the
// script's "HotFix_View.SDKManagerFacade" with its scene object. This client
// has no channel SDK, so the facade has nothing to bridge; a missing or
// failing facade is logged and start-up goes on.

#include <memory>

#include "app/script/start/StartAppPorts.h"

namespace app {

class SDKManager final : public HostComponent {
 public:
  static constexpr std::string_view kObjectName = "SDKManager";
  static constexpr std::string_view kFacadeType = "HotFix_View.SDKManagerFacade";

  SDKManager(std::shared_ptr<IScriptHost> domain, SceneObjectId self, EngineLog& log)
      : m_domain(std::move(domain)), m_self(self), m_log(log) {}

  void Awake() override;
  bool hasFacade() const { return static_cast<bool>(m_facade); }

 private:
  std::shared_ptr<IScriptHost> m_domain;
  SceneObjectId m_self;
  EngineLog& m_log;
  ScriptObject m_facade;
};

}  // namespace app
