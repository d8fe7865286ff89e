#pragma once
// The frame exchange without a socket: everything of it that does not talk to
// the server.
//
// Alone it serves a battle with no matched game (against the computer, a
// tutorial: frames are made here, one per frame length, numbered one past the
// logic frame, each carrying at most one local operation) and a replay (the
// recorded frames, then empty frames). The UDP exchange derives from it: it
// overrides the few hooks below that mean "a matched game exists", sends what
// they build, and feeds what it receives to the Receive* operations, which may
// be called from its receive thread.
//
// m_lock guards the unacknowledged operations, the render list, the frame
// queue with its last number, and the delay samples, as one. What the receive
// side changes beyond those (the end flag, the room type, the set-up packet,
// the result) is posted to the main thread and applied there by
// DispatchToMainThread.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "battle/exchange/FrameExchange.h"
#include "battle/exchange/FrameScript.h"
#include "battle/exchange/MainThreadMailbox.h"

namespace HotFix_Common {

class LocalFrameExchange : public IFrameExchange {
 public:
  LocalFrameExchange() = default;
  LocalFrameExchange(const LocalFrameExchange&) = delete;
  LocalFrameExchange& operator=(const LocalFrameExchange&) = delete;

  void Init(int playerId, const Packet::GameInitPacket* gameInitPacket) override;
  void DispatchToMainThread() override;

  void AddCommand() override;
  // Nothing is sent without a matched game.
  void SendCommand() override {}
  std::optional<Packet::SingleFramePacket> PopFirstPacket() override;
  int WaitingFrameCount() const override;
  int HandledFrame() const override { return m_nHandledFrame; }
  void SetHandledFrame(int frame) override { m_nHandledFrame = frame; }
  // No connection to watch.
  void OnUDPUpdate(float) override {}
  void EndGame() override;
  const Packet::GameInitPacket& gameInitPacket() const override { return m_gameInitPacket; }
  int GameInitCurrentFrame() const override { return m_gameInitPacket.currentframe(); }

  int PlayerId() const override { return m_nPlayerId; }
  LocalPlayerLink* LocalPlayer() const override { return m_player; }
  void SetLocalPlayer(LocalPlayerLink* player) override { m_player = player; }
  const std::optional<PlacedCardData>& PlacedCard() const override { return m_placedCard; }
  void SetPlacedCard(std::optional<PlacedCardData> placed) override { m_placedCard = std::move(placed); }
  bool DrawCard() const override { return m_bDrawCard; }
  void SetDrawCard(bool draw) override { m_bDrawCard = draw; }
  bool ChangedCard() const override { return m_bChangedCard; }
  void SetChangedCard(bool changed) override { m_bChangedCard = changed; }
  Packet::GameCommand gameCommand() const override { return m_gameCommand; }
  void SetGameCommand(Packet::GameCommand command) override { m_gameCommand = command; }
  std::size_t LocalRenderCommandCount() const override;
  std::optional<Packet::GameOpToServer> LocalRenderCommand(std::size_t index) const override;
  int SendMoveCommandCount() const override { return m_nSendMoveCommandCount; }
  int RecvMoveCommandCount() const override { return m_nRecvMoveCommandCount; }
  void RaiseRecvMoveCommandCount() override { ++m_nRecvMoveCommandCount; }

  void GameToEnd(const Scores* scores, int score) override;
  void GameToEnd(const Scores* scores) override { GameToEnd(scores, m_nScore); }
  void GameToExit(const Scores* scores) override;
  const std::optional<Packet::GameResultPacket>& GameResult() const override { return m_gameResultPacket; }
  int Score() const override { return m_nScore; }
  int EndStep() const override { return m_EndStep; }
  bool ShowResult() const override { return m_bShowResult; }

  // --- local battles ---
  // Operations to add to the frames made here, by frame number.
  void SetScript(FrameScript script) { m_script = std::move(script); }
  // The script stands in for the person at the controls of `playerId` (a
  // matched battle, where frames come from the server): that player's
  // operations go up through the send ticks like the player's own input,
  // one a tick, at the first tick once the battle has run the script's frame
  // (or at the first tick operations are made at all), carrying the
  // script's integers as they are. Until the next Init.
  void SetScriptedInput(const FrameScript& script, int playerId);
  // The last operation number given (PacketId).
  int PacketId() const;
  // Operations not yet acknowledged (in a local battle: not yet put into a frame).
  std::size_t UnacknowledgedCount() const;

