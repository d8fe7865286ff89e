#pragma once
// The request to show or hide the network-error view while the battle's
// connection is silent. Safe to call every frame, from any thread.

#include <mutex>

namespace HotFix_Common {

class NetErrorViewRequest {
 public:
  virtual ~NetErrorViewRequest() = default;
  // When not marked shown and no "BattleNetworkErrorMediator" is registered:
  // marks it shown and opens the view ("BattleNetworkErrorScene").
  virtual void Show();
  // Clears the mark only; the view closes itself.
  virtual void Hide();
  virtual bool Shown() const;

 protected:
  // Opens the view; headless there is none to open.
  virtual void OpenView() {}

 private:
  mutable std::mutex m_lock;
  bool m_bShown = false;
};

}  // namespace HotFix_Common
