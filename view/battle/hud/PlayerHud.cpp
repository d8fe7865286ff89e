/*
 * Ties the local player to the canvas. Wire comes first and stores the canvas that later lookups
 * need; Attach then finds the local player and gives it a status panel and joystick made through
 * the same factory the simulation uses. The player owns those two views, so the HUD reaches them
 * through m_local, while it owns the card bar, team panel and replay panels itself. Without a
 * local player, Update steps only the replay panels and OnInput does nothing.
 */
#include "view/battle/hud/PlayerHud.h"

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/PlayerLocal.h"
#include "view/battle/cards/PlaceZoneView.h"

namespace view::battle {
namespace {

// What the players ask of the screen, made on the HUD's canvas. The card
// slots are the bar's (it gives them to the local player).
class HudViews final : public HotFix_Common::PlayerViewFactory {
 public:
  // The factory holds the HUD weakly, so whoever keeps the factory doesn't keep the HUD alive.
  // Once the HUD is gone, the methods that need it return null.
  explicit HudViews(std::weak_ptr<PlayerHud> hud) : m_hud(std::move(hud)) {}

  std::unique_ptr<HotFix_Common::BattlePlayerStatus> AddBattlePlayerStatus(HotFix_Common::SceneObjectHandle) override {
    auto hud = m_hud.lock();
    if (!hud) return nullptr;
    Scene& scene = hud->View();
    return std::make_unique<PlayerStatusPanel>(scene, scene.Find(hud->Canvas(), "RightPlayerInfo/status"),
                                               scene.Find(hud->Canvas(), "RightPlayerInfo/cardList"));
  }
  std::unique_ptr<HotFix_Common::BattlePlayerPlaceZone> AddPlaceZone(HotFix_Common::SceneObjectHandle) override {
    return std::make_unique<PlaceZoneView>();
  }
  std::unique_ptr<HotFix_Common::JoystickView> BindJoystick(HotFix_Common::SceneObjectHandle) override {
    auto hud = m_hud.lock();
    if (!hud) return nullptr;
    return std::make_unique<HeroJoystick>(hud->View(), hud->View().Find(hud->Canvas(), "BattleUI/Joystick"));
  }
  HotFix_Common::TroopInfoView* TroopInfo() override {
    auto hud = m_hud.lock();
    return hud ? hud->TroopInfo() : nullptr;
  }

