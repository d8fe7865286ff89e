#pragma once
// The battle's network-error screen. Show opens "BattleNetworkErrorScene"
// beside the open scenes unless the screen was asked for already (bIsOn) or
// its mediator "BattleNetworkErrorMediator" is registered; Hide releases the
// request, and the screen closes itself when its mediator sees that. Both
// take the class lock, so the test and the set of bIsOn are never split.
//
// Safe to call every frame and from any thread: off the main thread the call
// is handed to the main thread (in the caller's order), where the registry
// is asked and the scene loaded.
//
// The simulation's port of the same name (battle/ports/NetErrorViewRequest.h)
// is served by NetErrorViewPort below; the shell's class keeps the static
// form the scripts use.

#include <string_view>

#include "battle/ports/NetErrorViewRequest.h"

namespace app {

class NetErrorViewRequest {
 public:
  static constexpr std::string_view kScene = "BattleNetworkErrorScene";

  static void Show();
  static void Hide();
  // The scripts read and write the flag too.
  static bool bIsOn();
  static void SetIsOn(bool on);
};

class NetErrorViewPort final : public HotFix_Common::NetErrorViewRequest {
 public:
  void Show() override { app::NetErrorViewRequest::Show(); }
  void Hide() override { app::NetErrorViewRequest::Hide(); }
  bool Shown() const override { return app::NetErrorViewRequest::bIsOn(); }
};

}  // namespace app
