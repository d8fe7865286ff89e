#include "battle/BattleSession.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "ai/ComputerPlayersSetup.h"
#include "battle/BattleSessionMaps.h"
#include "battle/BattleSetUpCheck.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "battle/StateDigestDump.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/PlayerFactory.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/defs/DefinitionTables.h"
#include "maps/MapObject.h"
#include "maps/MapScene.h"
#include "maps/MapSceneError.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace {

// The session that holds the process's battle, if any.
BattleSession* g_activeSession = nullptr;

// The map's level from the scene file the map names ("Level/MapLevel<skin>.json"
// for the base map), and the path grid on its grid object.
SceneObjectHandle loadLevelFromScene(const MapObject& map) {
  const std::string path = MapScene::ScenePath(map.MapPathName());
  MapSceneInfo info;
  try {
    info = MapScene::Load(path);
  } catch (const LockStep::SimError& e) {
    throw BattleSetupError(std::string("map ") + map.MapPathName() + ": " + e.what());
  }
  auto grid = std::make_shared<Terrain>(info.grid);
  try {
    grid->CreateGrid();
  } catch (const LockStep::SimError& e) {
    throw BattleSetupError(std::string("map ") + map.MapPathName() + ": grid: " + e.what());
  }
  PathRequestManager::Init(grid);
  return info.level;
}

}  // namespace

BattleSession::BattleSession() : m_observer(*this) {}

BattleSession::~BattleSession() { Teardown(); }

int BattleSession::DefaultLocalPlayerId(const Packet::GameInitPacket& setUp) {
  for (const auto& player : setUp.players())
    if (player.aiopen() != 1 && player.playerid() != 0) return player.playerid();
  return -1;
}

void BattleSession::SetUp(const Packet::GameInitPacket& setUp, BattleSessionOptions options) {
  if (g_activeSession && g_activeSession != this)
    throw BattleSetupError("another battle is already set up in this process");
  Teardown();
  g_activeSession = this;
  try {
    setUpBattle(setUp, options);
  } catch (...) {
    release();
    throw;
  }
}

void BattleSession::setUpBattle(const Packet::GameInitPacket& setUp, BattleSessionOptions& options) {
  CheckSetUp(setUp);
  // Nothing of an earlier battle may reach this one.
  GameData::ResetForBattle();
  BattleServices::Install(options.services ? std::move(*options.services) : BattleServices::Headless());
  // The catalogues load once per process (cards before units); a battle does
  // not start on a table that failed to load.
  try {
    LoadDefinitionTables();
    // Computer seats play by the computer players' tables, loaded once per
    // process like the catalogues: without them a seat would stand idle.
    const auto& seats = setUp.players();
    if (std::any_of(seats.begin(), seats.end(), [](const Packet::PlayerPacket& p) { return p.aiopen() == 1; }))
      LoadComputerPlayers();
  } catch (const LockStep::SimError& e) {
    throw BattleDataError(e.what());
  }
  if (options.serverConfig) ConfigDataUtils::Instance().SetConfig(std::move(*options.serverConfig));

  // The frame exchange takes the set-up first: it sets the room type (and in
  // a replay queues the recorded frames).
  if (options.replay && !options.script.Empty()) throw BattleSetupError("a replay takes no scripted operations");
  m_exchange = options.exchange ? std::move(options.exchange) : std::make_shared<LocalFrameExchange>();
  FrameExchange::Install(m_exchange);
  const int playerId = options.replay ? 0 : options.localPlayerId.value_or(DefaultLocalPlayerId(setUp));
  if (!options.replay && playerId == 0) throw BattleSetupError("player id 0 is kept for replays");
  m_exchange->Init(playerId, &setUp);
  if (options.scriptAsInput)
    m_exchange->SetScriptedInput(options.script, playerId);
  else
    m_exchange->SetScript(std::move(options.script));

  // The map by room type, made from the match's map info (by default the
  // plain map whose skin is the set-up's map), then the configuration, which
  // depends on the room.
  MapInfo mapInfo;
  if (options.mapInfo)
    mapInfo = *options.mapInfo;
  else
    mapInfo.MapSkin = setUp.map();
  auto choice = ChooseMap(GameData::g_GameType, mapInfo);
  if (!choice) {
    // The error carries the text the battle screen logs; whoever set the
    // battle up reports it, once.
    throw BattleSetupError("错误的房间类型 (gameType " + std::to_string(static_cast<int>(GameData::g_GameType)) +
                           ")");
  }
  GameData::g_map = GameData::Arena().adopt(std::move(choice->map));
  GameData::g_nMaxEnergy = choice->maxEnergy;
  GameData::InitGameConfig();

  // The map level with its path grid, the map's set-up and the driver.
  const SceneObjectHandle level =
      options.loadMapLevel ? options.loadMapLevel(*GameData::g_map) : loadLevelFromScene(*GameData::g_map);
  try {
    GameData::g_map->Init();
  } catch (const MapSceneError& e) {
    throw BattleSetupError(std::string("map ") + GameData::g_map->MapPathName() + ": " + e.what());
  }
  m_logicMB = std::make_unique<BattleLogicMB>();
  m_logicMB->MapLevel = level;
  m_logicMB->Init();

  BattleLogic& logic = *m_logicMB->getBattleLogic();
  logic.startBattle();
  // Only the low 32 bits seed the generator: set-ups that differ above them
  // are the same battle.
  SRandom::seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(setUp.randomseed())));
  createTroopsAndPlayers(setUp);
  try {
    GameData::g_map->OnBattleInited();
  } catch (const MapSceneError& e) {
    throw BattleSetupError(std::string("map ") + GameData::g_map->MapPathName() + ": " + e.what());
  }

  if (options.record) {
    m_recorder.emplace();
    m_recorder->Start(setUp, ConfigDataUtils::Instance().Table());
  }
  logic.lockStepLogic()->SetObserver(&m_observer);
}

