// Encode and decode of the two datagrams of every send tick: the server's
// GamePacket with a frame of 24 operations, and the client's heartbeat
// carrying 24 unacknowledged operations. "bytes" is the datagram size.

#include <benchmark/benchmark.h>

#include <vector>

#include "net/wire/Datagram.h"
#include "net/wire/Envelope.h"
#include "net/wire/HeartbeatFit.h"

namespace {

Packet::GamePacket FramePacket() {
  Packet::GamePacket packet;
  packet.set_ackpacketid(1200);
  packet.set_heartid(5400);
  // Fixed stamps rather than clock readings, so every run encodes the same values and the byte
  // count stays comparable.
  packet.set_clientsendstamp(1767225600000LL);
  packet.set_serverrecvstamp(1767225600031LL);
  packet.set_serversendstamp(1767225600035LL);
  auto* frame = packet.add_frames();
  frame->set_frame(5400);
  for (int i = 0; i < 24; ++i) {
    auto* op = frame->add_ops();
    op->set_playerid(100000 + i % 6);
    op->set_packetid(1200 + i);
    op->set_x(i % 2 ? -71 : 70);
    op->set_y(i % 3 ? 70 : -71);
    // Operations 0, 6, 12 and 18 place a card. The player id also follows i % 6, so all four
    // belong to player 100000.
    if (i % 6 == 0) {
      op->set_cardid(100101);
      op->set_placecardx(-40960 * 3);
      op->set_placecardy(40960 * 5);
      op->set_slotid(2);
    }
  }
  return packet;
}

std::vector<Packet::GameOpToServer> Unacked() {
  std::vector<Packet::GameOpToServer> ops;
  for (int i = 0; i < 24; ++i) {
    Packet::GameOpToServer op;
    op.set_packetid(1200 + i);
    op.set_x(i % 2 ? -71 : 70);
    op.set_y(i % 3 ? 70 : -71);
    // One bit per operation, from bit 0 up to bit 19; operations 20 to 23 start again at bit 0.
    // The LL makes the shift 64 bits wide.
    op.set_status(1LL << (i % 20));
    // Three operations, 0, 8 and 16, carry a card here, against four in FramePacket.
    if (i % 8 == 0) {
      op.set_cardid(100101);
      op.set_placecardx(-40960 * 3);
      op.set_placecardy(40960 * 5);
      op.set_slotid(2);
    }
    ops.push_back(op);
  }
  return ops;
}

// Leaves out the operations, because both heartbeat benchmarks add them with AppendOpsThatFit.
Packet::GamePacketToServer HeartbeatRest() {
  Packet::GamePacketToServer h;
  h.set_gameid(258);
  h.set_playerid(100000);
  h.set_currentframe(5400);
  h.set_heartid(5401);
  h.set_clientsendstamp(1767225600100LL);
  return h;
}

void BM_EncodeGamePacketFrame(benchmark::State& state) {
  const Packet::GamePacket packet = FramePacket();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Wrapping is timed together with the encoding, while the packet itself is built before the
    // loop.
    auto datagram = Packet::EncodeDatagramFromServer(Packet::WrapUnchecked(Packet::GAME, packet));
    bytes = datagram.value().size();
    benchmark::DoNotOptimize(datagram);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeGamePacketFrame);

void BM_DecodeGamePacketFrame(benchmark::State& state) {
  // Encoded once ahead of the loop, so that building the input is not timed and each iteration
  // decodes the same bytes.
  const auto datagram = Packet::EncodeDatagramFromServer(Packet::WrapUnchecked(Packet::GAME, FramePacket())).value();
  for (auto _ : state) {
    auto decoded = Packet::DecodeDatagramFromServer(Packet::ByteView(datagram));
    if (!decoded.ok()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["bytes"] = static_cast<double>(datagram.size());
}
BENCHMARK(BM_DecodeGamePacketFrame);

void BM_EncodeHeartbeat(benchmark::State& state) {
  const auto unacked = Unacked();
  const auto rest = HeartbeatRest();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // What a send tick does: copy the rest, add the operations that fit, wrap, frame.
    Packet::GamePacketToServer heartbeat = rest;
    // The 24 must match the loop count in Unacked. If fewer operations went in, the time and the
    // byte count would describe a smaller heartbeat, so the run is marked as an error.
    if (Packet::AppendOpsThatFit(heartbeat, unacked) != 24) state.SkipWithError("not all fit");
    // The same 258 as the game id in HeartbeatRest; BM_DecodeHeartbeat passes it too.
    auto datagram = Packet::EncodeDatagramToServer(258, Packet::WrapUnchecked(Packet::GAME, heartbeat));
    bytes = datagram.value().size();
    benchmark::DoNotOptimize(datagram);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeHeartbeat);

void BM_DecodeHeartbeat(benchmark::State& state) {
  Packet::GamePacketToServer heartbeat = HeartbeatRest();
  const auto unacked = Unacked();
  // Uses the same rest and operations as BM_EncodeHeartbeat, so both benchmarks work on the same
  // heartbeat.
  Packet::AppendOpsThatFit(heartbeat, unacked);
  const auto datagram = Packet::EncodeDatagramToServer(258, Packet::WrapUnchecked(Packet::GAME, heartbeat)).value();
  for (auto _ : state) {
    auto decoded = Packet::DecodeDatagramToServer(Packet::ByteView(datagram));
    if (!decoded.ok()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["bytes"] = static_cast<double>(datagram.size());
}
BENCHMARK(BM_DecodeHeartbeat);

}  // namespace

BENCHMARK_MAIN();
