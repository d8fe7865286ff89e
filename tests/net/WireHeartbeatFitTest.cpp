#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "net/wire/Datagram.h"
#include "net/wire/Envelope.h"
#include "net/wire/HeartbeatFit.h"
#include "net/wire/WireLimits.h"

namespace {

constexpr std::int32_t kGameId = 40000;

Packet::GamePacketToServer Heartbeat() {
  Packet::GamePacketToServer h;
  h.set_gameid(kGameId);
  h.set_playerid(2000000);
  h.set_currentframe(27000);        // half an hour of frames
  h.set_heartid(27000);
  h.set_clientsendstamp(1767225600000LL);  // milliseconds in 2026
  return h;
}

// The size of the real datagram carrying the first n operations.
std::size_t DatagramSize(const Packet::GamePacketToServer& rest, const std::vector<Packet::GameOpToServer>& ops,
                         std::size_t n) {
  Packet::GamePacketToServer h = rest;
  for (std::size_t i = 0; i < n; ++i) *h.add_ops() = ops[i];
  const auto packet = Packet::WrapUnchecked(Packet::GAME, h);
  return Packet::kGameIdPrefixSize + packet.ByteSizeLong();
}

// Oracle: the largest n whose real datagram fits.
std::size_t Fitting(const Packet::GamePacketToServer& rest, const std::vector<Packet::GameOpToServer>& ops) {
  std::size_t n = 0;
  while (n < std::min(ops.size(), Packet::kMaxOpsPerHeartbeat) &&
         DatagramSize(rest, ops, n + 1) <= Packet::kMaxDatagramToServer) {
    ++n;
  }
  return n;
}

Packet::GameOpToServer Move(int id, int x, int y, long long status) {
  Packet::GameOpToServer op;
  op.set_packetid(id);
  op.set_x(x);
  op.set_y(y);
  op.set_status(status);
  return op;
}

Packet::GameOpToServer Placement(int id, long long status) {
  Packet::GameOpToServer op = Move(id, -71, -71, status);
  op.set_cardid(100101);
  op.set_placecardx(-40960 * 12);  // raw Fix64, left of the centre
  op.set_placecardy(-40960 * 7);
  op.set_slotid(3);
  op.set_changecard(3);
  return op;
}

TEST(WireHeartbeatFit, OrdinaryHeartbeatCarriesAll24) {
  std::vector<Packet::GameOpToServer> ops;
  for (int i = 1; i <= 30; ++i) ops.push_back(Move(i, 70, 70, 1));
  EXPECT_EQ(Packet::CountOpsThatFit(Heartbeat(), ops), 24u);
  EXPECT_LT(DatagramSize(Heartbeat(), ops, 24), 1024u);
}

TEST(WireHeartbeatFit, BusyHeartbeatOver1024BytesIsCut) {
  // Twenty-four operations late in a long battle: every one a move to the
  // lower left (x and y negative: ten bytes each), five of them placements
  // with negative coordinates, all with a status word of many bits set.
  const long long status = (1LL << 45) | 0x7FFF;
  std::vector<Packet::GameOpToServer> ops;
  for (int i = 0; i < 24; ++i) {
    const int id = 27000 + i;
    ops.push_back(i % 5 == 0 ? Placement(id, status) : Move(id, -71, -71, status));
  }
  const std::size_t full = DatagramSize(Heartbeat(), ops, 24);
  EXPECT_EQ(full, 1044u);  // the whole heartbeat would be dropped
  const std::size_t n = Packet::CountOpsThatFit(Heartbeat(), ops);
  EXPECT_EQ(n, Fitting(Heartbeat(), ops));
  EXPECT_EQ(n, 23u);
  EXPECT_LE(DatagramSize(Heartbeat(), ops, n), 1024u);

  Packet::GamePacketToServer h = Heartbeat();
  EXPECT_EQ(Packet::AppendOpsThatFit(h, ops), n);
  ASSERT_EQ(h.ops_size(), static_cast<int>(n));
  EXPECT_EQ(h.ops(0).packetid(), 27000);  // the oldest first
  EXPECT_TRUE(Packet::EncodeDatagramToServer(kGameId, Packet::WrapUnchecked(Packet::GAME, h)).ok());
}

// Grows status words one encoded byte at a time until the datagram of all
// the operations is exactly `target` bytes.
std::vector<Packet::GameOpToServer> OpsForDatagramOf(std::size_t target) {
  std::vector<Packet::GameOpToServer> ops;
  for (int i = 0; i < 24; ++i) ops.push_back(i % 5 == 0 ? Placement(100 + i, 1) : Move(100 + i, -71, -71, 1));
  for (std::size_t i = 0; DatagramSize(Heartbeat(), ops, 24) < target; i = (i + 1) % ops.size()) {
    auto& op = ops[i];
    if (op.status() > 0 && op.status() < (1LL << 62)) op.set_status(op.status() << 7);  // one more varint byte
  }
  return ops;
}

TEST(WireHeartbeatFit, ExactlyAtTheLimit) {
  const auto at = OpsForDatagramOf(1024);
  ASSERT_EQ(DatagramSize(Heartbeat(), at, 24), 1024u);
  EXPECT_EQ(Packet::CountOpsThatFit(Heartbeat(), at), 24u);
  const auto over = OpsForDatagramOf(1025);
  ASSERT_EQ(DatagramSize(Heartbeat(), over, 24), 1025u);
  EXPECT_EQ(Packet::CountOpsThatFit(Heartbeat(), over), 23u);
}

TEST(WireHeartbeatFit, WorstPossibleOperations) {
  // Every field at its longest encoding: negative everywhere.
  Packet::GameOpToServer worst;
  worst.set_packetid(-1);
  worst.set_x(-1);
  worst.set_y(-1);
  worst.set_cardid(-1);
  worst.set_placecardx(std::numeric_limits<std::int64_t>::min());
  worst.set_placecardy(-1);
  worst.set_slotid(-1);
  worst.set_changecard(-1);
  worst.set_command(static_cast<Packet::GameCommand>(-1));
  worst.set_status(-1);
  ASSERT_EQ(worst.ByteSizeLong(), 110u);  // ten fields of 1 tag + 10 bytes
  Packet::GamePacketToServer rest = Heartbeat();
  rest.set_gameid(-1);
  rest.set_playerid(-1);
  rest.set_currentframe(-1);
  rest.set_heartid(-1);
  rest.set_clientsendstamp(-1);
  const std::vector<Packet::GameOpToServer> ops(24, worst);
  const std::size_t n = Packet::CountOpsThatFit(rest, ops);
  EXPECT_EQ(n, Fitting(rest, ops));
  // 2 + 2 + 3 (opData tag, 2-byte length) + 55 (rest) + n * 112 <= 1024.
  EXPECT_EQ(n, 8u);
}

TEST(WireHeartbeatFit, AgreesWithTheRealEncodingOnRandomMixes) {
  std::mt19937_64 rng(7);
  auto any32 = [&] { return static_cast<std::int32_t>(rng()) >> (rng() % 32); };
  auto any64 = [&] { return static_cast<std::int64_t>(rng()) >> (rng() % 64); };
  for (int run = 0; run < 300; ++run) {
    std::vector<Packet::GameOpToServer> ops(rng() % 30);
    for (auto& op : ops) {
      if (rng() % 2) op.set_packetid(any32());
      if (rng() % 2) op.set_x(any32());
      if (rng() % 2) op.set_y(any32());
      if (rng() % 3 == 0) {
        op.set_cardid(any32());
        op.set_placecardx(any64());
        op.set_placecardy(any64());
        op.set_slotid(any32());
      }
      if (rng() % 2) op.set_status(any64());
    }
    Packet::GamePacketToServer rest;
    if (rng() % 2) rest = Heartbeat();
    EXPECT_EQ(Packet::CountOpsThatFit(rest, ops), Fitting(rest, ops)) << "run " << run;
  }
}

TEST(WireHeartbeatFit, LimitsAreParameters) {
  std::vector<Packet::GameOpToServer> ops(10, Move(1, 1, 1, 1));
  EXPECT_EQ(Packet::CountOpsThatFit(Heartbeat(), ops, 3), 3u);
  EXPECT_EQ(Packet::CountOpsThatFit(Heartbeat(), ops, 24, 10), 0u);
  EXPECT_EQ(Packet::CountOpsThatFit(Heartbeat(), {}), 0u);
}

}  // namespace
