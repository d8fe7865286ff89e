#pragma once
// The battle screen's mediator: wires the canvas, chooses and builds the
// map for the room type, loads the map, its positions and its path grid
// while it reports the loading progress, starts the battle, waits until
// every seat is ready and the game server says go, drives the battle logic
// once per rendered frame, and routes to the result.
//
//   WaittingForLoadder --"LOADDER_INIT_SUCCESSED"--> LoadResource
//   LoadResource       --progress above 100-------> BattleLogicInit
//   BattleLogicInit    --the battle starts--------> InitPlayerView
//   InitPlayerView     --every view ready (and, matched, "GAME_START")--> EnterBattle
//   EnterBattle        --next frame---------------> Playing
//
// The battle is set up through the steps of BattleSession, the runner's own
// set-up cut where the loading chain waits, so a battle on screen computes
// the runner's battle. The screen's time is the engine's: a frame at the
// target rate, times the engine's time scale.
//
// Faults of the original flow mended here: an unknown room type or a map
// that cannot load backs out of the battle (one line to the shell) instead
// of dereferencing a missing map or waiting at 0 % for ever; "GAME_START"
// before the players' views exist is held until they do; a second
// "LOADDER_INIT_SUCCESSED" is ignored; a result that never routes shows the
// network error view after a bounded wait.

#include <memory>
#include <string>
#include <vector>

#include "view/battle/screen/BattleOverlays.h"
#include "view/battle/screen/BattleScreenContext.h"
#include "view/battle/world/BattleWorld.h"
#include "view/bus/Mediator.h"

namespace view::battle {
class PlayerHud;
class BusNotifications;
class ShellNetErrorView;
class MiniMapConfig;
}  // namespace view::battle

namespace HotFix_View {

enum class InitState : int {
  WaittingForLoadder = 0,
  LoadResource = 1,
  BattleLogicInit = 2,
  InitPlayerView = 3,
  EnterBattle = 4,
  Playing = 5,
};
const char* InitStateName(InitState state);

class BattleMediator final : public view::Mediator {
 public:
  static constexpr const char* NAME = "BattleMediator";
  static constexpr const char* LOADDER_INIT_SUCCESSED = "LOADDER_INIT_SUCCESSED";
  static constexpr const char* GAME_START = "GAME_START";
  static constexpr const char* UDP_DISCONNECTED = "UDP_DISCONNECTED";
  static constexpr const char* UDP_RECONNECTED = "UDP_RECONNECTED";
  static constexpr const char* SHOW_GAME_STATUS = "SHOW_GAME_STATUS";
  // The loading mediators of the script screens, in the order progress
  // goes to the first one registered.
  static constexpr const char* kLoadMediators[] = {"Battle1V1LoadMediator", "BattleLoadMediator",
                                                   "Battle3V3LoadMediator", "Battle2V2LoadMediator"};
  static constexpr int kTargetFrameRate = 60;
  // Seconds the battle stays after its end before the result.
  static constexpr float kResultDelay = 3.0f;
  // Seconds after that within which the result must route; then the
  // network error view.
  static constexpr float kResultRouteTimeout = 10.0f;
  // Grid columns built per rendered frame while loading.
  static constexpr int kGridColumnsPerFrame = 12;

  BattleMediator(BattleScreenContext context, view::NodeHandle root);
  ~BattleMediator() override;

  std::vector<std::string> ListNotificationInterests() const override;
  void HandleNotification(const view::Notification& notification) override;
  void OnRemove() override;

  // Every rendered frame.
  void update();

