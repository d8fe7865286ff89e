/*
 * Puts a script mediator on the bus by wrapping it in an adaptor, clearing its name and
 * registering it.
 */
#include "app/script/bind/BusMediators.h"

#include "app/script/bind/adaptors/MediatorAdaptor.h"

namespace app {

ScriptResult<std::monostate> RegisterScriptMediator(const std::shared_ptr<IScriptHost>& host,
                                                    view::NotificationBus& bus, ScriptObject mediator) {
  // Wrapping comes before the removal, so an object that cannot be wrapped leaves the mediator
  // registered so far untouched.
  auto adaptor = MediatorAdaptor::Create(host, std::move(mediator));
  if (!adaptor) return ScriptError{adaptor.error()};
  // A reopened screen brings its own.
  const std::string name = adaptor.value()->MediatorName();
  if (bus.HasMediator(name)) bus.RemoveMediator(name);
  if (!bus.RegisterMediator(adaptor.value())) return ScriptError{name + " could not be registered"};
  return std::monostate{};
}

ScriptResult<std::monostate> BusMediators::RegisterMediator(const ScriptObject& mediator) {
  // The helper consumes its argument, so it gets a reference of its own while the caller keeps the
  // const one.
  return RegisterScriptMediator(m_host, m_bus, AnotherReference(*m_host, mediator));
}

}  // namespace app
