// The battle screen's loading: the map by room type, the preload, the
// chain of the map, its positions and its path grid with the progress it
// reports, the start of the battle and the word that the seat is ready.

#include <cmath>

#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "view/battle/navhelp/NavHelpDialogue.h"
#include "view/battle/navhelp/NavHelpViewObjects.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"
#include "view/battle/hud/MiniMapConfig.h"
#include "view/battle/hud/PlayerHud.h"
#include "view/battle/preload/LoadPreloadRes.h"
#include "view/battle/screen/BattleMediator.h"
#include "view/battle/services/BattleCameraFollow.h"
#include "view/battle/services/BusNotifications.h"
#include "view/battle/services/ShellNetErrorView.h"

namespace HotFix_View {

using HotFix_Common::BattleSetupError;
using HotFix_Common::GameData;
using HotFix_Common::LogTools;

namespace {

const char* RoomTypeName(int type) {
  switch (type) {
    case Packet::ROOM_SINGLE: return "RoomSingle";
    case Packet::ROOM_3V3: return "Room3V3";
    case Packet::ROOM_3V3_TREASURE: return "Room3V3Treasure";
    case Packet::ROOM_ADVENTURE: return "RoomAdventure";
    case Packet::ROOM_2V2: return "Room2V2";
    default: return "TypeUnknown";
  }
}

}  // namespace

bool BattleMediator::matched() const { return m_transport->Matched(); }

void BattleMediator::backOut(const std::string& reason) {
  if (m_bLeft) return;
  m_bLeft = true;
  // Nothing of the battle stays (a refused step has released it already).
  m_hud->Clear();
  m_world->Clear();
  m_session.Teardown();
  battleLogic = nullptr;
  m_loads.clear();
  m_bGridRunning = false;
  m_bProgressWait = false;
  m_bRouted = true;
  m_context.shell->LeaveBattle(reason);
}

template <class Step>
bool BattleMediator::setUpStep(Step&& step) {
  try {
    step();
    return true;
  } catch (const BattleSetupError& e) {
    backOut(e.what());
    return false;
  }
}

void BattleMediator::later(std::function<void()> arrive) {
  m_loads.push_back({std::max(0, m_context.loadFrames), std::move(arrive)});
}

HotFix_Common::BattleServices BattleMediator::screenServices(std::optional<HotFix_Common::BattleServices> given) {
  if (!given && m_context.battleServices)
    given = m_context.battleServices(std::shared_ptr<view::SceneLink>(m_world, &m_world->Link()));
  HotFix_Common::BattleServices services = given ? std::move(*given) : HotFix_Common::BattleServices::Headless();
  services.notifications = m_notifications;
  services.netErrorView = m_netErrorView;
  services.cameraFollow = std::make_shared<view::battle::BattleCameraFollow>(m_world);
  m_world->Units().Install(services);
  m_overlays->AddTo(services);
  // The guided battle's dialogue and pointers (catalogue 99 only asks for them).
  services.navHelpScreens = m_context.navHelpScreens ? m_context.navHelpScreens() : nullptr;
  if (!services.navHelpScreens)
    services.navHelpScreens = std::make_shared<view::battle::NavHelpDialogue>(*m_context.scene, *m_context.assets);
  services.navHelpObjects =
      std::make_shared<view::battle::NavHelpViewObjects>(*m_context.scene, *m_context.assets, m_context.shell);
  services.playerViews = m_hud->Views();
  return services;
}

void BattleMediator::Start() {
  const BattleLaunch& launch = m_context.launch;
  const int catalog = launch.options.mapInfo ? launch.options.mapInfo->Catalog : 0;
  LogTools::Log("Start! map = " + std::to_string(launch.setUp.map()) + ", catalog = " + std::to_string(catalog) +
                ", GameType: " + RoomTypeName(launch.setUp.gametype()));
  // The battle's set-up up to the map by room type and the game
  // configuration; a room type the battle does not know is refused here,
  // before anything would need the map.
  const bool chosen = setUpStep([&] {
    HotFix_Common::BattleSessionOptions options = std::move(m_context.launch.options);
    // The screen still reads the match's map after handing the rest over.
    m_context.launch.options.mapInfo = options.mapInfo;
    options.services = screenServices(std::move(options.services));
    m_session.Begin(launch.setUp, std::move(options));
    m_session.ChooseMap();
  });
  if (!chosen) return;
  HotFix_Common::LoadPreloadRes::Instance(*m_context.scene)
      .InitMagic([alive = std::weak_ptr<bool>(m_alive), this](float value) {
        if (const auto a = alive.lock(); !a || !*a) return;
        if (value < 1)
          m_nProgress = value * 70;
        else
          InitMap();
      });
}

void BattleMediator::InitMap() {
  LogTools::Log("InitMap ...!" + std::to_string(GameData::g_map ? GameData::g_map->Catalog : 0));
  later([this] { onLevel(); });
}

// The map template: the level of the map's scene, drawn as "map".
void BattleMediator::onLevel() {
  if (!setUpStep([&] { m_session.LoadLevel(); })) return;
  m_world->BuildMap();
  if (m_context.onMapBuilt) m_context.onMapBuilt(*m_context.scene, m_world->Map(), GameData::g_map->MapPathName());
  // Without its positions the map cannot be set up: a load error, where the
  // chain would otherwise stop and the progress stay at 0.
  if (GameData::g_map->PositionPath().empty()) {
    backOut("map " + GameData::g_map->MapPathName() + ": the map names no positions object");
    return;
  }
  later([this] { onPositions(); });
}

void BattleMediator::onPositions() {
  if (!setUpStep([&] { m_session.InitMap(); })) return;
  const view::Vec2 size{static_cast<float>(GameData::g_v2MapSize.x), static_cast<float>(GameData::g_v2MapSize.y)};
  const view::Vec2 centre{static_cast<float>(GameData::g_v2MapCenter.x),
                          static_cast<float>(GameData::g_v2MapCenter.y)};
  if (m_miniMap) m_miniMap->SetSize(size);
  m_world->SetMiniMap(centre, GameData::g_fMiniMapCameraSize);
  m_nProgress = 70;
  InitAStar();
}

void BattleMediator::InitAStar() { later([this] { onAStar(); }); }

void BattleMediator::onAStar() {
  m_nProgress = 90;
  m_bGridRunning = setUpStep([&] { m_session.StartGrid([this](float value) { m_nProgress = 90 + 10 * value; }); });
  // The routine's first step comes with the next frame, so 90 is reported.
  m_bGridFresh = true;
}

// The parts of the chain that run on later frames: arrived loads, the grid
// routine and the last 0.2 s at 100.
void BattleMediator::stepLoading(float seconds) {
  for (std::size_t i = 0; i < m_loads.size() && !m_bLeft;) {
    if (m_loads[i].framesLeft > 0) {
      --m_loads[i].framesLeft;
      ++i;
      continue;
    }
    auto arrive = std::move(m_loads[i].arrive);
    m_loads.erase(m_loads.begin() + static_cast<std::ptrdiff_t>(i));
    arrive();
  }
  if (m_bLeft) return;
  if (m_bGridRunning) {
    if (m_bGridFresh) {
      m_bGridFresh = false;
      return;
    }
    bool built = false;
    const bool stepped = setUpStep([&] {
      for (int column = 0; column < kGridColumnsPerFrame && !built; ++column) built = m_session.GridStep();
    });
    if (stepped && built) {
      m_bGridRunning = false;
      m_nProgress = 100;
      m_bProgressWait = true;
      m_fProgressWait = 0;
    }
    return;
  }
  if (m_bProgressWait) {
    m_fProgressWait += seconds;
    if (m_fProgressWait >= 0.2f) {
      m_bProgressWait = false;
      m_nProgress = 101;
    }
  }
}

void BattleMediator::SendProgress() {
  const int progress = static_cast<int>(m_nProgress);
  if (!GameData::g_bRplayMode && matched()) {
    Packet::PlayerInitPacket packet;
    packet.set_gameid(m_transport->GameId());
    packet.set_playerid(HotFix_Common::FrameExchange::Current().PlayerId());
    packet.set_progress(progress);
    m_transport->SendData(packet, Packet::GAME_INIT);
    return;
  }
  Packet::PlayerInitProgressPacket body;
  body.add_players()->set_progress(progress);
  for (const char* mediator : kLoadMediators) {
    if (!Bus() || !Bus()->HasMediator(mediator)) continue;
    SendNotification(std::string(mediator) + ".GAME_INIT_PROGRESS", std::any(body));
    return;
  }
}

void BattleMediator::BattleStart() {
  m_fShowResultScene = 0;
  if (!setUpStep([&] { m_session.StartBattle(); })) return;
  battleLogic = &m_session.Logic();
  m_hud->Attach();
  // The units' nodes exist from here, so the camera can take its hero. A battle
  // whose local player did not ask for the camera (every seat a computer, a
  // replay) watches the first seat's hero.
  m_world->Sync();
  if (!m_world->Followed()) {
    HotFix_Common::TroopManager& troops = LockStep::deref(GameData::g_troopManager);
    HotFix_Common::Player* watched = troops.LocalPlayer;
    if (!watched && !troops.listTroops().empty() && !troops.listTroops().front()->m_listPlayer.empty())
      watched = troops.listTroops().front()->m_listPlayer.front();
    if (watched) m_world->FollowPlayer(watched);
  }
}

void BattleMediator::SendPrepared() {
  if (!GameData::g_bRplayMode && matched()) {
    Packet::GameEnterPacket packet;
    packet.set_gameid(m_transport->GameId());
    packet.set_playerid(HotFix_Common::FrameExchange::Current().PlayerId());
    m_transport->SendData(packet, Packet::GAME_PREPARED);
    return;
  }
  m_initState = InitState::EnterBattle;
}

}  // namespace HotFix_View