  // --- state, for the host and tests ---
  InitState State() const { return m_initState; }
  float Progress() const { return m_nProgress; }
  HotFix_Common::BattleSession& Session() { return m_session; }
  view::battle::BattleWorld& World() { return *m_world; }
  view::battle::BattleOverlays& Overlays() { return *m_overlays; }
  // The local player's card bar, status panel and joystick.
  view::battle::PlayerHud& Hud() { return *m_hud; }
  // Every input event of the frame, after the UI had it (the keys steer,
  // a release on the ground places a tapped card).
  void HandleInput(const view::InputEvent& event);
  view::NodeHandle Root() const { return _root; }
  const std::vector<std::string>& ResultScenes() const { return m_listResultScene; }
  // The result has gone somewhere (a result screen, the error view, the
  // main scene), or the battle was backed out of.
  bool ResultRouted() const { return m_bRouted; }
  bool Left() const { return m_bLeft; }
  bool GameStartHeld() const { return m_bGameStartHeld; }
  // The frame's duration in the screen's time.
  static float FrameSeconds();
  // Wall-clock seconds the last frame's logic update took (0 when none
  // ran): what the views cost is the rest of the frame.
  double LastLogicSeconds() const { return m_lastLogicSeconds; }

 private:
  struct PendingLoad {
    int framesLeft = 0;
    std::function<void()> arrive;
  };

  // --- wiring (BattleMediatorInit.cpp) ---
  void Init();
  void wireButtons();
  view::NodeHandle find(const char* path) const;
  void setActive(view::NodeHandle node, bool active);
  void onClick(view::NodeHandle button, std::function<void()> action);
  void setIcon(const char* imagePath, const std::string& icon);

  // --- loading (BattleMediatorLoading.cpp) ---
  void Start();
  // The presentation's ports over the services the launch brings.
  HotFix_Common::BattleServices screenServices(std::optional<HotFix_Common::BattleServices> given);
  void InitMap();
  void onLevel();
  void onPositions();
  void InitAStar();
  void onAStar();
  void stepLoading(float seconds);
  void SendProgress();
  void BattleStart();
  void SendPrepared();
  void later(std::function<void()> arrive);
  // Runs a set-up step; a refusal backs out (false).
  template <class Step>
  bool setUpStep(Step&& step);
  // The battle cannot go on: one line to the shell, which leaves the scene.
  void backOut(const std::string& reason);
  bool matched() const;

  // --- playing (BattleMediatorPlaying.cpp) ---
  void Playing(float seconds);
  void routeResult(float seconds);
  void routeReplay();
  void routeSingle();
  void routeTeam();
  bool requestScene(const std::string& scene, bool additive, const std::string& mediator);
  void Surrender();
  void LeaveTraining();

  // --- fields, in the Part's order ---
  InitState m_initState = InitState::WaittingForLoadder;
  // The set-up and the battle (the holder of the battle logic and the map
  // level); battleLogic is none until BattleStart.
  HotFix_Common::BattleSession m_session;
  HotFix_Common::BattleLogic* battleLogic = nullptr;
  float m_nProgress = 0;
  view::NodeHandle _root;
  view::NodeHandle closeBtn, btnShowDetail, btnSurrender, btnClose;
  float m_fShowResultScene = 0;
  bool m_bShowResultScene = false;
  view::NodeHandle m_battleDetailView;
  std::vector<std::string> m_listResultScene;

  // --- ours ---
  BattleScreenContext m_context;
  std::shared_ptr<view::battle::BattleTransport> m_transport;
  std::shared_ptr<view::battle::BusNotifications> m_notifications;
  std::shared_ptr<view::battle::ShellNetErrorView> m_netErrorView;
  std::shared_ptr<view::battle::BattleWorld> m_world;
  std::unique_ptr<view::battle::BattleOverlays> m_overlays;
  std::shared_ptr<view::battle::PlayerHud> m_hud;
  view::battle::MiniMapConfig* m_miniMap = nullptr;
  std::vector<PendingLoad> m_loads;
  bool m_bGridRunning = false;
  bool m_bGridFresh = false;
  bool m_bProgressWait = false;
  float m_fProgressWait = 0;
  bool m_bGameStartHeld = false;
  bool m_bRouted = false;
  float m_fRouteWait = 0;
  bool m_bLeft = false;
  bool m_bReplayErrorLogged = false;
  double m_lastLogicSeconds = 0;
  // Callbacks handed out (the preloader's, dialogs', buttons') test this:
  // they may outlive the mediator.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace HotFix_View
