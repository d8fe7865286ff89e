/*
 * Keeps the mediators twice, once in registration order and once under each notification name they
 * asked for, and delivers from the second. Registering and removing keep both in step with the
 * mediator's own bus pointer, which decides whether it can send. The lock covers the queue alone,
 * so the registry must stay on the main thread.
 */
#include "view/bus/NotificationBus.h"

#include <algorithm>

namespace view {

void Mediator::SendNotification(std::string name, std::any body, std::string type) {
  if (m_bus) m_bus->SendNotification(std::move(name), std::move(body), std::move(type));
}

NotificationBus::~NotificationBus() {
  // Mediators are shared and may outlive the bus; with the pointer cleared, their sends do
  // nothing.
  for (auto& m : m_mediators) m->m_bus = nullptr;
}

bool NotificationBus::RegisterMediator(std::shared_ptr<Mediator> mediator) {
  if (!mediator || mediator->m_bus || HasMediator(mediator->MediatorName())) return false;
  mediator->m_bus = this;
  m_mediators.push_back(mediator);
  for (const std::string& interest : mediator->ListNotificationInterests()) {
    auto& list = m_observers[interest];
    // An interest listed twice is stored once, or the mediator would be called twice per
    // notification.
    if (std::find(list.begin(), list.end(), mediator) == list.end()) list.push_back(mediator);
  }
  // Last, so that OnRegister can already send and receive through the bus.
  mediator->OnRegister();
  return true;
}

std::shared_ptr<Mediator> NotificationBus::RemoveMediator(const std::string& name) {
  const auto it = std::find_if(m_mediators.begin(), m_mediators.end(),
                               [&](const auto& m) { return m->MediatorName() == name; });
  if (it == m_mediators.end()) return nullptr;
  std::shared_ptr<Mediator> mediator = *it;
  m_mediators.erase(it);
  for (auto o = m_observers.begin(); o != m_observers.end();) {
    auto& list = o->second;
    list.erase(std::remove(list.begin(), list.end(), mediator), list.end());
    o = list.empty() ? m_observers.erase(o) : std::next(o);
  }
  // Cleared before OnRemove, so a mediator can no longer send from there.
  mediator->m_bus = nullptr;
  mediator->OnRemove();
  return mediator;
}

std::shared_ptr<Mediator> NotificationBus::RetrieveMediator(const std::string& name) const {
  for (const auto& m : m_mediators)
    if (m->MediatorName() == name) return m;
  return nullptr;
}

bool NotificationBus::HasMediator(const std::string& name) const { return RetrieveMediator(name) != nullptr; }

void NotificationBus::SendNotification(std::string name, std::any body, std::string type) {
  Notification n{std::move(name), std::move(body), std::move(type)};
  if (std::this_thread::get_id() == m_main) {
    // Runs the handlers before returning, ahead of anything still queued.
    deliver(n);
    return;
  }
  std::lock_guard lock(m_queueLock);
  m_queue.push_back(std::move(n));
}

void NotificationBus::Drain() {
  std::vector<Notification> queued;
  {
    std::lock_guard lock(m_queueLock);
    // Handlers run after the lock is released, so they may call Pending, and other threads may
    // post; those posts wait for the next Drain.
    queued.swap(m_queue);
  }
  for (const Notification& n : queued) deliver(n);
}

std::size_t NotificationBus::Pending() const {
  std::lock_guard lock(m_queueLock);
  return m_queue.size();
}

void NotificationBus::deliver(const Notification& n) {
  const auto it = m_observers.find(n.name);
  if (it == m_observers.end()) return;
  // A copy: handlers may register and remove mediators as they go. Each is
  // called only while it is still registered (the same object by that name).
  const std::vector<std::shared_ptr<Mediator>> listeners = it->second;
  for (const auto& m : listeners)
    if (m->m_bus == this && RetrieveMediator(m->MediatorName()) == m) m->HandleNotification(n);
}

}  // namespace view
