#pragma once
// A script mediator (derived from Ostrelle.Host.Mediator) on the host's
// notification bus: the bus asks it like any mediator, and the script
// answers "MediatorName", "ListNotificationInterests", "HandleNotification",
// "OnRegister" and "OnRemove" (its own or the framework's).

#include <memory>

#include "app/script/bind/ScriptInstance.h"
#include "view/bus/Mediator.h"

namespace app {

class MediatorAdaptor final : public view::Mediator, public ScriptInstance {
 public:
  static constexpr std::string_view kBase = "Ostrelle.Host.Mediator";

  // The name is the script's MediatorName, asked now; fails when the object
  // is no mediator or gives no name.
  static ScriptResult<std::shared_ptr<MediatorAdaptor>> Create(std::shared_ptr<IScriptHost> host,
                                                               ScriptObject mediator);

  std::vector<std::string> ListNotificationInterests() const override;
  void HandleNotification(const view::Notification& notification) override;
  void OnRegister() override;
  void OnRemove() override;

  MediatorAdaptor(std::string name, std::shared_ptr<IScriptHost> host, ScriptObject instance)
      : view::Mediator(std::move(name)), ScriptInstance(std::move(host), std::move(instance)) {}

 private:
  mutable LazyMethod m_interests{"ListNotificationInterests", 0};
  LazyMethod m_handle{"HandleNotification", 1};
  LazyMethod m_onRegister{"OnRegister", 0};
  LazyMethod m_onRemove{"OnRemove", 0};
};

}  // namespace app
