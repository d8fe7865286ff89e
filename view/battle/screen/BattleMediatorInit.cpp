// The battle screen's wiring of its canvas: the buttons of the table with
// their visibility, their clicks and icons, the detail view, the clock, the
// battlefield drag, the mini-map's frame and the camera.

#include "battle/GameData.h"
#include "battle/ports/LogTools.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/hud/BattleDetailView.h"
#include "view/battle/hud/BattleGameTimeUI.h"
#include "view/battle/hud/PlayerHud.h"
#include "view/battle/hud/UDPDelay.h"
#include "view/battle/hud/MiniMapConfig.h"
#include "view/battle/hud/ScreenDrag.h"
#include "view/battle/screen/BattleMediator.h"
#include "view/ui/Button.h"
#include "view/ui/UiImage.h"

namespace HotFix_View {

using HotFix_Common::GameData;
using HotFix_Common::LogTools;

// Paths are relative to the screen's root, so a node outside this canvas can't be reached through
// here. The handle tests false when nothing matches, which is how callers skip optional nodes.
view::NodeHandle BattleMediator::find(const char* path) const { return m_context.scene->Find(_root, path); }

void BattleMediator::setActive(view::NodeHandle node, bool active) { m_context.scene->SetActive(node, active); }

// Needs a Button component already on the node: without one the click is dropped silently, so
// panels that may lack it get one added first. Listeners are added, not replaced, so wiring the
// same button twice would run its action twice per click.
void BattleMediator::onClick(view::NodeHandle button, std::function<void()> action) {
  auto* b = m_context.scene->Get<view::Button>(button);
  if (!b) return;
  // A click that comes after the screen has gone does nothing.
  b->AddListener([alive = std::weak_ptr<bool>(m_alive), action = std::move(action)] {
    // Two tests are needed. The weak pointer fails to lock once the mediator is destroyed, while
    // the flag turns false already in OnRemove, when the object may still exist. The actions
    // capture a raw this and rely on both.
    if (const auto a = alive.lock(); a && *a) action();
  });
}

// Loads the sprite asynchronously and swaps it in on arrival. The callback holds the scene and the
// image's handle instead of this, so it doesn't depend on the mediator still being there.
void BattleMediator::setIcon(const char* imagePath, const std::string& icon) {
  const view::NodeHandle image = find(imagePath);
  if (!image) return;
  m_context.loads->LoadSpriteAsync(view::battle::BattleBundles::kImages, icon + ".png", image,
                                   [scene = m_context.scene, image](std::optional<view::SpriteFrame> sprite) {
                                     // A failed load keeps the sprite already shown. The image
                                     // component is looked up again on arrival, because it may
                                     // have gone while the load was running.
                                     if (!sprite) return;
                                     if (auto* ui = scene->Get<view::UiImage>(image)) ui->sprite = *sprite;
                                   });
}

// Must run before Start: the buttons read the launch options, which Start moves into the session,
// and the mini-map found here is the one onPositions later gives its size. HandleNotification's
// state test keeps it to one run, so listeners aren't doubled.
void BattleMediator::Init() {
  view::Scene& scene = *m_context.scene;
  setActive(_root, true);
  wireButtons();

  // The detail view and the troop panel wait hidden; a click on either
  // closes it again.
  m_battleDetailView = find("pnlDetail");
  setActive(m_battleDetailView, false);
  setActive(find("pnlTroopInfo"), false);
  for (const view::NodeHandle panel : {m_battleDetailView, find("pnlHelp"), find("pnlHelpTop")}) {
    // onClick ignores a node without a Button, so the panels get theirs first.
    if (!scene.Get<view::Button>(panel)) scene.Add<view::Button>(panel);
    onClick(panel, [this] {
      setActive(m_battleDetailView, false);
      setActive(find("pnlHelp"), false);
      setActive(find("pnlHelpTop"), false);
    });
  }
  LogTools::Log("BattleMediator init");

  // The fog of war is the troop manager's through the battle's services;
  // the fog's view comes with its own screen part.
  if (const view::NodeHandle gameTime = find("gameTime"))
    if (!scene.Get<HotFix_Common::BattleGameTimeUI>(gameTime)) scene.Add<HotFix_Common::BattleGameTimeUI>(gameTime);
  if (const view::NodeHandle panel = find("Panel")) {
    auto* drag = scene.Get<view::battle::ScreenDrag>(panel);
    if (!drag) drag = scene.Add<view::battle::ScreenDrag>(panel);
    if (drag) {
      drag->forbidInDrag = find("RightPlayerInfo/forbidDrag");
      drag->camera = m_world->BattleCameraNode();
    }
  }
  // m_miniMap is a plain pointer to a component held by the scene. It stays null when the canvas
  // has no such frame, and its users test for that. A component already on the frame is reused.
  if (const view::NodeHandle frame = find("miniMap")) {
    m_miniMap = scene.Get<view::battle::MiniMapConfig>(frame);
    if (!m_miniMap) m_miniMap = scene.Add<view::battle::MiniMapConfig>(frame);
    if (m_miniMap) m_miniMap->camera = m_world->MiniMapCameraNode();
  }
  m_world->InitCamera();
  m_hud->Wire(_root, m_world->BattleCameraNode());
  if (const view::NodeHandle delay = find("UDPDelay"))
    if (!scene.Get<HotFix_Common::UDPDelay>(delay)) scene.Add<HotFix_Common::UDPDelay>(delay);
  if (const view::NodeHandle detail = find("pnlDetail"))
    if (!scene.Get<HotFix_Common::BattleDetailView>(detail)) scene.Add<HotFix_Common::BattleDetailView>(detail);
}

void BattleMediator::wireButtons() {
  // The battle is not set up yet: whether it is a replay is the launch's.
  const bool replay = m_context.launch.options.replay;
  const auto& mapInfo = m_context.launch.options.mapInfo;
  const int mapId = mapInfo ? mapInfo->MapId : 0;

  // Hidden at first even in a replay; Playing shows it there once the logic frame has passed 1.
  closeBtn = find("pnlPlayController/btnClose");
  setActive(closeBtn, false);
  onClick(closeBtn, [this] {
    // The main scene replaces what is loaded and the log scene is then added to it, so this order
    // matters.
    m_context.shell->LoadScene("mainScene", false);
    m_context.shell->LoadScene("BattleLogScene", true);
  });

  const view::NodeHandle help = find("pnlSetup/btnHelp");
  setActive(help, !replay);
  onClick(help, [this] {
    setActive(find("pnlHelp"), true);
    setActive(find("pnlHelpTop"), true);
  });

  const view::NodeHandle pause = find("pnlPlayController/btnPause");
  setActive(pause, replay);
  onClick(pause, [this] {
    // The icon offers the next action: a click on a paused battle resumes it and shows
    // "battle_pause", a click on a running one shows "battle_play".
    const bool wasPaused = GameData::g_bPause;
    GameData::g_bPause = !GameData::g_bPause;
    setIcon("pnlPlayController/btnPause/Image", wasPaused ? "battle_pause" : "battle_play");
  });

  const view::NodeHandle fastForward = find("pnlPlayController/btnFastForward");
  setActive(fastForward, replay);
  onClick(fastForward, [this] {
    const float scale = LogTools::timeScale();
    // Clicks cycle the scale 1, 2, 3 and back to 1. FrameSeconds multiplies by this scale, so at 2
    // each rendered frame hands the battle twice the seconds.
    const float next = scale < 3 ? scale + 1 : 1;
    LogTools::setTimeScale(next);
    setIcon("pnlPlayController/btnFastForward/Image", "battle_fastforward" + std::to_string(static_cast<int>(next)));
  });

  const view::NodeHandle info = find("pnlPlayController/btnInfo");
  // Without map info mapId is 0, which falls outside 1 to 9 and keeps the button hidden, as does
  // map 10.
  setActive(info, !replay && !matched() && mapId >= 1 && mapId <= 9);
  onClick(info, [this] {
    m_context.shell->OpenModal("prefabs/Canvas/AdventrueCardHelpCanvas", "HotFix_View.AdventureCardHelpMediator");
  });

  btnSurrender = find("pnlSetup/btnSurrender");
  setActive(btnSurrender, !replay);
  onClick(btnSurrender, [this] { Surrender(); });

  // No visibility is set here for this button or btnClose; Playing sets both on every frame with a
  // battle.
  btnShowDetail = find("pnlSetup/btnShowDetail");
  onClick(btnShowDetail, [this] { setActive(m_battleDetailView, true); });

  btnClose = find("pnlSetup/btnClose");
  onClick(btnClose, [this] { LeaveTraining(); });

  onClick(find("pnlSetup/btnSetup"), [this] { m_context.shell->LoadScene("SetupScene", true); });

  // The time scale isn't reset here, so the icon's number comes from its current value: a scale of
  // 2 starts with "battle_fastforward2".
  if (replay) {
    setIcon("pnlPlayController/btnPause/Image", "battle_pause");
    setIcon("pnlPlayController/btnFastForward/Image",
            "battle_fastforward" + std::to_string(static_cast<int>(LogTools::timeScale())));
  }
}

}  // namespace HotFix_View
