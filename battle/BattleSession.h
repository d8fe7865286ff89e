#pragma once
// One battle, from its set-up to its teardown: the door through which the
// battle runner, the tests and later the battle screen drive the simulation.
//
//   BattleSession session;
//   session.SetUp(gameInitPacket, options);   // refused: BattleSetupError
//   while (...) session.Step(renderedFrameSeconds);
//   session.Digest();
//
// The simulation's state is process-wide (GameData, the generator, the
// frame exchange), so one session at a time can be set up; a second SetUp
// while another session holds a battle is refused. Setting up resets all of
// it first, so a battle computes the same whatever ran before it.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "battle/BattleLogicMB.h"
#include "battle/FrameLoopObserver.h"
#include "battle/exchange/FrameScript.h"
#include "battle/exchange/LocalFrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/replay/ReplayRecorder.h"
#include "maps/MapInfo.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class MapObject;

struct BattleSessionOptions {
  // Replays the set-up's frames (then empty frames); no player is local.
  bool replay = false;
  // The local player's id in a played battle; by default the first seat that
  // is not a computer player (DefaultLocalPlayerId).
  std::optional<int> localPlayerId;
  // Operations scripted by frame number (played battles only).
  FrameScript script;
  // The script stands in for the local player: its operations of that
  // player go up through the send ticks as the player's own input (a
  // matched battle, whose frames the server makes), instead of joining the
  // frames made locally.
  bool scriptAsInput = false;
  // The frame exchange to play on (a matched battle's UDP exchange); a fresh
  // local exchange when none.
  std::shared_ptr<LocalFrameExchange> exchange;
  // Installed as the server configuration when given; otherwise the
  // configuration store is used as it is.
  std::optional<nlohmann::json> serverConfig;
  // Keep the set-up and every applied frame for a replay file.
  bool record = false;
  // The presentation's services; a fresh headless set when none.
  std::optional<BattleServices> services;
  // The match's map (skin, catalogue, timed victory conditions); by default
  // a plain map whose skin is the set-up's map.
  std::optional<MapInfo> mapInfo;
  // Loads the map level (and its path grid) for the chosen map and returns
  // the level's scene object; by default the level comes from the map's
  // scene file under the resources ("Level/MapLevel<skin>.json"), and a
  // missing or broken file refuses the battle.
  std::function<SceneObjectHandle(MapObject&)> loadMapLevel;
};

class BattleSession {
 public:
  BattleSession();
  ~BattleSession();
  BattleSession(const BattleSession&) = delete;
  BattleSession& operator=(const BattleSession&) = delete;

  // Sets the battle up in the battle screen's order: the frame exchange with
  // the set-up (room type), the map by room type, the server configuration,
  // the map level and the driver, the start, the seed (the low 32 bits of
  // randomseed), troops and players, and the map's start. Throws
  // BattleSetupError (GameConfigError for the configuration) and then leaves
  // nothing of the refused battle behind.
  void SetUp(const Packet::GameInitPacket& setUp, BattleSessionOptions options = {});
  bool IsSetUp() const { return static_cast<bool>(m_logicMB); }

  // One rendered frame that took renderSeconds.
  void Step(float renderSeconds);

  // The digest of the whole battle state (StateDigest), and the same state
  // as "frame object field value" lines.
  std::uint64_t Digest() const;
  void DumpState(std::ostream& out) const;

  // Releases the battle (as the battle screen does when it goes).
  void Teardown();

  int Frame() const;
  Fix64 LogicTime() const;
  bool BattleEnded() const;
  BattleLogic& Logic();
  LocalFrameExchange& Exchange();
  // What the map's end of game reported, when it did.
  const std::optional<Packet::GameResultPacket>& Result() const;

  // Called after every counted logic frame (the digest printer of the runner).
  void SetFrameCallback(std::function<void()> callback) { m_onFrame = std::move(callback); }
  // Asked after each frame of a catch-up; true leaves the frames still
  // waiting for later rendered frames (the runner's frame limit and its
  // interrupt). None: catch up as far as the frames allow.
  void SetCatchUpHold(std::function<bool()> hold) { m_holdCatchUp = std::move(hold); }

  // The replay of the battle so far; none unless recording.
  std::optional<ReplayData> Recording() const;
  std::size_t RecordedFrames() const { return m_recorder ? m_recorder->FrameCount() : 0; }

  // The first seat that is not a computer player and has a player id; -1
  // when there is none (0 would mean a replay).
  static int DefaultLocalPlayerId(const Packet::GameInitPacket& setUp);

 private:
  class Observer final : public FrameLoopObserver {
   public:
    explicit Observer(BattleSession& session) : m_session(session) {}
    void OnFrameApplied(const Packet::SingleFramePacket& frame) override;
    void OnFrameCounted() override;
    bool HoldCatchUp() override;

   private:
    BattleSession& m_session;
  };

  void setUpBattle(const Packet::GameInitPacket& setUp, BattleSessionOptions& options);
  void createTroopsAndPlayers(const Packet::GameInitPacket& setUp);
  void release();

  Observer m_observer;
  std::shared_ptr<LocalFrameExchange> m_exchange;
  std::unique_ptr<BattleLogicMB> m_logicMB;
  std::optional<ReplayRecorder> m_recorder;
  std::function<void()> m_onFrame;
  std::function<bool()> m_holdCatchUp;
};

}  // namespace HotFix_Common
