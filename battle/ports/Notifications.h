#pragma once
// The screens' named notifications. Raising one reaches every screen
// mediator that listens for the name, on the caller's thread (the frame
// exchange raises some from its receive thread). The simulation looks
// mediators up only to ask whether one is registered.

#include <any>
#include <string>

namespace HotFix_Common {

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void SendNotification(const std::string& name, const std::any& body = {}) = 0;
  virtual bool HasMediator(const std::string& name) const = 0;
};

// No screens: nobody listens and no mediator is registered.
class HeadlessNotifications final : public Notifications {
 public:
  void SendNotification(const std::string&, const std::any&) override {}
  bool HasMediator(const std::string&) const override { return false; }
};

}  // namespace HotFix_Common
