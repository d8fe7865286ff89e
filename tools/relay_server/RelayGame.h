#pragma once
// One game as the relay plays the server's part in it, without sockets: what
// each datagram from a client changes and what goes back to whom.
//
// What the client relies on, and this game does:
// - a client joins with GAME_ENTER (game id, player id) and gets the game's
//   set-up (GAME_INIT); loading progress (GAME_INIT) is passed on to every
//   client (GAME_INIT_PROGRESS); once every expected seat is prepared
//   (GAME_PREPARED) every client gets GAME_START and frames begin;
// - frames are numbered from 1 and hold the operations taken since the last
//   one, in the order taken; every client gets the same frames in number
//   order;
// - a heartbeat's operations are taken in operation number order: an
//   operation is taken only when every earlier one of that client was, and
//   the answer acknowledges the highest operation so taken;
// - every answer repeats the frames after the client's currentFrame (the
//   last it applied), as many as fit;
// - GAME_TO_END (and GAME_TO_EXIT) are answered with GAME_END, and a
//   client's result with the game's final GAME_RESULT: the first result any
//   client reported, as settled;
// - a client is known by (game id, player id): a datagram from a new address
//   or port moves the client there (a reconnect).
// Datagrams of another game, from a seat that is not a person's, or naming a
// game or player that disagrees with the datagram are dropped.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <asio/ip/udp.hpp>

#include "net/wire/Datagram.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

struct RelayGameSettings {
  Packet::GameInitPacket setUp;
  std::int32_t gameId = 1;
  // Seats to wait for before the start; 0: every seat that is not a
  // computer player.
  int expectedPlayers = 0;
  // No frame is made past this number; 0: no limit.
  int frameLimit = 0;
  // What one frame packet may repeat.
  std::size_t maxFramesPerPacket = 32;
  std::size_t maxPacketBytes = 8 * 1024;
};

struct RelayOutgoing {
  asio::ip::udp::endpoint to;
  Packet::NetPacket packet;
};

struct RelayClientState {
  int playerId = 0;
  asio::ip::udp::endpoint endpoint;
  int ackPacketId = 0;    // highest operation number taken
  int currentFrame = 0;   // last frame the client said it applied
  int progress = 0;
  bool prepared = false;
  bool toEnd = false;     // said its battle is over
  bool left = false;      // said the player left
  bool gotFinalResult = false;
  bool confirmedEnd = false;
  int rekeys = 0;         // times it came back from a new address or port
};

struct RelayGameStats {
  std::uint64_t dropped = 0;      // datagrams refused (other game, unknown seat, mismatched ids)
  std::uint64_t opsTaken = 0;
  std::uint64_t opsOutOfOrder = 0;  // operations past a gap, left for a later heartbeat
  std::uint64_t rekeys = 0;
};

class RelayGame {
 public:
  explicit RelayGame(RelayGameSettings settings);

  // A datagram from `from`; nowMs is the wall-clock stamp of its arrival.
  std::vector<RelayOutgoing> OnDatagram(const Packet::ServerBoundDatagram& datagram,
                                        const asio::ip::udp::endpoint& from, std::int64_t nowMs);
  // One frame period: the next frame (when started and under the limit), and
  // to every client the frames it has not applied.
  std::vector<RelayOutgoing> Tick();

  bool Started() const { return m_started; }
  // Frames made so far; frame n is Frames()[n - 1].
  const std::vector<Packet::SingleFramePacket>& Frames() const { return m_frames; }
  bool FrameLimitReached() const;
  const std::map<int, RelayClientState>& Clients() const { return m_clients; }
  const std::optional<Packet::GameResultPacket>& FinalResult() const { return m_finalResult; }
  const RelayGameStats& Stats() const { return m_stats; }
  const RelayGameSettings& Settings() const { return m_settings; }
  int ExpectedPlayers() const { return m_expected; }

  // The set-up as a replay packet: an empty frame 0, then every frame made.
  Packet::GameInitPacket FrameLog() const;
  // The answer to a client entering the game: the set-up as it now stands.
  Packet::NetPacket SetUpAnswer() const { return gameInit(); }

 private:
  RelayClientState* identify(int playerId, std::int32_t namedGameId, const asio::ip::udp::endpoint& from);
  Packet::NetPacket framePacket(const RelayClientState& client, const Packet::GamePacketToServer* heartbeat,
                                std::int64_t recvMs, std::int64_t nowMs) const;
  Packet::NetPacket gameInit() const;
  Packet::NetPacket progress() const;
  void takeOps(RelayClientState& client, const Packet::GamePacketToServer& heartbeat);
  std::vector<RelayOutgoing> toAll(const Packet::NetPacket& packet) const;

  RelayGameSettings m_settings;
  int m_expected = 0;
  std::map<int, bool> m_seats;  // player id -> a person's seat
  std::map<int, RelayClientState> m_clients;
  bool m_started = false;
  std::vector<Packet::SingleFramePacket> m_frames;
  std::vector<Packet::GameOpToClient> m_pendingOps;
  std::optional<Packet::GameResultPacket> m_finalResult;
  RelayGameStats m_stats;
};

}  // namespace HotFix_Common
