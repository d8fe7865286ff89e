/*
 * Puts a script mediator on the host's notification bus. Create asks the script for its name,
 * ListNotificationInterests turns the script's list into host strings, and HandleNotification
 * rebuilds a host notification as a managed object for the script. Script failures are logged
 * here, so the bus sees an empty list or a call that did nothing.
 */
#include "app/script/bind/adaptors/MediatorAdaptor.h"

#include "app/script/bind/ScriptValues.h"
#include "battle/ports/LogTools.h"

namespace app {

ScriptResult<std::shared_ptr<MediatorAdaptor>> MediatorAdaptor::Create(std::shared_ptr<IScriptHost> host,
                                                                       ScriptObject mediator) {
  // Asked before construction because the base mediator takes its name in its constructor, and
  // because the object is moved away below.
  auto name = AskName(*host, mediator, kBase, "MediatorName");
  if (!name) return ScriptError{name.error()};
  return std::make_shared<MediatorAdaptor>(std::move(name).value(), std::move(host), std::move(mediator));
}

std::vector<std::string> MediatorAdaptor::ListNotificationInterests() const {
  std::vector<std::string> names;
  auto list = Call(m_interests);
  if (!list) return names;
  auto* array = std::get_if<ScriptObject>(&*list);
  if (!array) return names;
  auto items = Host().Elements(*array);
  if (!items) {
    HotFix_Common::LogTools::LogError(MediatorName() + ".ListNotificationInterests: " + items.error());
    return names;
  }
  // Elements that are not text are skipped without an error, so the result can be shorter than the
  // script's list.
  for (auto& item : items.value())
    if (auto* name = std::get_if<std::string>(&item)) names.push_back(std::move(*name));
  return names;
}

void MediatorAdaptor::HandleNotification(const view::Notification& notification) {
  // Spares the conversion of the body, which may mean writing a whole message as JSON, when the
  // script has no handler.
  if (!Has(m_handle)) return;
  std::string text;
  const ScriptArg body = BodyToScript(notification.body, text);
  // An empty type is passed as null, while the name is passed as it stands.
  auto made = MakeManaged(Host(), managed::kNotification,
                          {notification.name, body, notification.type.empty() ? ScriptArg(nullptr) : notification.type});
  if (!made) {
    HotFix_Common::LogTools::LogError(MediatorName() + ".HandleNotification(" + notification.name + "): " + made.error());
    return;
  }
  Call(m_handle, {std::cref(made.value())});
}

void MediatorAdaptor::OnRegister() { Call(m_onRegister); }
void MediatorAdaptor::OnRemove() { Call(m_onRemove); }

}  // namespace app
