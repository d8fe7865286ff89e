#pragma once
// The shell's answers to the battle screen in the client, through the
// shell's own services:
//
//   LoadScene      the shell's scene loads ("Battle3V3ResultScene",
//                  "BattleLoseScene" added, "mainScene"); the network error
//                  scene through NetErrorViewRequest, so a screen that is
//                  open or asked for is not opened twice
//   ShowCanvas     the canvas of the battle UI bundle ("BattleWinSceneCanvas")
//                  instantiated over the battle
//   Confirm        the alert dialog (AlertRequest.show with both callbacks)
//   OpenModal      DialogUtils.ShowModal with the script mediator
//   SetPreference  the settings store
//   LeaveBattle    one line in the log, then back to the main screen
//
// Whenever the screen routes somewhere the battle's result is kept
// (BattleOutcome) for the result screens: the battle goes with its scene
// before they are made.
//
// The confirmations use the long form of the alert with the screen's own
// cancel: the short form would keep the cancel callback of whatever alert
// came before, and cancelling a surrender would run it.

#include <functional>
#include <string>
#include <string_view>

#include "app/settings/SettingsStore.h"
#include "view/battle/ports/BattleShell.h"

namespace app {

class ClientBattleShell final : public view::battle::BattleShell {
 public:
  // Where leaving a battle goes.
  static constexpr std::string_view kMainScene = "MainScene";

  // The settings outlive the shell.
  explicit ClientBattleShell(SettingsStore& settings) : m_settings(settings) {}

  void LoadScene(const std::string& name, bool additive) override;
  void ShowCanvas(const std::string& name) override;
  void Confirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) override;
  void OpenModal(const std::string& canvas, const std::string& mediator) override;
  void SetPreference(const std::string& key, const std::string& value) override;
  void LeaveBattle(const std::string& reason) override;

 private:
  SettingsStore& m_settings;
};

}  // namespace app
