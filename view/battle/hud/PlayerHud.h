#pragma once
// The local player's HUD on the battle screen: the card bar with its
// placing, the status panel, the joystick, the team panel; and the factory
// through which the simulation's players ask for them. Made with the
// screen, wired to the canvas, given the local player once the battle has
// started, stepped every rendered frame after the battle's step and the
// world's sync, and cleared before the battle's objects go.

#include <memory>

#include "battle/ports/PlayerViews.h"
#include "view/assets/Assets.h"
#include "view/battle/cards/CardBar.h"
#include "view/battle/hud/HeroJoystick.h"
#include "view/battle/hud/PlayerStatusPanel.h"
#include "view/battle/hud/ReplayStatusPanel.h"
#include "view/battle/hud/TroopInfoPanel.h"
#include "view/platform/InputEvent.h"
#include "view/scene/Scene.h"

namespace view::battle {

class PlayerHud : public std::enable_shared_from_this<PlayerHud> {
 public:
  PlayerHud(Scene& view, Assets& assets, HotFix_Common::Scene& sim);
  PlayerHud(const PlayerHud&) = delete;
  PlayerHud& operator=(const PlayerHud&) = delete;

  void Wire(NodeHandle canvas, NodeHandle battleCamera);
  // The players' view factory for the battle's services.
  std::shared_ptr<HotFix_Common::PlayerViewFactory> Views();
  // Once the players exist: the local player's card bar and joystick.
  void Attach();
  void Update(WindowSize window, float seconds);
  void OnInput(const InputEvent& event, WindowSize window);
  void Clear();

  CardBar& Bar() { return *m_bar; }
  HotFix_Common::PlayerLocal* Local() const { return m_local; }
  PlayerStatusPanel* Status() const;
  HeroJoystick* Joystick() const;
  TroopInfoPanel* TroopInfo() { return m_troopInfo.get(); }
  // The two sides' panels ("LeftPlayerInfo", "RightPlayerInfo"), bound to
  // the replayed players in a replay.
  const std::vector<std::unique_ptr<ReplayStatusPanel>>& ReplayPanels() const { return m_replayPanels; }
  NodeHandle Canvas() const { return m_canvas; }
  Scene& View() const { return *m_view; }

 private:
  Scene* m_view;
  std::shared_ptr<CardBar> m_bar;
  std::unique_ptr<TroopInfoPanel> m_troopInfo;
  std::vector<std::unique_ptr<ReplayStatusPanel>> m_replayPanels;
  Assets* m_assets;
  NodeHandle m_canvas;
  HotFix_Common::PlayerLocal* m_local = nullptr;
};

}  // namespace view::battle