  // --- the receive side (any thread) ---
  // A frame packet of a matched game: acknowledged operations leave the
  // unacknowledged list, frames are queued strictly in number order (old,
  // repeated and out-of-order frames are dropped), and the round-trip delay
  // is sampled. receiveStampMs: when the datagram arrived (UTC milliseconds).
  // A packet naming a frame outside the window (below 1, or more than
  // kFrameWindow past the last frame queued) is no server's: it is refused
  // whole, acknowledgement included, and false returned.
  bool ReceiveGamePacket(const Packet::GamePacket& packet, std::int64_t receiveStampMs);
  static constexpr int kFrameWindow = 3600;
  // The server's set-up of the match; applied on the main thread, unless
  // the battle has been set up (Init with a set-up) by then: a set-up that
  // comes later is ignored and logged once.
  void ReceiveGameInit(Packet::GameInitPacket packet);
  // The final result; on the main thread it becomes the result, the end step
  // rises to 2 and the battle ends.
  void ReceiveGameResult(Packet::GameResultPacket result);
  // The server confirmed the end; the end step rises to 1.
  void ReceiveGameEnd();
  // Mean of the delay samples in milliseconds; 0 without samples.
  std::int64_t GetUDPDelay() const;

  // The heartbeat SendCommand sends in a matched game: the next heartbeat
  // number, the send stamp, the ids, the last applied frame and the oldest
  // unacknowledged operations, at most 24 and no more than fit one datagram
  // (a datagram too long for the sender would never leave, and the same
  // operations would be tried again at every tick: input would stall).
  Packet::GamePacketToServer BuildHeartbeat(std::int64_t clientSendStampMs);

 protected:
  // "A matched game exists": the UDP exchange overrides these.
  virtual bool HasMatch() const { return false; }
  // Live play: a match and a player id; frames come only from the server.
  bool IsLivePlay() const { return HasMatch() && m_nPlayerId != 0; }
  virtual int MatchGameId() const { return 0; }
  virtual void SendGameToEnd() {}
  virtual void SendGameToExit() {}
  virtual void SendResult() {}
  virtual void GameEndConfirm() {}
  virtual void ClearMatch() {}

  void RaiseEndStep(int step) {
    if (step > m_EndStep) m_EndStep = step;
  }
  MainThreadMailbox& Mailbox() { return m_mailbox; }

 private:
  void initLogData(const Packet::GameInitPacket& packet);
  void buildResult(const Scores& scores, bool withScoreAndData);
  void uploadResult();

  mutable std::mutex m_lock;
  std::vector<Packet::GameOpToServer> m_listCachedSendCommand;
  std::vector<Packet::GameOpToServer> m_listCachedLocalRenderCommand;
  std::deque<Packet::SingleFramePacket> m_listCachedCommand;
  int m_nCachedFrame = 0;
  std::vector<std::int64_t> m_listDelay;
  int m_nPacketId = 0;

  MainThreadMailbox m_mailbox;

  int m_nPlayerId = 0;
  LocalPlayerLink* m_player = nullptr;
  Packet::GameInitPacket m_gameInitPacket;
  bool m_bSetUpTaken = false;
  bool m_bLateSetUpLogged = false;
  std::optional<Packet::GameResultPacket> m_gameResultPacket;
  int m_nScore = 0;
  int m_EndStep = 0;
  bool m_bShowResult = false;
  int m_nHeartBeatId = 0;
  int m_nHandledFrame = 0;
  std::optional<PlacedCardData> m_placedCard;
  Packet::GameCommand m_gameCommand = Packet::Normal;
  bool m_bChangedCard = false;
  bool m_bDrawCard = false;
  int m_nSendMoveCommandCount = 0;
  int m_nRecvMoveCommandCount = 0;
  FrameScript m_script;
  // Scripted input still to send, by frame number.
  std::deque<std::pair<int, Packet::GameOpToClient>> m_scriptedInput;
};

}  // namespace HotFix_Common
