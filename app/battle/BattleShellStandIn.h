#pragma once
// The battle screen's answers where no script screens are hosted
// (ostrelle-play; the client has ClientBattleShell): every request is
// written as a line ("scene Battle3V3ResultScene", "scene+ BattleLoseScene",
// ...) and answered in the view: a result scene or
// the win canvas shows a plain result panel with the battle's scores, the
// network error scene a plain error panel, a confirmation a plain dialog
// with OK and Cancel, the main scene (or a battle that cannot start) ends
// the battle.

#include <functional>
#include <ostream>
#include <string>

#include "view/assets/Assets.h"
#include "view/battle/ports/BattleShell.h"
#include "view/scene/Scene.h"

namespace app {

class BattleShellStandIn final : public view::battle::BattleShell {
 public:
  // The scene and assets outlive the stand-in; lines go to `log`.
  BattleShellStandIn(view::Scene& scene, view::Assets& assets, std::ostream& log);

  void LoadScene(const std::string& name, bool additive) override;
  void ShowCanvas(const std::string& name) override;
  void Confirm(const std::string& text, std::function<void()> ok, std::function<void()> cancel) override;
  void OpenModal(const std::string& canvas, const std::string& mediator) override;
  void SetPreference(const std::string& key, const std::string& value) override;
  void LeaveBattle(const std::string& reason) override;

  // The battle's scene is being left (the main scene, or a battle that
  // could not start: then with its reason).
  bool Leaving() const { return m_leaving; }
  const std::string& LeaveReason() const { return m_leaveReason; }
  // A result panel or the error panel is up.
  bool ResultShown() const { return m_resultShown; }
  // The open dialog's buttons, for a program that answers by itself.
  view::NodeHandle Dialog() const { return m_dialog; }

  // The UI bundle's panels.
  static constexpr const char* kConfirm = "BattleConfirm";
  static constexpr const char* kResultPanel = "BattleResultPanel";
  static constexpr const char* kErrorPanel = "BattleNetworkError";

 private:
  view::NodeHandle open(const char* templateName);
  void showResult(const std::string& title);
  void close(view::NodeHandle& panel);

  view::Scene* m_scene;
  view::Assets* m_assets;
  std::ostream* m_log;
  view::NodeHandle m_dialog, m_panel;
  bool m_leaving = false;
  bool m_resultShown = false;
  std::string m_leaveReason;
};

}  // namespace app
