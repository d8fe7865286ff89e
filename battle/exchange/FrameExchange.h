#pragma once
// The frame exchange as the battle sees it: the source of the frames the
// lockstep loop applies and the sink of the local player's operations.
//
// One exchange serves the process at a time (FrameExchange::Current). A
// battle against the computer, a tutorial and a replay use
// LocalFrameExchange, which makes or replays the frames itself; a matched
// battle uses the UDP exchange of net/, which derives from it and adds the
// socket. The loop and the players talk to this interface only, so the two
// are interchangeable without touching them.
//
// Threads: everything here is called on the main thread, except what an
// implementation documents as callable from its receive thread. The waiting
// frame count is read under the queue's lock.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "battle/exchange/LocalPlayerLink.h"
#include "battle/exchange/PlacedCardData.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class IFrameExchange {
 public:
  using Scores = std::vector<Packet::GameResultPacket::PlayerScorePacket>;

  virtual ~IFrameExchange() = default;

  // A new battle: playerId 0 is a replay of the packet's frames; any other
  // id plays as that player. The packet (may be none) becomes the battle's
  // set-up and sets GameData::g_GameType.
  virtual void Init(int playerId, const Packet::GameInitPacket* gameInitPacket) = 0;

  // Runs on the main thread what the receive side handed over since the
  // last call. The loop calls it first in every rendered frame.
  virtual void DispatchToMainThread() = 0;

  // --- the frame loop ---
  // Turns the local player's input of this send tick into an operation.
  virtual void AddCommand() = 0;
  // Sends every unacknowledged operation (a matched game only).
  virtual void SendCommand() = 0;
  // The next frame to apply; none while a matched game waits for the server.
  virtual std::optional<Packet::SingleFramePacket> PopFirstPacket() = 0;
  // Frames still waiting after the last pop (read under the queue's lock).
  virtual int WaitingFrameCount() const = 0;
  // The number of the last frame the battle applied.
  virtual int HandledFrame() const = 0;
  virtual void SetHandledFrame(int frame) = 0;
  // The time-out watch of a matched game, once per rendered frame that ran
  // frames; frameSeconds is that rendered frame's length.
  virtual void OnUDPUpdate(float frameSeconds) = 0;
  // One step of the end-of-battle exchange, per logic step after the end.
  virtual void EndGame() = 0;
  virtual const Packet::GameInitPacket& gameInitPacket() const = 0;
  // gameInitPacket().currentFrame(): the loading screen stays until then.
  virtual int GameInitCurrentFrame() const = 0;

  // --- the players ---
  // The own player id (m_nPlayerId); 0 in a replay.
  virtual int PlayerId() const = 0;
  virtual LocalPlayerLink* LocalPlayer() const = 0;
  virtual void SetLocalPlayer(LocalPlayerLink* player) = 0;
  virtual const std::optional<PlacedCardData>& PlacedCard() const = 0;
  virtual void SetPlacedCard(std::optional<PlacedCardData> placed) = 0;
  virtual bool DrawCard() const = 0;
  virtual void SetDrawCard(bool draw) = 0;
  virtual bool ChangedCard() const = 0;
  virtual void SetChangedCard(bool changed) = 0;
  virtual Packet::GameCommand gameCommand() const = 0;
  virtual void SetGameCommand(Packet::GameCommand command) = 0;
  // CachedLocalRenderCommand: every local operation of the battle in number
  // order (index n - 1 is operation n).
  virtual std::size_t LocalRenderCommandCount() const = 0;
  virtual std::optional<Packet::GameOpToServer> LocalRenderCommand(std::size_t index) const = 0;
  virtual int SendMoveCommandCount() const = 0;
  virtual int RecvMoveCommandCount() const = 0;
  virtual void RaiseRecvMoveCommandCount() = 0;

  // --- the end ---
  // The game mode's result: stores the score; with a score list and no result
  // yet, builds this player's result; then tells the other side the battle is
  // over. Nothing in a replay.
  virtual void GameToEnd(const Scores* scores, int score) = 0;
  // The same, keeping the stored score.
  virtual void GameToEnd(const Scores* scores) = 0;
  // The local player leaves.
  virtual void GameToExit(const Scores* scores) = 0;
  virtual const std::optional<Packet::GameResultPacket>& GameResult() const = 0;
  virtual int Score() const = 0;
  // 0 to 3; only ever rises.
  virtual int EndStep() const = 0;
  virtual bool ShowResult() const = 0;
};

// The exchange the battle uses now.
class FrameExchange {
 public:
  // A LocalFrameExchange until something else is installed.
  static IFrameExchange& Current();
  static std::shared_ptr<IFrameExchange> CurrentShared();
  // Installed by the battle's set-up; none restores a fresh local exchange.
  static void Install(std::shared_ptr<IFrameExchange> exchange);
};

}  // namespace HotFix_Common