void BattleSession::createTroopsAndPlayers(const Packet::GameInitPacket& setUp) {
  // One troop per team in the order the teams first appear among the seats,
  // and one player per seat in packet order (the seat index is its
  // position), made by the player factory; then the heroes' skins and the
  // status panels.
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (int i = 0; i < setUp.players_size(); ++i) {
    const Packet::PlayerPacket& seat = setUp.players(i);
    Troop* troop = troops.getTroop(seat.team());
    if (!troop) {
      troop = GameData::Arena().make<Troop>(seat.team());
      troops.addTroop(troop);
    }
    PlayerFactory::create(&seat, troop, i);
  }
  troops.UpdatePlayerHeroSkin();
  troops.InitView(Scene::Current().Find("Canvas"));
}

void BattleSession::Step(float renderSeconds) {
  if (!IsSetUp()) throw std::logic_error("BattleSession::Step without a battle");
  m_logicMB->getBattleLogic()->updateLogic(renderSeconds);
}

std::uint64_t BattleSession::Digest() const { return StateDigest::Compute(); }

void BattleSession::DumpState(std::ostream& out) const { StateDigestDump::Write(out); }

void BattleSession::Teardown() {
  if (g_activeSession != this) return;
  if (IsSetUp()) GameData::Clear();
  release();
}

void BattleSession::release() {
  if (m_logicMB && m_logicMB->getBattleLogic() && m_logicMB->getBattleLogic()->lockStepLogic())
    m_logicMB->getBattleLogic()->lockStepLogic()->SetObserver(nullptr);
  m_logicMB.reset();
  m_recorder.reset();
  GameData::ResetForBattle();
  FrameExchange::Install(nullptr);
  m_exchange.reset();
  g_activeSession = nullptr;
}

int BattleSession::Frame() const { return GameData::g_uGameLogicFrame; }
Fix64 BattleSession::LogicTime() const { return GameData::g_fixGameLogicTime; }
bool BattleSession::BattleEnded() const { return GameData::g_bBattleEnd; }

BattleLogic& BattleSession::Logic() {
  if (!IsSetUp()) throw std::logic_error("BattleSession::Logic without a battle");
  return *m_logicMB->getBattleLogic();
}

LocalFrameExchange& BattleSession::Exchange() {
  if (!m_exchange) throw std::logic_error("BattleSession::Exchange without a battle");
  return *m_exchange;
}

const std::optional<Packet::GameResultPacket>& BattleSession::Result() const {
  static const std::optional<Packet::GameResultPacket> none;
  return m_exchange ? m_exchange->GameResult() : none;
}

std::optional<ReplayData> BattleSession::Recording() const {
  if (!m_recorder) return std::nullopt;
  return m_recorder->Finish(Result());
}

void BattleSession::Observer::OnFrameApplied(const Packet::SingleFramePacket& frame) {
  if (m_session.m_recorder) m_session.m_recorder->OnFrameApplied(frame);
}

void BattleSession::Observer::OnFrameCounted() {
  if (m_session.m_onFrame) m_session.m_onFrame();
}

bool BattleSession::Observer::HoldCatchUp() { return m_session.m_holdCatchUp && m_session.m_holdCatchUp(); }

}  // namespace HotFix_Common
