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

// A map scene's failure, named after the map.
BattleSetupError mapError(const MapObject& map, const std::string& what) {
  return BattleSetupError(std::string("map ") + map.MapPathName() + ": " + what);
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
  Begin(setUp, std::move(options));
  ChooseMap();
  LoadLevel();
  InitMap();
  StartGrid();
  while (!GridStep()) {
  }
  StartBattle();
}

template <class F>
void BattleSession::runStep(SetUpStep before, SetUpStep after, F&& step) {
  if (m_step != before || g_activeSession != this) throw std::logic_error("BattleSession: a set-up step out of order");
  try {
    step();
  } catch (...) {
    release();
    throw;
  }
  m_step = after;
}

void BattleSession::Begin(const Packet::GameInitPacket& setUp, BattleSessionOptions options) {
  if (g_activeSession && g_activeSession != this)
    throw BattleSetupError("another battle is already set up in this process");
  Teardown();
  g_activeSession = this;
  runStep(SetUpStep::None, SetUpStep::Begun, [&] { begin(setUp, options); });
}

void BattleSession::begin(const Packet::GameInitPacket& setUp, BattleSessionOptions& options) {
  CheckSetUp(setUp);
  // Nothing of an earlier battle may reach this one.
  GameData::ResetForBattle();
  BattleServices::Install(options.services ? std::move(*options.services) : BattleServices::Headless());
  options.services.reset();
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
  options.serverConfig.reset();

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
  options.script = FrameScript();
  m_setUp = setUp;
  m_options = std::move(options);
}

void BattleSession::ChooseMap() {
  runStep(SetUpStep::Begun, SetUpStep::MapChosen, [&] {
    // The map by room type, made from the match's map info (by default the
    // plain map whose skin is the set-up's map), then the configuration,
    // which depends on the room.
    MapInfo mapInfo;
    if (m_options.mapInfo)
      mapInfo = *m_options.mapInfo;
    else
      mapInfo.MapSkin = m_setUp.map();
    auto choice = HotFix_Common::ChooseMap(GameData::g_GameType, mapInfo);
    if (!choice) {
      // The error carries the text the battle screen logs; whoever set the
      // battle up reports it, once.
      throw BattleSetupError("错误的房间类型 (gameType " +
                             std::to_string(static_cast<int>(GameData::g_GameType)) + ")");
    }
    GameData::g_map = GameData::Arena().adopt(std::move(choice->map));
    GameData::g_nMaxEnergy = choice->maxEnergy;
    GameData::InitGameConfig();
  });
}

void BattleSession::LoadLevel() {
  runStep(SetUpStep::MapChosen, SetUpStep::LevelLoaded, [&] {
    MapObject& map = *GameData::g_map;
    if (m_options.loadMapLevel) {
      m_level = m_options.loadMapLevel(map);
      return;
    }
    // The map's level from the scene file the map names
    // ("Level/MapLevel<skin>.json" for the base map), with its grid object.
    MapSceneInfo info;
    try {
      info = MapScene::Load(MapScene::ScenePath(map.MapPathName()));
    } catch (const LockStep::SimError& e) {
      throw mapError(map, e.what());
    }
    m_level = info.level;
    m_grid = std::make_shared<Terrain>(info.grid);
  });
}

void BattleSession::InitMap() {
  runStep(SetUpStep::LevelLoaded, SetUpStep::MapInited, [&] {
    try {
      GameData::g_map->Init();
    } catch (const MapSceneError& e) {
      throw mapError(*GameData::g_map, e.what());
    }
    m_logicMB = std::make_unique<BattleLogicMB>();
    m_logicMB->MapLevel = m_level;
    m_logicMB->Init();
  });
}

void BattleSession::StartGrid(std::function<void(float)> progress) {
  if (m_step != SetUpStep::MapInited || g_activeSession != this)
    throw std::logic_error("BattleSession: a set-up step out of order");
  m_gridStarted = true;
  if (!m_grid) return;
  try {
    m_grid->StartCreateGrid(std::move(progress));
  } catch (const LockStep::SimError& e) {
    const BattleSetupError error = mapError(*GameData::g_map, std::string("grid: ") + e.what());
    release();
    throw error;
  }
}

bool BattleSession::GridStep() {
  if (m_step == SetUpStep::GridBuilt) return true;
  if (!m_gridStarted) throw std::logic_error("BattleSession: GridStep before StartGrid");
  runStep(SetUpStep::MapInited, SetUpStep::MapInited, [&] {
    if (!m_grid) return;
    bool built = false;
    try {
      built = m_grid->CreateGridStep();
    } catch (const LockStep::SimError& e) {
      throw mapError(*GameData::g_map, std::string("grid: ") + e.what());
    }
    if (!built) return;
    PathRequestManager::Init(std::move(m_grid));
    m_grid.reset();
  });
  if (m_grid) return false;
  m_step = SetUpStep::GridBuilt;
  return true;
}

void BattleSession::StartBattle() {
  runStep(SetUpStep::GridBuilt, SetUpStep::Started, [&] {
    BattleLogic& logic = *m_logicMB->getBattleLogic();
    logic.startBattle();
    // Only the low 32 bits seed the generator: set-ups that differ above them
    // are the same battle.
    SRandom::seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_setUp.randomseed())));
    createTroopsAndPlayers(m_setUp);
    try {
      GameData::g_map->OnBattleInited();
    } catch (const MapSceneError& e) {
      throw mapError(*GameData::g_map, e.what());
    }
    if (m_options.record) {
      m_recorder.emplace();
      m_recorder->Start(m_setUp, ConfigDataUtils::Instance().Table());
    }
    logic.lockStepLogic()->SetObserver(&m_observer);
  });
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
  if (m_step != SetUpStep::None) GameData::Clear();
  release();
}

void BattleSession::release() {
  if (m_logicMB && m_logicMB->getBattleLogic() && m_logicMB->getBattleLogic()->lockStepLogic())
    m_logicMB->getBattleLogic()->lockStepLogic()->SetObserver(nullptr);
  m_logicMB.reset();
  m_recorder.reset();
  m_grid.reset();
  m_gridStarted = false;
  m_level = {};
  m_options = BattleSessionOptions();
  m_setUp.Clear();
  m_step = SetUpStep::None;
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
