// The facade framework's mediators, proxies and notifications: script
// mediators on the host's bus through mediator adaptors, proxies in the
// bindings' registry.

#include "NativeCalls.g.h"
#include "app/script/bind/BusMediators.h"
#include "app/script/bind/ScriptValues.h"
#include "app/script/bind/adaptors/MediatorAdaptor.h"
#include "app/script/bind/adaptors/ProxyAdaptor.h"
#include "app/script/bind/natives/NativeSupport.h"
#include "view/bus/NotificationBus.h"

namespace app::native {
namespace {

// The bus can also hold mediators that are not script adaptors. The cast gives null for those, and
// for a null mediator, so both come back as an empty object.
ScriptObject scriptMediator(IScriptHost& host, const std::shared_ptr<view::Mediator>& mediator) {
  auto* adaptor = dynamic_cast<MediatorAdaptor*>(mediator.get());
  return adaptor ? AnotherReference(host, adaptor->Instance()) : ScriptObject();
}

}  // namespace

// Sends the notification twice: on the host's bus with the body as a std::any, and to the
// installed services with the body as text. With no running host both are still sent, with an
// empty body.
void SendNotification(const std::string& name, ScriptObject body, const std::string& type) {
  auto host = Bindings().Host();
  std::any made = host ? BodyFromScript(*host, std::move(body)) : std::any();
  // The text must be made before the next statement moves the body into the bus.
  const std::string text = host ? BodyText(*host, made) : std::string();
  Bindings().Bus().SendNotification(name, std::move(made), type);
  Bindings().Services().SendNotification(name, text);
}

void RegisterMediator(ScriptObject mediator) {
  auto host = RunningHost("Facade.RegisterMediator");
  if (!host) return;
  auto registered = RegisterScriptMediator(host, Bindings().Bus(), std::move(mediator));
  if (!registered) Refuse("Facade.RegisterMediator", registered.error());
}

ScriptObject RetrieveMediator(const std::string& name) {
  auto host = Bindings().Host();
  return host ? scriptMediator(*host, Bindings().Bus().RetrieveMediator(name)) : ScriptObject();
}

bool HasMediator(const std::string& name) { return Bindings().Bus().HasMediator(name); }

// The mediator leaves the bus even when no host is running; only the returned script reference is
// then empty.
ScriptObject RemoveMediator(const std::string& name) {
  auto host = Bindings().Host();
  auto removed = Bindings().Bus().RemoveMediator(name);
  return host ? scriptMediator(*host, removed) : ScriptObject();
}

void RegisterProxy(ScriptObject proxy) {
  auto host = RunningHost("Facade.RegisterProxy");
  if (!host) return;
  // Create asks the script for its name, which can fail. The registry is touched only after that,
  // so a refused proxy leaves the one already registered in place.
  auto adaptor = ProxyAdaptor::Create(host, std::move(proxy));
  if (!adaptor) return Refuse("Facade.RegisterProxy", adaptor.error());
  Bindings().Proxies().Register(std::move(adaptor).value());
}

ScriptObject RetrieveProxy(const std::string& name) {
  auto proxy = Bindings().Proxies().Retrieve(name);
  // The reference is made through the host the proxy was created with, so no running host is asked
  // for here.
  return proxy ? AnotherReference(proxy->Host(), proxy->Instance()) : ScriptObject();
}

ScriptObject RemoveProxy(const std::string& name) {
  // The registry has already run the script's OnRemove by the time this returns.
  auto proxy = Bindings().Proxies().Remove(name);
  return proxy ? AnotherReference(proxy->Host(), proxy->Instance()) : ScriptObject();
}

}  // namespace app::native