 private:
  std::weak_ptr<PlayerHud> m_hud;
};

}  // namespace

PlayerHud::PlayerHud(Scene& view, Assets& assets, HotFix_Common::Scene& sim)
    : m_view(&view), m_bar(std::make_shared<CardBar>(view, assets, sim)), m_assets(&assets) {}

void PlayerHud::Wire(NodeHandle canvas, NodeHandle battleCamera) {
  m_canvas = canvas;
  m_bar->Wire(canvas, battleCamera);
  m_troopInfo = std::make_unique<TroopInfoPanel>(*m_view, m_view->Find(canvas, "pnlTroopInfo"));
  // The stick is the joystick's once the local player has a hero to steer.
  if (const NodeHandle stick = m_view->Find(canvas, "BattleUI/Joystick")) m_view->SetActive(stick, false);
  // The stick is looked up at each call because it doesn't exist yet when the canvas is wired;
  // until Attach has bound one the answer is false.
  m_bar->joystickOneTouch = [this] {
    const HeroJoystick* stick = Joystick();
    return stick && stick->DraggedWithOneTouch();
  };
}

// The HUD must itself be held by a shared_ptr: otherwise weak_from_this is empty and the factory
// makes no status panel or joystick.
std::shared_ptr<HotFix_Common::PlayerViewFactory> PlayerHud::Views() {
  return std::make_shared<HudViews>(weak_from_this());
}

// Null before Attach, after Clear, and when the player's status view is of another class.
PlayerStatusPanel* PlayerHud::Status() const {
  return m_local ? dynamic_cast<PlayerStatusPanel*>(m_local->battlePlayerStatus.get()) : nullptr;
}

HeroJoystick* PlayerHud::Joystick() const {
  return m_local ? dynamic_cast<HeroJoystick*>(m_local->m_joystick.get()) : nullptr;
}

// May be called again in the same battle: replay panels are made only while there are none, and a
// status view or joystick the player already has is kept.
void PlayerHud::Attach() {
  auto* troops = HotFix_Common::GameData::g_troopManager;
  if (m_replayPanels.empty() && troops) {
    const char* names[] = {"LeftPlayerInfo", "RightPlayerInfo"};
    for (int i = 0; i < 2; ++i) {
      const NodeHandle node = m_view->Find(m_canvas, names[i]);
      if (!node) continue;
      auto panel = std::make_unique<ReplayStatusPanel>(*m_view, *m_assets, node);
      panel->SetLeft(i == 0);
      panel->Init();
      m_replayPanels.push_back(std::move(panel));
    }
    // In a replay the panels follow the first players, side by side.
    std::size_t next = 0;
    if (HotFix_Common::GameData::g_bRplayMode)
      for (HotFix_Common::Troop* troop : troops->listTroops())
        for (HotFix_Common::Player* p : troop->m_listPlayer) {
          // Panels are handed out in troop order, then player order. A player that already has a
          // view is passed over without using up a panel, so with two sides of one player each the
          // first gets the left panel and the second the right.
          if (next >= m_replayPanels.size() || p->playerStatusView) continue;
          m_replayPanels[next]->SetPlayer(p);
          p->playerStatusView = m_replayPanels[next].get();
          ++next;
        }
  }
  // Null when there is no troop manager or the local player isn't a PlayerLocal; the rest of the
  // HUD then stays idle.
  m_local = troops ? dynamic_cast<HotFix_Common::PlayerLocal*>(troops->LocalPlayer) : nullptr;
  if (!m_local) return;
  m_bar->Attach(m_local);
  if (!m_local->battlePlayerStatus)
    if (auto status = Views()->AddBattlePlayerStatus({})) {
      status->m_player = m_local;
      m_local->battlePlayerStatus = std::move(status);
    }
  // No stick in a replay, nor for a seat without a hero.
  if (m_local->m_joystick || HotFix_Common::GameData::g_bRplayMode || !m_local->Hero()) return;
  m_local->m_joystick = Views()->BindJoystick({});
  if (!m_local->m_joystick) return;
  m_local->m_joystick->SetDynamic();
  HotFix_Common::PlayerLocal* local = m_local;
  // The player owns the stick, so the stick's callback never outlives it.
  m_local->m_joystick->onValueChanged = [local](float x, float y) { local->OnJoystickValueChanged(x, y); };
  // Shown last, when the stick is bound and its callback set; Wire had hidden it.
  if (const NodeHandle stick = m_view->Find(m_canvas, "BattleUI/Joystick")) m_view->SetActive(stick, true);
}

void PlayerHud::Update(WindowSize window, float seconds) {
  // Stepped before the check on m_local, since a replay may have panels but no local player.
  for (auto& panel : m_replayPanels) panel->Update(seconds);
  if (!m_local) return;
  if (HeroJoystick* stick = Joystick()) stick->Update();
  m_bar->Update(window);
  if (PlayerStatusPanel* status = Status()) status->Update();
}

void PlayerHud::OnInput(const InputEvent& event, WindowSize window) {
  if (!m_local) return;
  if (HeroJoystick* stick = Joystick()) stick->OnKey(event);
  m_bar->OnInput(event, window);
}

// Status() goes through m_local, so the status panel has to be detached before m_local is dropped.
// Emptying the replay panels lets the next Attach build new ones.
void PlayerHud::Clear() {
  for (auto& panel : m_replayPanels) panel->Detach();
  m_replayPanels.clear();
  if (PlayerStatusPanel* status = Status()) status->Detach();
  m_bar->Clear();
  m_local = nullptr;
}

}  // namespace view::battle
