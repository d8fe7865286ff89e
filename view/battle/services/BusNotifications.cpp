#include "view/battle/services/BusNotifications.h"

namespace view::battle {

void BusNotifications::SendNotification(const std::string& name, const std::any& body) {
  std::lock_guard lock(m_lock);
  m_queue.emplace_back(name, body);
}

void BusNotifications::Deliver() {
  {
    std::lock_guard lock(m_lock);
    m_delivering.swap(m_queue);
  }
  // A handler may raise more: those wait for the next Deliver.
  for (auto& [name, body] : m_delivering) m_bus->SendNotification(std::move(name), std::move(body));
  m_delivering.clear();
}

std::size_t BusNotifications::Pending() const {
  std::lock_guard lock(m_lock);
  return m_queue.size();
}

}  // namespace view::battle
