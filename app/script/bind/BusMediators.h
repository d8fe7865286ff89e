#pragma once
// Script mediators on the host's notification bus, for the scripts' host
// calls and for the screen services (ScreenPorts' MediatorRegistry): one
// registered under a taken name replaces the old, which is told it is
// removed first.

#include <memory>

#include "app/screens/ScreenPorts.h"
#include "view/bus/NotificationBus.h"

namespace app {

// Wraps the script mediator in a mediator adaptor and registers it; fails
// for an object that is no mediator or gives no name.
ScriptResult<std::monostate> RegisterScriptMediator(const std::shared_ptr<IScriptHost>& host,
                                                    view::NotificationBus& bus, ScriptObject mediator);

class BusMediators final : public MediatorRegistry {
 public:
  // The bus outlives the registry; the host is the scripts' runtime.
  BusMediators(view::NotificationBus& bus, std::shared_ptr<IScriptHost> host) : m_bus(bus), m_host(std::move(host)) {}

  bool HasMediator(std::string_view name) const override { return m_bus.HasMediator(std::string(name)); }
  ScriptResult<std::monostate> RegisterMediator(const ScriptObject& mediator) override;

 private:
  view::NotificationBus& m_bus;
  std::shared_ptr<IScriptHost> m_host;
};

}  // namespace app
