#pragma once
// The notification bus: mediators registered by name, notifications
// delivered by name to the mediators that listed interest, in the order they
// were registered.
//
// Threads: the registry and delivery belong to the main thread (the thread
// that made the bus, or the one given to SetMainThread). SendNotification
// may be called from any thread: on the main thread it delivers at once;
// elsewhere (a socket's receive thread) the notification is queued under a
// lock and delivered, in order, at the next Drain, which the main thread
// calls once a frame.
//
// A mediator removed while a notification is being delivered (by a handler
// before it) is not called for it; one registered meanwhile waits for the
// next notification.

#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "view/bus/Mediator.h"
#include "view/bus/Notification.h"

namespace view {

class NotificationBus {
 public:
  NotificationBus() : m_main(std::this_thread::get_id()) {}
  ~NotificationBus();
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  void SetMainThread(std::thread::id id = std::this_thread::get_id()) { m_main = id; }

  // False (and nothing registered) when the name is taken or the mediator
  // is registered with a bus already.
  bool RegisterMediator(std::shared_ptr<Mediator> mediator);
  // The removed mediator (OnRemove already called), or null.
  std::shared_ptr<Mediator> RemoveMediator(const std::string& name);
  std::shared_ptr<Mediator> RetrieveMediator(const std::string& name) const;
  bool HasMediator(const std::string& name) const;

  void SendNotification(std::string name, std::any body = {}, std::string type = {});
  // Delivers what other threads posted, in posting order.
  void Drain();
  std::size_t Pending() const;

 private:
  void deliver(const Notification& n);

  std::thread::id m_main;
  std::vector<std::shared_ptr<Mediator>> m_mediators;  // registration order
  std::map<std::string, std::vector<std::shared_ptr<Mediator>>, std::less<>> m_observers;
  mutable std::mutex m_queueLock;
  std::vector<Notification> m_queue;
};

}  // namespace view
