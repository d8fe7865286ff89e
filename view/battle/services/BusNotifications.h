#pragma once
// The simulation's notifications on the application's bus. Whatever the
// battle raises is queued and handed to the bus at the screen's next
// Deliver, on the main thread: the frame transport raises some on its
// receive thread, and a notice raised inside a logic frame reaches the
// screens after that frame, never in the middle of it.

#include <any>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "battle/ports/Notifications.h"
#include "view/bus/NotificationBus.h"

namespace view::battle {

class BusNotifications final : public HotFix_Common::Notifications {
 public:
  // The bus belongs to the application and outlives every battle.
  explicit BusNotifications(NotificationBus& bus) : m_bus(&bus) {}

  // Any thread.
  void SendNotification(const std::string& name, const std::any& body = {}) override;
  // Main thread: the bus's registry.
  bool HasMediator(const std::string& name) const override { return m_bus->HasMediator(name); }

  // Main thread: delivers what was raised since the last call, in order.
  void Deliver();
  std::size_t Pending() const;

 private:
  NotificationBus* m_bus;
  mutable std::mutex m_lock;
  std::vector<std::pair<std::string, std::any>> m_queue;
  std::vector<std::pair<std::string, std::any>> m_delivering;  // reused by Deliver
};

}  // namespace view::battle
