#pragma once
// The battle scene's stub in the client (BattleUI's BattleScreenFactory):
// the battle screen on the client's view scene, its canvas from the battle
// UI bundle under the stub's object (so it goes with the battle scene), the
// battle the screens set up before the scene opened (UDPManager's set-up and
// local player, the match's map from MatchMap, the packaged server
// configuration for a battle that is not matched), the battle's services
// from the shell (ShellServices::ForBattle on the screen's scene link) and
// the shell's answers (ClientBattleShell).
//
// With a report, each battle's digests go out as the battle runner prints
// them: "digest <frame> <hex>" every `digestEvery` logic frames (0: never),
// at the frame the battle ended (with "battle ended at frame <frame>") and
// at the frame the battle screen went. `table` gets the runner's result
// table (winner line, a row per player) when a battle ends, and with
// `record` each battle is written as a replay file when its screen goes.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ShellServices.h"
#include "app/battle/ClientBattleShell.h"
#include "app/script/stubs/StubPorts.h"
#include "view/assets/Assets.h"
#include "view/platform/Platform.h"
#include "view/stage/Stage.h"

namespace app {

struct BattleReport {
  // One line without its line feed; none: nothing is reported.
  std::function<void(const std::string&)> line;
  int digestEvery = 0;
  std::function<void(const std::string&)> table;
  std::optional<std::filesystem::path> record;
};

class ClientBattleScreens final : public BattleScreenFactory {
 public:
  // Everything given outlives the factory and the screens it makes.
  ClientBattleScreens(view::Stage& stage, view::Assets& assets, view::NotificationBus& bus, ShellServices& shell,
                      view::Platform& platform, BattleReport report);

  // Throws std::runtime_error when the battle canvas cannot be loaded.
  std::unique_ptr<BattleScreen> CreateBattleFacade(view::Scene& scene, view::NodeHandle host) override;

 private:
  view::Stage& m_stage;
  view::Assets& m_assets;
  view::NotificationBus& m_bus;
  ShellServices& m_shell;
  view::Platform& m_platform;
  BattleReport m_report;
  std::shared_ptr<ClientBattleShell> m_answers;
};

}  // namespace app
