/*
 * Checks the UDP datagram codec at its edges: the two-byte game id in front of datagrams to the
 * server, the size limits in both directions, and input that is empty, cut short or corrupted. The
 * tests encode a packet or build bytes by hand, decode them and look at the result or its error
 * code. Datagrams from the server carry no game id, so the two decoders judge the same short input
 * differently.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "net/wire/Datagram.h"
#include "net/wire/MessageOps.h"
#include "net/wire/WireLimits.h"

namespace {

using Packet::Bytes;
using Packet::ByteView;
using Packet::WireErrorCode;

Packet::NetPacket Signal(Packet::OpCode op) {
  Packet::NetPacket p;
  p.set_opcode(op);
  return p;
}

TEST(WireDatagram, GameIdTravelsAsItsLow16BitsLowByteFirst) {
  const struct {
    std::int32_t gameId;
    std::uint8_t lo, hi;
    std::uint16_t readBack;
  } cases[] = {{258, 2, 1, 258}, {70000, 112, 17, 4464}, {0, 0, 0, 0}, {-1, 0xFF, 0xFF, 0xFFFF}};
  // 70000 is 0x11170; its low 16 bits, 0x1170, travel as 0x70 (112) then 0x11 (17) and read back
  // as 4464. Ids outside 0 to 65535 do not survive the trip.
  for (const auto& c : cases) {
    auto d = Packet::EncodeDatagramToServer(c.gameId, Signal(Packet::GAME_TO_END));
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.value(), (Bytes{c.lo, c.hi, 0x08, 0x0C})) << c.gameId;
    auto back = Packet::DecodeDatagramToServer(ByteView(d.value()));
    // GAME_TO_END up takes a GameEndPacket; an empty one is all defaults.
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back.value().gameId, c.readBack);
  }
}

TEST(WireDatagram, EmptyDatagramFromServerIsAnIgnoredOpUnknown) {
  auto r = Packet::DecodeDatagramFromServer(ByteView());
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().opCode, Packet::OP_UNKNOWN);
  EXPECT_EQ(r.value().kind, Packet::PayloadKind::Ignored);
  EXPECT_TRUE(r.value().envelope.opdata().empty());
}

// For 1024 the data is 1024 - 6 = 1018, less one for the second length byte: 2 + 2 + 1 + 2 + 1017
// = 1024. Sizes under 6 would wrap the unsigned subtraction.
Packet::NetPacket PacketOfDatagramSize(std::size_t datagramSize) {
  // 2 (game id) + 2 (opCode) + 1 (opData tag) + length varint + data.
  Packet::NetPacket p;
  // HALL has no routed payload, so the filler text is never parsed as a message.
  p.set_opcode(Packet::HALL);
  std::size_t data = datagramSize - 5 - 1;
  if (data >= 128) data -= 1;  // a two-byte length
  p.set_opdata(std::string(data, 'x'));
  return p;
}

TEST(WireDatagram, ToServerAtMost1024Bytes) {
  auto atLimit = Packet::EncodeDatagramToServer(1, PacketOfDatagramSize(1024));
  ASSERT_TRUE(atLimit.ok());
  EXPECT_EQ(atLimit.value().size(), 1024u);
  EXPECT_TRUE(Packet::DecodeDatagramToServer(ByteView(atLimit.value())).ok());

  auto over = Packet::EncodeDatagramToServer(1, PacketOfDatagramSize(1025));
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().code, WireErrorCode::DatagramTooLong);

  // Zero bytes are no valid envelope either, so getting DatagramTooLong shows that the length is
  // checked before parsing.
  Bytes big(1025, 0);
  auto r = Packet::DecodeDatagramToServer(ByteView(big));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, WireErrorCode::DatagramTooLong);
  Bytes huge(Packet::kMaxDatagramFromServer + 1, 0);
  auto down = Packet::DecodeDatagramFromServer(ByteView(huge));
  ASSERT_FALSE(down.ok());
  EXPECT_EQ(down.error().code, WireErrorCode::DatagramTooLong);
}

TEST(WireDatagram, TooShortAndGarbage) {
  for (const Bytes& b : {Bytes{}, Bytes{0x01}}) {
    auto r = Packet::DecodeDatagramToServer(ByteView(b));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, WireErrorCode::DatagramTooShort);
  }
  // With no game id to skip, parsing starts at 0x07, a tag with field number 0 and wire type 7,
  // both invalid.
  const Bytes garbage{0x07, 0x00, 0xFF, 0xFF, 0xFF};
  auto r = Packet::DecodeDatagramFromServer(ByteView(garbage));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, WireErrorCode::MalformedEnvelope);
}

TEST(WireDatagram, EveryTruncationOfARealFrameIsHandled) {
  Packet::GamePacket frame;
  frame.set_ackpacketid(12);
  frame.set_serversendstamp(1700000000000LL);
  auto* f = frame.add_frames();
  f->set_frame(100);
  for (int i = 0; i < 6; ++i) {
    auto* op = f->add_ops();
    op->set_playerid(i);
    op->set_x(-30 * i);
    op->set_placecardx(-40960 * i);
  }
  Packet::NetPacket packet;
  packet.set_opcode(Packet::GAME);
  frame.SerializeToString(packet.mutable_opdata());
  const Bytes whole = Packet::Encode(packet);
  ASSERT_TRUE(Packet::DecodeDatagramFromServer(ByteView(whole)).ok());
  int failures = 0;
  // The op code takes the first two bytes and opData the rest, so only n = 0 and n = 2 leave a
  // complete envelope.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    // A cut inside a field is an error; a cut that falls between fields
    // still parses (as it would for any protobuf reader). Never a crash.
    auto r = Packet::DecodeDatagramFromServer(ByteView(whole).first(n));
    if (!r.ok()) {
      ++failures;
      EXPECT_TRUE(r.error().code == WireErrorCode::MalformedEnvelope ||
                  r.error().code == WireErrorCode::MalformedPayload);
    }
  }
  EXPECT_GT(failures, static_cast<int>(whole.size()) / 2);

  // Random byte flips: any outcome but a crash.
  std::mt19937 rng(1234);
  // The fixed seed repeats the same mutations on every run. Each round starts again from the
  // intact frame.
  for (int i = 0; i < 2000; ++i) {
    Bytes mutated = whole;
    mutated[rng() % mutated.size()] = static_cast<std::uint8_t>(rng());
    (void)Packet::DecodeDatagramFromServer(ByteView(mutated));
  }
}

}  // namespace
