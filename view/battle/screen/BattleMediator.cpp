#include "view/battle/screen/BattleMediator.h"

#include "battle/BattleLogic.h"

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "view/battle/hud/MiniMapConfig.h"
#include "view/battle/hud/PlayerHud.h"
#include "view/battle/services/BusNotifications.h"
#include "view/battle/services/ShellNetErrorView.h"

namespace HotFix_View {

using HotFix_Common::GameData;
using HotFix_Common::LogTools;

const char* InitStateName(InitState state) {
  switch (state) {
    case InitState::WaittingForLoadder: return "WaittingForLoadder";
    case InitState::LoadResource: return "LoadResource";
    case InitState::BattleLogicInit: return "BattleLogicInit";
    case InitState::InitPlayerView: return "InitPlayerView";
    case InitState::EnterBattle: return "EnterBattle";
    case InitState::Playing: return "Playing";
  }
  return "?";
}

float BattleMediator::FrameSeconds() { return (1.0f / static_cast<float>(kTargetFrameRate)) * LogTools::timeScale(); }

BattleMediator::BattleMediator(BattleScreenContext context, view::NodeHandle root)
    : view::Mediator(NAME), _root(root), m_context(std::move(context)) {
  m_transport = m_context.transport ? m_context.transport : std::make_shared<view::battle::LocalBattleTransport>();
  m_notifications = std::make_shared<view::battle::BusNotifications>(*m_context.bus);
  m_netErrorView = std::make_shared<view::battle::ShellNetErrorView>(m_context.shell);
  m_world = std::make_shared<view::battle::BattleWorld>(*m_context.scene, HotFix_Common::Scene::Current(),
                                                         *m_context.assets);
  m_overlays = std::make_unique<view::battle::BattleOverlays>(
      *m_context.scene, *m_context.assets, *m_context.loads, *m_world, [this] { return _root; },
      [this] { return m_context.window ? m_context.window().height : 720; });
  m_hud = std::make_shared<view::battle::PlayerHud>(*m_context.scene, *m_context.assets,
                                                    HotFix_Common::Scene::Current());
  m_world->Units().SetWindow(m_context.window);
  if (m_context.setTargetFrameRate) m_context.setTargetFrameRate(kTargetFrameRate);
  // The canvas stays hidden until Init.
  m_context.scene->SetActive(_root, false);
}

BattleMediator::~BattleMediator() {
  *m_alive = false;
  // A screen that was never removed (its scene went with it) still lets
  // its battle go; its views went with the scene.
  m_session.Teardown();
}

std::vector<std::string> BattleMediator::ListNotificationInterests() const {
  return {GAME_START, UDP_DISCONNECTED, UDP_RECONNECTED, SHOW_GAME_STATUS, LOADDER_INIT_SUCCESSED};
}

void BattleMediator::HandleNotification(const view::Notification& notification) {
  const std::string& name = notification.name;
  if (name == LOADDER_INIT_SUCCESSED) {
    LogTools::Log("SendNotification LOADDER_INIT_SUCCESSED");
    // A second one would set a second battle up in the middle of the first.
    if (m_initState != InitState::WaittingForLoadder || m_bLeft) return;
    Init();
    Start();
    if (!m_bLeft) m_initState = InitState::LoadResource;
  } else if (name == GAME_START) {
    // Only once the players' views exist: an early start would skip the
    // loading. Held until then; once the battle runs it changes nothing.
    if (m_initState == InitState::InitPlayerView &&
        LockStep::deref(GameData::g_troopManager).CheckAllPlayerInitedSuccessed()) {
      m_initState = InitState::EnterBattle;
    } else if (m_initState < InitState::EnterBattle) {
      m_bGameStartHeld = true;
    }
  } else if (name == UDP_DISCONNECTED) {
    m_netErrorView->Show();
  } else if (name == SHOW_GAME_STATUS) {
    setActive(m_battleDetailView, true);
  }
}

void BattleMediator::update() {
  // What the battle and the transport raised since the last frame.
  m_notifications->Deliver();
  m_netErrorView->Deliver();
  if (m_bLeft) return;
  m_lastLogicSeconds = 0;
  const float seconds = FrameSeconds();
  // Before the battle runs, the transport's receive side still hands its
  // notices over (the server's "GAME_START"); once it runs, the frame loop
  // does it first thing every frame.
  if (m_session.LastStep() != HotFix_Common::BattleSession::SetUpStep::None && m_initState < InitState::Playing)
    HotFix_Common::FrameExchange::Current().DispatchToMainThread();

  switch (m_initState) {
    case InitState::WaittingForLoadder:
      break;
    case InitState::LoadResource:
      if (m_nProgress <= 100)
        SendProgress();
      else
        m_initState = InitState::BattleLogicInit;
      break;
    case InitState::BattleLogicInit:
      BattleStart();
      if (!m_bLeft) m_initState = InitState::InitPlayerView;
      break;
    case InitState::InitPlayerView:
      if (LockStep::deref(GameData::g_troopManager).CheckAllPlayerInitedSuccessed()) {
        if (m_bGameStartHeld)
          m_initState = InitState::EnterBattle;
        else
          SendPrepared();
      }
      break;
    case InitState::EnterBattle:
      m_initState = InitState::Playing;
      break;
    case InitState::Playing:
      Playing(seconds);
      break;
  }
  if (m_bLeft) return;
  stepLoading(seconds);
  if (m_miniMap && m_context.window) m_miniMap->SetWindow(m_context.window());
  m_overlays->Update(seconds);
  // The shots' views move by the frame's interpolation factor, as the units do.
  if (const HotFix_Common::LockStepLogic* lockStep = battleLogic ? battleLogic->lockStepLogic() : nullptr)
    m_world->Units().Context().interpolation = lockStep->Interpolation();
  m_world->Sync(seconds);
  m_overlays->HideInFog();
  m_hud->Update(m_context.window ? m_context.window() : view::WindowSize{}, seconds);
}

void BattleMediator::HandleInput(const view::InputEvent& event) {
  if (m_bLeft || m_initState != InitState::Playing) return;
  m_hud->OnInput(event, m_context.window ? m_context.window() : view::WindowSize{});
}

void BattleMediator::OnRemove() {
  *m_alive = false;
  // The battle's globals go with the screen; its views first let go of the
  // battle's objects, then the battle goes, then nothing of the screen
  // stays installed in the simulation's ports.
  m_overlays->Clear();
  m_hud->Clear();
  m_world->Clear();
  m_session.Teardown();
  GameData::Clear();
  battleLogic = nullptr;
  HotFix_Common::BattleServices::Install(HotFix_Common::BattleServices::Headless());
  m_loads.clear();
}

}  // namespace HotFix_View
