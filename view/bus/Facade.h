#pragma once
// A screen's facade: the door through which a screen registers its
// mediators and sends notifications on the application's bus. Screens
// derive from it (the battle's facade creates and registers its mediator);
// the scene stub that hosts a screen calls OnStart, OnUpdate every frame and
// OnRemove when the scene goes.

#include <any>
#include <memory>
#include <string>

#include "view/bus/NotificationBus.h"

namespace view {

class Facade {
 public:
  explicit Facade(NotificationBus& bus) : m_bus(&bus) {}
  virtual ~Facade() = default;

  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnRemove() {}

  bool RegisterMediator(std::shared_ptr<Mediator> mediator) { return m_bus->RegisterMediator(std::move(mediator)); }
  std::shared_ptr<Mediator> RemoveMediator(const std::string& name) { return m_bus->RemoveMediator(name); }
  std::shared_ptr<Mediator> RetrieveMediator(const std::string& name) const { return m_bus->RetrieveMediator(name); }
  bool HasMediator(const std::string& name) const { return m_bus->HasMediator(name); }
  void SendNotification(std::string name, std::any body = {}, std::string type = {}) {
    m_bus->SendNotification(std::move(name), std::move(body), std::move(type));
  }
  NotificationBus& Bus() const { return *m_bus; }

 private:
  NotificationBus* m_bus;  // the application's bus; outlives every screen
};

}  // namespace view
