// The battle screen while the battle plays: the buttons that change with
// the battle, one logic update per rendered frame, the wait after the end
// and the route to the result; surrendering and leaving the tutorial.

#include <algorithm>
#include <chrono>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "maps/navhelp/MapNavHelp.h"
#include "battle/ports/LogTools.h"
#include "view/battle/screen/BattleMediator.h"
#include "view/battle/services/ShellNetErrorView.h"

namespace HotFix_View {

using HotFix_Common::GameData;
using HotFix_Common::LogTools;

namespace {

// Decides both whether the detail button shows and whether the result goes through routeTeam, so a
// new team room type has to be added here for either to work.
bool TeamRoom(int room) {
  return room == Packet::ROOM_3V3 || room == Packet::ROOM_3V3_TREASURE || room == Packet::ROOM_2V2;
}

}  // namespace

// Called by update once per frame in the Playing state. The logic step comes before the end test,
// so the battle keeps being stepped during the result delay, and an end raised by this step is
// noticed in the same frame.
void BattleMediator::Playing(float seconds) {
  if (battleLogic) {
    const bool replay = GameData::g_bRplayMode;
    // Until the logic frame passes 1, both buttons keep the visibility wireButtons gave them.
    if (GameData::g_uGameLogicFrame > 1) {
      setActive(closeBtn, replay);
      setActive(btnSurrender, !replay);
    }
    // The tutorial map comes with the tutorial: until then no map is one, and
    // its leave button stays hidden.
    const bool team = TeamRoom(GameData::g_GameType);
    setActive(btnShowDetail, team);
    setActive(btnClose, false);
    const auto started = std::chrono::steady_clock::now();
    m_session.Step(seconds);
    m_lastLogicSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  if (!GameData::g_bBattleEnd) return;
  // The delay counts scaled seconds: about 180 frames at time scale 1, about 90 at scale 2.
  // Without battle logic there is no delay and routing starts at once.
  if (m_fShowResultScene < kResultDelay && battleLogic) {
    m_fShowResultScene += seconds;
    return;
  }
  routeResult(seconds);
}

// Loads a result scene at most once per mediator name. A repeated request returns false, loads
// nothing and leaves m_bRouted as it was.
bool BattleMediator::requestScene(const std::string& scene, bool additive, const std::string& mediator) {
  if (std::find(m_listResultScene.begin(), m_listResultScene.end(), mediator) != m_listResultScene.end())
    return false;
  m_listResultScene.push_back(mediator);
  m_context.shell->LoadScene(scene, additive);
  m_bRouted = true;
  return true;
}

// Runs every frame after the delay until something sets m_bRouted. A route that isn't ready simply
// returns and is tried again next frame. Replay is tested first because a replay carries a room
// type too and would otherwise take a live battle's route.
void BattleMediator::routeResult(float seconds) {
  if (m_bRouted) return;
  if (GameData::g_bRplayMode)
    routeReplay();
  else if (GameData::g_GameType == Packet::ROOM_SINGLE || GameData::g_GameType == Packet::ROOM_ADVENTURE)
    routeSingle();
  else if (TeamRoom(GameData::g_GameType))
    routeTeam();
  if (m_bRouted) return;
  // A result that never routes (no own score, a replay without a result
  // screen, a result that never comes) would leave the battle up for ever.
  m_fRouteWait += seconds;
  // The wait adds up only in frames that didn't route, and in scaled seconds: roughly 600 frames
  // at scale 1, after the result delay has passed.
  if (m_fRouteWait < kResultRouteTimeout) return;
  LogTools::LogError("battle result: no result screen after " +
                     std::to_string(static_cast<int>(kResultRouteTimeout)) + " s; showing the network error view");
  m_bRouted = true;
  m_netErrorView->Show();
}

void BattleMediator::routeReplay() {
  const int room = GameData::g_GameType;
  if (room == Packet::ROOM_3V3 || room == Packet::ROOM_3V3_TREASURE) {
    requestScene("Battle3V3ResultScene", false, "Battle3V3ResultMediator");
  } else if (room == Packet::ROOM_SINGLE || room == Packet::ROOM_ADVENTURE) {
    // A 2V2 replay has no scene of its own here. It logs once, as this runs every frame, and
    // leaves m_bRouted false so that the timeout in routeResult ends the screen.
    requestScene("BattleLogResultScene", false, "BattleLogResultMediator");
  } else if (room == Packet::ROOM_2V2 && !m_bReplayErrorLogged) {
    m_bReplayErrorLogged = true;
    LogTools::LogError("error result scene!!");
  }
}

// Waits for the exchange to allow the result, for the result itself and for a score with the local
// player's id. While one is missing it returns unrouted, and the next frame asks again.
void BattleMediator::routeSingle() {
  HotFix_Common::IFrameExchange& exchange = HotFix_Common::FrameExchange::Current();
  if (!exchange.ShowResult()) return;
  const auto& result = exchange.GameResult();
  if (!result) return;
  const auto& scores = result->scores();
  const auto own = std::find_if(scores.begin(), scores.end(),
                                [&](const auto& s) { return s.playerid() == exchange.PlayerId(); });
  if (own == scores.end() || m_bShowResultScene) return;
  m_bShowResultScene = true;
  setActive(m_context.scene->Find("Canvas/die_lines"), false);
  if (own->win() == 1) {
    // A win opens a canvas instead of loading a scene, so it keeps the once-only record itself
    // rather than through requestScene.
    if (std::find(m_listResultScene.begin(), m_listResultScene.end(), "BattleWinMediator") == m_listResultScene.end()) {
      m_listResultScene.push_back("BattleWinMediator");
      m_context.shell->ShowCanvas("BattleWinSceneCanvas");
    }
    // Reached only without a win. In ROOM_SINGLE, ladder 0 with newladder 0 shows the error view,
    // while 0 with 5 goes on to the lose scene. ROOM_ADVENTURE skips this test.
    m_bRouted = true;
  } else if (GameData::g_GameType == Packet::ROOM_SINGLE && own->ladder() == 0 && own->newladder() == 0) {
    m_bRouted = true;
    m_netErrorView->Show();
  } else {
    requestScene("BattleLoseScene", true, "BattleLoseMediator");
  }
}

void BattleMediator::routeTeam() {
  HotFix_Common::TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  // A player who confirmed the surrender has Exit set, so they go to the main scene whatever the
  // result holds. This has to come before the result tests.
  if (troops.LocalPlayer && troops.LocalPlayer->Exit()) {
    m_bRouted = true;
    m_context.shell->LoadScene("mainScene", false);
    m_context.shell->SetPreference("MainPopWindow", "MultiplayerScene");
    return;
  }
  const auto& result = HotFix_Common::FrameExchange::Current().GameResult();
  // Unlike routeSingle, a missing or empty result isn't waited for: the error view comes at once.
  if (!result || result->scores_size() == 0) {
    m_bRouted = true;
    m_netErrorView->Show();
    return;
  }
  requestScene("Battle3V3ResultScene", false, "Battle3V3ResultMediator");
}

// In a matched battle, confirming marks the local player as exited and hands the command to the
// exchange; the battle runs on and routeTeam reads the mark after the end. Otherwise the battle is
// paused and the lose scene is added directly, without passing through routeResult.
void BattleMediator::Surrender() {
  if (matched()) {
    m_context.shell->Confirm(
        "确定要退出战斗吗？",
        [alive = std::weak_ptr<bool>(m_alive)] {
          // OnRemove clears the battle's globals, so a late answer must stop before it
          // dereferences the troop manager.
          if (const auto a = alive.lock(); !a || !*a) return;
          HotFix_Common::TroopManager& troops = LockStep::deref(GameData::g_troopManager);
          if (troops.LocalPlayer) troops.LocalPlayer->setExit(true);
          HotFix_Common::FrameExchange::Current().SetGameCommand(Packet::Surrender);
        },
        [] {});
    return;
  }
  m_context.shell->Confirm(
      "确定要退出战斗吗？",
      [alive = std::weak_ptr<bool>(m_alive), this] {
        if (const auto a = alive.lock(); !a || !*a) return;
        HotFix_Common::ScriptHost& host = *HotFix_Common::BattleServices::Current().scriptHost;
        // The upload is optional: it is called only if the script side has a Save taking five
        // arguments.
        if (host.HasMethod("HotFix_Common.BattleResultUpload", "Save", 5))
          host.InvokeStatic("HotFix_Common.BattleResultUpload", "Save",
                            {std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0},
                             std::int32_t{Packet::ROOM_ADVENTURE}});
        GameData::g_bPause = true;
        m_context.shell->LoadScene("BattleLoseScene", true);
      },
      [] {});
}

void BattleMediator::LeaveTraining() {
  // Set before the dialog opens, because either answer clears it again.
  GameData::g_bPause = true;
  m_context.shell->Confirm(
      "确定要退出教学吗？",
      [alive = std::weak_ptr<bool>(m_alive)] {
        if (const auto a = alive.lock(); !a || !*a) return;
        // The pause is lifted whichever map is loaded. The cast gives null for another kind of map
        // and for no map, and then a line is logged instead.
        GameData::g_bPause = false;
        // The tutorial map closes itself: its final prompt, then the win canvas.
        if (auto* tutorial = dynamic_cast<HotFix_Common::MapNavHelp*>(GameData::g_map))
          tutorial->CloseTraining();
        else
          LogTools::Log("leave the tutorial: no tutorial map in this battle");
      },
      [alive = std::weak_ptr<bool>(m_alive)] {
        // The pause flag is global, so an answer arriving after this screen has gone must leave it
        // alone; a later battle may be using it.
        if (const auto a = alive.lock(); a && *a) GameData::g_bPause = false;
      });
}

}  // namespace HotFix_View
