/*
 * Checks how op codes, directions and payload types fit together. A route gives each battle op
 * code one payload kind per direction; Wrap uses it to refuse the wrong message, and Unwrap to
 * choose what to parse. The tests compare the route table with a second copy written here, send a
 * sample of each payload through the datagram codec and back, then try mismatched, bare, unknown
 * and broken envelopes. Op codes without a route are accepted by Wrap and reported as Ignored by
 * Unwrap.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "net/wire/Datagram.h"
#include "net/wire/Envelope.h"
#include "net/wire/MessageOps.h"
#include "net/wire/OpCodeTable.h"

namespace {

using Packet::Direction;
using Packet::PayloadKind;
using Packet::WireErrorCode;

TEST(WireOpCodes, TableMatchesTheBattleProtocol) {
  // op code -> (client to server, server to client)
  const std::map<Packet::OpCode, std::pair<PayloadKind, PayloadKind>> expected = {
      {Packet::GAME, {PayloadKind::GamePacketToServer, PayloadKind::GamePacket}},
      {Packet::GAME_INIT, {PayloadKind::PlayerInitPacket, PayloadKind::GameInitPacket}},
      {Packet::GAME_INIT_PROGRESS, {PayloadKind::Ignored, PayloadKind::PlayerInitProgressPacket}},
      {Packet::GAME_START, {PayloadKind::Ignored, PayloadKind::NoPayload}},
      {Packet::GAME_PREPARED, {PayloadKind::GameEnterPacket, PayloadKind::Ignored}},
      {Packet::GAME_RESULT, {PayloadKind::GameResultPacket, PayloadKind::GameResultPacket}},
      {Packet::GAME_END, {PayloadKind::GameEndPacket, PayloadKind::NoPayload}},
      {Packet::GAME_TO_END, {PayloadKind::GameEndPacket, PayloadKind::Ignored}},
      {Packet::GAME_RECONNECTED, {PayloadKind::GameEnterPacket, PayloadKind::Ignored}},
      {Packet::GAME_TO_EXIT, {PayloadKind::GameEndPacket, PayloadKind::Ignored}},
  };
  // Walking the whole enum range, not just the map, also catches a route added to the table
  // without a row here. Codes absent from the map must be Ignored both ways and have no route.
  for (int code = Packet::OpCode_MIN; code <= Packet::OpCode_MAX; ++code) {
    const auto op = static_cast<Packet::OpCode>(code);
    const auto it = expected.find(op);
    const auto want = it == expected.end() ? std::pair{PayloadKind::Ignored, PayloadKind::Ignored} : it->second;
    EXPECT_EQ(Packet::PayloadOf(op, Direction::ToServer), want.first) << Packet::OpCode_Name(op);
    EXPECT_EQ(Packet::PayloadOf(op, Direction::ToClient), want.second) << Packet::OpCode_Name(op);
    EXPECT_EQ(Packet::FindRoute(op) != nullptr, it != expected.end()) << Packet::OpCode_Name(op);
  }
}

// One sample message per payload kind, with a field set so it is not empty.
std::unique_ptr<google::protobuf::Message> Sample(PayloadKind kind) {
  // The kind must have a message type: the descriptor is used without a null check, so callers
  // test DescriptorOf first.
  const auto* d = Packet::DescriptorOf(kind);
  // The factory keeps the prototype; New() makes a separate message that the unique_ptr owns.
  std::unique_ptr<google::protobuf::Message> m(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
  // Reflection aborts on a type mismatch, so the first declared field of every payload must be a
  // repeated message or a singular int32. An added empty element still encodes as a tag and a zero
  // length, which keeps the sample non-empty.
  const auto* first = d->field(0);
  if (first->is_repeated()) {
    m->GetReflection()->AddMessage(m.get(), first);
  } else {
    m->GetReflection()->SetInt32(m.get(), first, 42);
  }
  return m;
}

// Returns a reference into the payload, which must outlive it. The lambda spells out its return
// type because visit needs the same one for every alternative.
const google::protobuf::Message& Held(const Packet::Payload& payload) {
  return std::visit(
      [](const auto& m) -> const google::protobuf::Message& {
        // The monostate is not a Message, so its branch must be discarded at compile time;
        // reaching it throws and fails the test.
        if constexpr (std::is_same_v<std::decay_t<decltype(m)>, std::monostate>) {
          throw std::logic_error("no payload");
        } else {
          return m;
        }
      },
      payload);
}

TEST(WireOpCodes, EveryPayloadRoundTripsThroughDatagramsAsItsMessage) {
  for (const auto& route : Packet::kOpCodeRoutes) {
    for (const auto direction : {Direction::ToServer, Direction::ToClient}) {
      const PayloadKind kind = direction == Direction::ToServer ? route.toServer : route.toClient;
      SCOPED_TRACE(Packet::OpCode_Name(route.opCode) + " " + std::string(Packet::ToText(direction)));
      // Ignored and NoPayload have no message to send, so that direction of the route is skipped.
      if (Packet::DescriptorOf(kind) == nullptr) continue;
      const auto message = Sample(kind);
      auto packet = Packet::Wrap(direction, route.opCode, *message);
      ASSERT_TRUE(packet.ok()) << packet.error().message;
      // Starts as an error that either branch replaces, so a decode that was never stored fails
      // the check below.
      Packet::Result<Packet::DecodedPacket> decoded = Packet::MakeError(WireErrorCode::DatagramTooShort, "");
      if (direction == Direction::ToServer) {
        auto datagram = Packet::EncodeDatagramToServer(77, packet.value());
        ASSERT_TRUE(datagram.ok());
        auto received = Packet::DecodeDatagramToServer(Packet::ByteView(datagram.value()));
        ASSERT_TRUE(received.ok()) << received.error().message;
        // 77 fits in the 16 bits sent, so it comes back unchanged.
        EXPECT_EQ(received.value().gameId, 77);
        decoded = std::move(received.value().packet);
      } else {
        auto datagram = Packet::EncodeDatagramFromServer(packet.value());
        ASSERT_TRUE(datagram.ok());
        decoded = Packet::DecodeDatagramFromServer(Packet::ByteView(datagram.value()));
      }
      ASSERT_TRUE(decoded.ok()) << decoded.error().message;
      EXPECT_EQ(decoded.value().opCode, route.opCode);
      EXPECT_EQ(decoded.value().kind, kind);
      // The payload is compared with the message before wrapping and the envelope with the packet
      // before encoding, so a loss at either layer shows.
      EXPECT_TRUE(Packet::Equals(Held(decoded.value().payload), *message));
      EXPECT_TRUE(Packet::Equals(decoded.value().envelope, packet.value()));
    }
  }
}

TEST(WireOpCodes, WrapRefusesAPayloadTheOpCodeDoesNotCarry) {
  Packet::GamePacket down;
  Packet::GamePacketToServer up;
  Packet::PlayerInitProgressPacket progress;
  EXPECT_TRUE(Packet::Wrap(Direction::ToServer, Packet::GAME, up).ok());
  EXPECT_TRUE(Packet::Wrap(Direction::ToClient, Packet::GAME, down).ok());
  // The first element names the tuple type so that auto can deduce the list; the others are
  // converted to it. The pointers refer to the locals above.
  const auto cases = {
      std::tuple<Direction, Packet::OpCode, const google::protobuf::Message*>{Direction::ToServer, Packet::GAME, &down},
      {Direction::ToClient, Packet::GAME, &up},
      {Direction::ToServer, Packet::GAME_INIT_PROGRESS, &progress},  // not sent up
      {Direction::ToClient, Packet::GAME_START, &progress},         // a bare signal
  };
  for (const auto& [direction, op, message] : cases) {
    auto r = Packet::Wrap(direction, op, *message);
    ASSERT_FALSE(r.ok()) << Packet::OpCode_Name(op);
    EXPECT_EQ(r.error().code, WireErrorCode::PayloadMismatch);
  }
  // The hall and room screens pair their own op codes.
  Packet::HallPacket hall;
  hall.set_command(Packet::START_MATCH);
  // HALL has no route, so there is no kind to hold the message against. GAME_INIT_PROGRESS above
  // does have one, marked Ignored towards the server, and is refused.
  EXPECT_TRUE(Packet::Wrap(Direction::ToServer, Packet::HALL, hall).ok());
}

TEST(WireOpCodes, BareSignals) {
  auto start = Packet::Wrap(Direction::ToClient, Packet::GAME_START);
  ASSERT_TRUE(start.ok());
  EXPECT_EQ(Packet::Encode(start.value()), (Packet::Bytes{0x08, 0x06}));
  // GAME_END is bare towards the client but carries a GameEndPacket towards the server, so the
  // same call without a message fails below.
  EXPECT_TRUE(Packet::Wrap(Direction::ToClient, Packet::GAME_END).ok());
  EXPECT_TRUE(Packet::Wrap(Direction::ToServer, Packet::GAME_ENTER).ok());  // a screens' code
  auto r = Packet::Wrap(Direction::ToServer, Packet::GAME_END);  // needs a GameEndPacket
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, WireErrorCode::PayloadMismatch);
}

// Builds the envelope without Wrap's checks, so Unwrap can be given pairs that Wrap refuses. The
// cast lets through numbers outside the enum, such as 99 and -3.
Packet::NetPacket Envelope(int opCode, std::string data) {
  Packet::NetPacket p;
  p.set_opcode(static_cast<Packet::OpCode>(opCode));
  p.set_opdata(std::move(data));
  return p;
}

TEST(WireOpCodes, UnwrapOutcomes) {
  // A signal's payload is not read, even when it is garbage.
  auto start = Packet::Unwrap(Direction::ToClient, Envelope(Packet::GAME_START, "\xFF"));
  ASSERT_TRUE(start.ok());
  EXPECT_EQ(start.value().kind, PayloadKind::NoPayload);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(start.value().payload));

  // Known op codes with nothing for this direction are ignored, unread.
  for (int op : {Packet::OP_UNKNOWN, Packet::HALL, Packet::GAME_PREPARED, Packet::GAME_MELEE_ADD}) {
    // A lone 0xFF is an unfinished varint that no message parser accepts, so success here proves
    // the data was not parsed. It stays available in the envelope.
    auto r = Packet::Unwrap(Direction::ToClient, Envelope(op, "\xFF"));
    ASSERT_TRUE(r.ok()) << op;
    EXPECT_EQ(r.value().kind, PayloadKind::Ignored);
    EXPECT_EQ(r.value().envelope.opdata(), "\xFF");
  }

  // A number outside the enum is an error, unlike a known op code with no use in this direction.
  auto unknown = Packet::Unwrap(Direction::ToClient, Envelope(99, ""));
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().code, WireErrorCode::UnknownOpCode);
  auto negative = Packet::Unwrap(Direction::ToServer, Envelope(-3, ""));
  ASSERT_FALSE(negative.ok());
  EXPECT_EQ(negative.error().code, WireErrorCode::UnknownOpCode);

  // Tag 0x0A announces 5 bytes but only one follows, so the payload parse fails. The error must
  // name the op code.
  auto broken = Packet::Unwrap(Direction::ToClient, Envelope(Packet::GAME, std::string("\x0A\x05\x08", 3)));
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().code, WireErrorCode::MalformedPayload);
  EXPECT_NE(broken.error().message.find("GAME"), std::string::npos);

  // An empty payload is the message with every field at its default.
  auto empty = Packet::Unwrap(Direction::ToClient, Envelope(Packet::GAME, ""));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(std::holds_alternative<Packet::GamePacket>(empty.value().payload));
}

}  // namespace
