/*
 * Keeps the state of one battle and turns each datagram and each frame period into packets, which
 * the caller gets back as a list to send. OnDatagram ties the sender to a person's seat through
 * identify, changes that client's state and answers. Operations it takes wait in m_pendingOps
 * until Tick moves them into the next frame. Frames are only appended, and a client's currentFrame
 * decides which of them framePacket repeats, so a later packet makes good a lost one. Nothing here
 * locks, so calls that change the game must come one at a time.
 */
#include "tools/relay_server/RelayGame.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "net/wire/Envelope.h"
#include "net/wire/MessageOps.h"

namespace HotFix_Common {
namespace {

// Bytes a repeated frame adds to its packet beyond its own encoding: the
// field tag and the length.
constexpr std::size_t kFrameOverhead = 6;

// Returns a copy, or none when the packet holds another type or does not parse. OnDatagram then
// gives no answer and leaves m_stats.dropped as it is.
template <class M>
std::optional<M> payloadOf(const Packet::DecodedPacket& d) {
  if (const M* m = std::get_if<M>(&d.payload)) return *m;
  // Op codes the battle table leaves to the screens (GAME_ENTER) arrive
  // unparsed: read the message the relay pairs with them.
  if (d.kind == Packet::PayloadKind::Ignored) {
    auto parsed = Packet::Parse<M>(Packet::ByteView(reinterpret_cast<const std::uint8_t*>(d.envelope.opdata().data()),
                                                    d.envelope.opdata().size()));
    if (parsed) return std::move(parsed).value();
  }
  return std::nullopt;
}

Packet::NetPacket signal(Packet::OpCode opCode) {
  Packet::NetPacket packet;
  packet.set_opcode(opCode);
  return packet;
}

}  // namespace

RelayGame::RelayGame(RelayGameSettings settings) : m_settings(std::move(settings)) {
  int seats = 0;
  for (const auto& player : m_settings.setUp.players()) {
    // Computer players and id 0 are entered as false, so identify refuses datagrams in their name.
    const bool person = player.aiopen() != 1 && player.playerid() != 0;
    m_seats[player.playerid()] = person;
    if (person) ++seats;
  }
  // Capped at the persons in the set-up, since more could never prepare: 4 expected with 2 persons
  // waits for 2.
  m_expected = m_settings.expectedPlayers > 0 ? std::min(m_settings.expectedPlayers, seats) : seats;
  // With 0, frame packets would stay empty and no client would get past frame 0.
  if (m_settings.maxFramesPerPacket == 0) m_settings.maxFramesPerPacket = 1;
}

bool RelayGame::FrameLimitReached() const {
  return m_settings.frameLimit > 0 && static_cast<int>(m_frames.size()) >= m_settings.frameLimit;
}

// Finds or creates the sender's state; null means refused and already counted. The first valid
// datagram of whatever kind creates the client, not just GAME_ENTER. Map entries do not move and
// none is erased, so the pointer stays good while other clients join.
RelayClientState* RelayGame::identify(int playerId, std::int32_t namedGameId, const asio::ip::udp::endpoint& from) {
  const auto seat = m_seats.find(playerId);
  if (seat == m_seats.end() || !seat->second || namedGameId != m_settings.gameId) {
    ++m_stats.dropped;
    return nullptr;
  }
  // An existing entry is left as it is, so a returning client keeps its acknowledged operations
  // and its applied frame.
  auto [it, added] = m_clients.try_emplace(playerId);
  RelayClientState& client = it->second;
  if (added) {
    client.playerId = playerId;
    client.endpoint = from;
  } else if (client.endpoint != from) {
    // The client came back on a new socket: its frames follow it there.
    client.endpoint = from;
    ++client.rekeys;
    ++m_stats.rekeys;
  }
  return &client;
}

std::vector<RelayOutgoing> RelayGame::OnDatagram(const Packet::ServerBoundDatagram& datagram,
                                                 const asio::ip::udp::endpoint& from, std::int64_t nowMs) {
  std::vector<RelayOutgoing> out;
  // Only the low 16 bits of the game id are compared here, 65537 as 1; identify compares the full
  // id named in the payload.
  if (datagram.gameId != static_cast<std::uint16_t>(m_settings.gameId)) {
    ++m_stats.dropped;
    return out;
  }
  const Packet::DecodedPacket& d = datagram.packet;
  switch (d.opCode) {
    case Packet::GAME: {
      const auto heartbeat = payloadOf<Packet::GamePacketToServer>(d);
      RelayClientState* client = heartbeat ? identify(heartbeat->playerid(), heartbeat->gameid(), from) : nullptr;
      if (!client) break;
      // Heartbeats may arrive out of order: the applied frame only rises,
      // and never past the frames there are.
      const int reported = std::clamp(heartbeat->currentframe(), 0, static_cast<int>(m_frames.size()));
      // With 10 frames made, a report of 7 followed by a late 5 leaves 7, and a report of 99
      // counts as 10.
      client->currentFrame = std::max(client->currentFrame, reported);
      // Must come before framePacket, so that the answer already acknowledges the operations of
      // this same heartbeat.
      takeOps(*client, *heartbeat);
      out.push_back({client->endpoint, framePacket(*client, &*heartbeat, nowMs, nowMs)});
      break;
    }
    case Packet::GAME_ENTER: {
      const auto enter = payloadOf<Packet::GameEnterPacket>(d);
      RelayClientState* client = enter ? identify(enter->playerid(), enter->gameid(), from) : nullptr;
      if (!client) break;
      out.push_back({client->endpoint, gameInit()});
      break;
    }
    case Packet::GAME_RECONNECTED: {
      const auto enter = payloadOf<Packet::GameEnterPacket>(d);
      RelayClientState* client = enter ? identify(enter->playerid(), enter->gameid(), from) : nullptr;
      if (!client) break;
      // Repeats the frames after the last one this client reported, without waiting for Tick; no
      // heartbeat is answered, so no stamps are set.
      out.push_back({client->endpoint, framePacket(*client, nullptr, 0, 0)});
      break;
    }
    case Packet::GAME_INIT: {
      const auto init = payloadOf<Packet::PlayerInitPacket>(d);
      RelayClientState* client = init ? identify(init->playerid(), init->gameid(), from) : nullptr;
      if (!client) break;
      client->progress = std::clamp(init->progress(), 0, 100);
      out = toAll(progress());
      break;
    }
    case Packet::GAME_PREPARED: {
      const auto enter = payloadOf<Packet::GameEnterPacket>(d);
      RelayClientState* client = enter ? identify(enter->playerid(), enter->gameid(), from) : nullptr;
      if (!client) break;
      client->prepared = true;
      // A client that prepares late, or asks again because its GAME_START was lost, gets its own;
      // the others are not sent another.
      if (m_started) {
        out.push_back({client->endpoint, signal(Packet::GAME_START)});
        break;
      }
      const auto prepared = std::count_if(m_clients.begin(), m_clients.end(),
                                          [](const auto& c) { return c.second.prepared; });
      // m_clients holds persons only and the flag stays set, so a repeated GAME_PREPARED does not
      // count twice.
      if (prepared >= m_expected) {
        m_started = true;
        out = toAll(signal(Packet::GAME_START));
      }
      break;
    }
    case Packet::GAME_TO_END:
    case Packet::GAME_TO_EXIT: {
      const auto end = payloadOf<Packet::GameEndPacket>(d);
      RelayClientState* client = end ? identify(end->playerid(), end->gameid(), from) : nullptr;
      if (!client) break;
      (d.opCode == Packet::GAME_TO_END ? client->toEnd : client->left) = true;
      // Neither flag stops the game: Tick goes on making frames and sending them to this client.
      out.push_back({client->endpoint, signal(Packet::GAME_END)});
      break;
    }
    case Packet::GAME_RESULT: {
      const auto result = payloadOf<Packet::GameResultPacket>(d);
      RelayClientState* client = result ? identify(result->playerid(), result->gameid(), from) : nullptr;
      if (!client) break;
      if (!m_finalResult) {
        // The first report settles the game for everybody.
        m_finalResult = *result;
        // These values replace what the client reported: the game time is the number of frames
        // made, so a first report after frame 900 carries 900. Later reports change nothing.
        m_finalResult->set_gameid(m_settings.gameId);
        m_finalResult->set_gametype(static_cast<std::int32_t>(m_settings.setUp.gametype()));
        m_finalResult->set_gametime(static_cast<std::int32_t>(m_frames.size()));
        m_finalResult->set_settlemented(1);
      }
      // Set when the answer is queued, which does not prove that it arrived; a client that reports
      // again gets the same result.
      client->gotFinalResult = true;
      out.push_back({client->endpoint, Packet::WrapUnchecked(Packet::GAME_RESULT, *m_finalResult)});
      break;
    }
    case Packet::GAME_END: {
      const auto end = payloadOf<Packet::GameEndPacket>(d);
      RelayClientState* client = end ? identify(end->playerid(), end->gameid(), from) : nullptr;
      if (client) client->confirmedEnd = true;
      break;
    }
    default:
      ++m_stats.dropped;
      break;
  }
  return out;
}

// With ackPacketId 4 and operations 3, 4, 5, 7, the first two are skipped, 5 is taken and 7 ends
// the loop, leaving 5 acknowledged. The client has to send 7 again after 6. A gap adds one to
// opsOutOfOrder, however many operations follow it.
void RelayGame::takeOps(RelayClientState& client, const Packet::GamePacketToServer& heartbeat) {
  for (const auto& op : heartbeat.ops()) {
    if (op.packetid() <= client.ackPacketId) continue;  // taken before
    if (op.packetid() != client.ackPacketId + 1) {
      // A gap: nothing past it is taken until the missing one comes.
      ++m_stats.opsOutOfOrder;
      break;
    }
    Packet::GameOpToClient relayed;
    // The id comes from the seat identify accepted, as every client will apply the operation under
    // it.
    relayed.set_playerid(client.playerId);
    relayed.set_x(op.x());
    relayed.set_y(op.y());
    relayed.set_cardid(op.cardid());
    relayed.set_placecardx(op.placecardx());
    relayed.set_placecardy(op.placecardy());
    relayed.set_slotid(op.slotid());
    relayed.set_changecard(op.changecard());
    relayed.set_packetid(op.packetid());
    relayed.set_command(op.command());
    // Operations taken before the start wait for frame 1. Past the frame limit they are still
    // acknowledged but enter no frame.
    m_pendingOps.push_back(std::move(relayed));
    client.ackPacketId = op.packetid();
    ++m_stats.opsTaken;
  }
}

// The packet for one client: its acknowledgement and the frames it lacks. With a heartbeat it also
// echoes that heartbeat's id and send stamp; Tick passes null, and the stamps are then ignored.
Packet::NetPacket RelayGame::framePacket(const RelayClientState& client, const Packet::GamePacketToServer* heartbeat,
                                         std::int64_t recvMs, std::int64_t nowMs) const {
  Packet::GamePacket packet;
  packet.set_ackpacketid(client.ackPacketId);
  if (heartbeat) {
    packet.set_heartid(heartbeat->heartid());
    packet.set_clientsendstamp(heartbeat->clientsendstamp());
    packet.set_serverrecvstamp(recvMs);
    packet.set_serversendstamp(nowMs);
  }
  std::size_t bytes = packet.ByteSizeLong();
  std::size_t count = 0;
  // Frame n is at index n - 1: a client at frame 5 is sent from frame 6, m_frames[5].
  for (std::size_t n = static_cast<std::size_t>(client.currentFrame) + 1;
       n <= m_frames.size() && count < m_settings.maxFramesPerPacket; ++n, ++count) {
    const Packet::SingleFramePacket& frame = m_frames[n - 1];
    const std::size_t size = frame.ByteSizeLong() + kFrameOverhead;
    // The first frame goes in even when it alone exceeds the limit; otherwise the client would be
    // stuck before it for good.
    if (count > 0 && bytes + size > m_settings.maxPacketBytes) break;
    *packet.add_frames() = frame;
    bytes += size;
  }
  return Packet::WrapUnchecked(Packet::GAME, packet);
}

Packet::NetPacket RelayGame::gameInit() const {
  Packet::GameInitPacket setUp = m_settings.setUp;
  // Only the frame count goes out here; the frames themselves follow through framePacket.
  setUp.clear_frames();
  setUp.set_currentframe(static_cast<std::int32_t>(m_frames.size()));
  return Packet::WrapUnchecked(Packet::GAME_INIT, setUp);
}

// Lists the clients heard from so far, not every seat of the set-up.
Packet::NetPacket RelayGame::progress() const {
  Packet::PlayerInitProgressPacket packet;
  for (const auto& [id, client] : m_clients) {
    Packet::PlayerInitPacket* player = packet.add_players();
    player->set_gameid(m_settings.gameId);
    player->set_playerid(id);
    player->set_progress(client.progress);
  }
  return Packet::WrapUnchecked(Packet::GAME_INIT_PROGRESS, packet);
}

std::vector<RelayOutgoing> RelayGame::toAll(const Packet::NetPacket& packet) const {
  std::vector<RelayOutgoing> out;
  out.reserve(m_clients.size());
  for (const auto& [id, client] : m_clients) out.push_back({client.endpoint, packet});
  return out;
}

// A frame is made even when no operation is pending, since frames are the game's clock. After the
// frame limit no more are made, but clients that lag behind are still sent what they lack.
std::vector<RelayOutgoing> RelayGame::Tick() {
  if (m_started && !FrameLimitReached()) {
    Packet::SingleFramePacket frame;
    frame.set_frame(static_cast<std::int32_t>(m_frames.size()) + 1);
    for (auto& op : m_pendingOps) *frame.add_ops() = std::move(op);
    // The loop only moved the contents out; without clearing, the emptied operations would go into
    // the next frame too.
    m_pendingOps.clear();
    m_frames.push_back(std::move(frame));
  }
  std::vector<RelayOutgoing> out;
  for (const auto& [id, client] : m_clients)
    if (client.currentFrame < static_cast<int>(m_frames.size()))
      out.push_back({client.endpoint, framePacket(client, nullptr, 0, 0)});
  return out;
}

Packet::GameInitPacket RelayGame::FrameLog() const {
  Packet::GameInitPacket log = m_settings.setUp;
  // Frames or a result already in the set-up would mix with this game's own.
  log.clear_frames();
  log.clear_gameresult();
  // A replay drops the first frame of its packet.
  log.add_frames()->set_frame(0);
  // Follows the empty entry, so frame n ends up at index n.
  for (const auto& frame : m_frames) *log.add_frames() = frame;
  return log;
}

}  // namespace HotFix_Common
