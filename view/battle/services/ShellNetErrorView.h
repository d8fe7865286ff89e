#pragma once
// The simulation's request for the network error view, opened through the
// shell: the shell loads the view's scene ("BattleNetworkErrorScene",
// added to the battle). Show may come from any thread; the scene is asked
// for on the main thread, at the screen's next Deliver.

#include <memory>
#include <mutex>

#include "battle/ports/NetErrorViewRequest.h"
#include "view/battle/ports/BattleShell.h"

namespace view::battle {

class ShellNetErrorView final : public HotFix_Common::NetErrorViewRequest {
 public:
  static constexpr const char* kScene = "BattleNetworkErrorScene";

  explicit ShellNetErrorView(std::shared_ptr<BattleShell> shell) : m_shell(std::move(shell)) {}

  // Main thread.
  void Deliver();

 protected:
  void OpenView() override;

 private:
  std::shared_ptr<BattleShell> m_shell;
  std::mutex m_openLock;
  bool m_open = false;
};

}  // namespace view::battle
