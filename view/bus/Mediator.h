#pragma once
// A mediator: a named listener that says which notifications it wants and
// handles them. It is told when it is registered and removed.

#include <any>
#include <string>
#include <vector>

#include "view/bus/Notification.h"

namespace view {

class NotificationBus;

class Mediator {
 public:
  explicit Mediator(std::string name) : m_name(std::move(name)) {}
  virtual ~Mediator() = default;
  Mediator(const Mediator&) = delete;
  Mediator& operator=(const Mediator&) = delete;

  const std::string& MediatorName() const { return m_name; }
  // Asked once, at registration.
  virtual std::vector<std::string> ListNotificationInterests() const { return {}; }
  virtual void HandleNotification(const Notification& /*notification*/) {}
  virtual void OnRegister() {}
  virtual void OnRemove() {}

 protected:
  // Through the bus it is registered with; nothing while it is not.
  void SendNotification(std::string name, std::any body = {}, std::string type = {});
  NotificationBus* Bus() const { return m_bus; }

 private:
  friend class NotificationBus;
  std::string m_name;
  NotificationBus* m_bus = nullptr;  // set while registered; the bus clears it
};

}  // namespace view
