// Encodings worked out by hand from the standard wire format: a tag is
// (field number << 3) | wire type, 0 for varints (int32, int64, enums), 2 for
// length-delimited fields (bytes, strings, messages, packed lists); a varint
// holds 7 bits per byte, low group first, the high bit set on all but the last
// byte. Negative int32 and int64 values are sign-extended to 64 bits and so
// take ten bytes. The schema has no sint, fixed or floating-point fields.

#include <gtest/gtest.h>

#include <string>

#include "net/wire/Datagram.h"
#include "net/wire/MessageOps.h"
#include "net/wire/NetPacket.pb.h"

namespace {

using Packet::Bytes;

template <class M>
M Decoded(const Bytes& bytes) {
  auto r = Packet::Parse<M>(Packet::ByteView(bytes));
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  return r.ok() ? r.value() : M();
}

TEST(WireGolden, OperationWithOnlyStatusIsTheStatusFieldAlone) {
  Packet::GameOpToServer op;
  op.set_status(300);
  // Field 10 varint: tag 10 << 3 = 80 = 0x50. 300 = 0b10'0101100: low group
  // 0101100 with the high bit (0xAC), then 0b10 (0x02).
  const Bytes expected{0x50, 0xAC, 0x02};
  EXPECT_EQ(Packet::Encode(op), expected);
  EXPECT_EQ(Decoded<Packet::GameOpToServer>(expected).status(), 300);
}

TEST(WireGolden, DefaultsAreLeftOut) {
  EXPECT_TRUE(Packet::Encode(Packet::GameOpToServer()).empty());
  Packet::GameInitPacket init;
  init.set_randomseed(0);
  init.set_buildings("");
  init.mutable_players();  // an empty list writes nothing
  EXPECT_TRUE(Packet::Encode(init).empty());
}

TEST(WireGolden, PresentEmptySubMessageIsWritten) {
  Packet::BackendQueryGamePacket query;
  query.mutable_player();
  // Field 1 length-delimited: tag 0x0A, length 0.
  EXPECT_EQ(Packet::Encode(query), (Bytes{0x0A, 0x00}));
  EXPECT_TRUE(Decoded<Packet::BackendQueryGamePacket>({0x0A, 0x00}).has_player());
}

TEST(WireGolden, SignalWithoutPayloadIsTwoBytes) {
  Packet::NetPacket packet;
  packet.set_opcode(Packet::GAME_START);
  // Field 1 varint (tag 0x08), value 6; the empty opData is left out.
  EXPECT_EQ(Packet::Encode(packet), (Bytes{0x08, 0x06}));
}

TEST(WireGolden, NegativeInt32TakesTenBytes) {
  Packet::GameOpToServer op;
  op.set_x(-1);
  // Field 2 varint: tag 0x10; -1 sign-extended is 64 one bits: nine bytes of
  // 7 ones with the high bit (0xFF) and the last bit alone (0x01).
  const Bytes expected{0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  EXPECT_EQ(Packet::Encode(op), expected);
  EXPECT_EQ(Decoded<Packet::GameOpToServer>(expected).x(), -1);
}

TEST(WireGolden, Int64AndNegativeInt64) {
  Packet::GameOpToClient op;
  op.set_placecardx(-4096);             // raw Fix64 of -1.0
  op.set_placecardy(1099511627776LL);   // 2^40
  // Field 5 (tag 0x28): -4096 is 0xFFFF'FFFF'FFFF'F000. Groups of 7 from the
  // bottom: 0000000 (0x80 with the high bit), 1100000 (bits 12..7: 0xE0),
  // then all ones (0xFF) up to bit 62, and bit 63 alone (0x01).
  // Field 6 (tag 0x30): 2^40 has only bit 40 set, in the sixth group
  // (bits 35..41) as 1 << 5 = 0x20; five empty groups before it (0x80).
  const Bytes expected{0x28, 0x80, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                       0x30, 0x80, 0x80, 0x80, 0x80, 0x80, 0x20};
  EXPECT_EQ(Packet::Encode(op), expected);
  const auto back = Decoded<Packet::GameOpToClient>(expected);
  EXPECT_EQ(back.placecardx(), -4096);
  EXPECT_EQ(back.placecardy(), 1099511627776LL);
}

TEST(WireGolden, NestedRepeatedMessagesBytesAndEnum) {
  Packet::GameInitPacket init;
  auto* player = init.add_players();
  player->set_playerid(7);
  player->set_nickname("ab");
  auto* card = player->add_cards();
  card->set_cardid(101);
  card->set_level(2);
  init.set_gametype(Packet::ROOM_3V3);
  init.set_buildings(std::string("\x01\x03", 2));
  // CardPacket: 08 65 (cardId 101), 10 02 (level 2): 4 bytes.
  // PlayerPacket: 08 07 (playerId), 12 02 'a' 'b' (nickName), then cards,
  //   field 17 length-delimited: tag 17 << 3 | 2 = 138 = varint 8A 01, length
  //   04 and the card: 2 + 4 + 7 = 13 bytes.
  // GameInitPacket: players (tag 0x0A, length 0x0D, the player), gameType
  //   (tag 0x10, ROOM_3V3 = 2), buildings (tag 0x2A, length 2, 01 03).
  const Bytes expected{0x0A, 0x0D, 0x08, 0x07, 0x12, 0x02, 'a', 'b', 0x8A, 0x01, 0x04, 0x08, 0x65, 0x10, 0x02,
                       0x10, 0x02, 0x2A, 0x02, 0x01, 0x03};
  EXPECT_EQ(Packet::Encode(init), expected);
  EXPECT_TRUE(Packet::Equals(Decoded<Packet::GameInitPacket>(expected), init));
}

TEST(WireGolden, RepeatedMessageWritesOneRecordPerElement) {
  Packet::PlayerInitProgressPacket progress;
  progress.add_players()->set_progress(50);
  progress.add_players();
  // Two records with tag 0x0A: {progress 50} = 18 32, and an empty one.
  const Bytes expected{0x0A, 0x02, 0x18, 0x32, 0x0A, 0x00};
  EXPECT_EQ(Packet::Encode(progress), expected);
  EXPECT_EQ(Decoded<Packet::PlayerInitProgressPacket>(expected).players_size(), 2);
}

TEST(WireGolden, ScoreFieldsAreWrittenInAscendingNumber) {
  // Declared 1..6, 12..15, 7..11; each set to its own field number.
  Packet::GameResultPacket::PlayerScorePacket s;
  s.set_playerid(1);
  s.set_win(2);
  s.set_killtimes(3);
  s.set_dietimes(4);
  s.set_destroytowertimes(5);
  s.set_race(6);
  s.set_ladder(7);
  s.set_star(8);
  s.set_changestars(9);
  s.set_newladder(10);
  s.set_newstar(11);
  s.set_score(12);
  s.set_troopscore(13);
  s.set_mvp(14);
  s.set_killunitenergy(15);
  Bytes expected;
  for (std::uint8_t n = 1; n <= 15; ++n) {
    expected.push_back(static_cast<std::uint8_t>(n << 3));  // tag of field n, varint
    expected.push_back(n);
  }
  EXPECT_EQ(Packet::Encode(s), expected);
}

TEST(WireGolden, PackedListIsWrittenPackedAndReadInBothForms) {
  Packet::BackendGameStatusPacket status;
  status.add_players(1);
  status.add_players(300);
  status.add_players(-1);
  // Field 3 packed: tag 3 << 3 | 2 = 0x1A, length 1 + 2 + 10 = 13, the varints.
  const Bytes packed{0x1A, 0x0D, 0x01, 0xAC, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  EXPECT_EQ(Packet::Encode(status), packed);
  // Unpacked: one varint record per element with tag 3 << 3 = 0x18.
  const Bytes unpacked{0x18, 0x01, 0x18, 0xAC, 0x02, 0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
  EXPECT_TRUE(Packet::Equals(Decoded<Packet::BackendGameStatusPacket>(unpacked), status));
  EXPECT_TRUE(Packet::Equals(Decoded<Packet::BackendGameStatusPacket>(packed), status));
  // Both forms in one message append in order.
  Bytes mixed = unpacked;
  mixed.insert(mixed.end(), packed.begin(), packed.end());
  EXPECT_EQ(Decoded<Packet::BackendGameStatusPacket>(mixed).players_size(), 6);
}

TEST(WireGolden, StringFieldIsLengthDelimitedText) {
  Packet::GameMatchedPacket matched;
  matched.set_gameid(258);
  matched.set_ip("10.0.0.1");
  matched.set_port(9001);
  // gameId: 08, 258 = 0b10'0000010 -> 82 02. ip: 12 08 and the 8 characters.
  // port: 18, 9001 = 0b1000110'0101001 -> A9 46.
  const Bytes expected{0x08, 0x82, 0x02, 0x12, 0x08, '1', '0', '.', '0', '.', '0', '.', '1', 0x18, 0xA9, 0x46};
  EXPECT_EQ(Packet::Encode(matched), expected);
  EXPECT_TRUE(Packet::Equals(Decoded<Packet::GameMatchedPacket>(expected), matched));
}

TEST(WireGolden, HeartbeatDatagramToServer) {
  Packet::GamePacketToServer heartbeat;
  heartbeat.set_gameid(258);
  heartbeat.set_heartid(1);
  heartbeat.add_ops()->set_packetid(1);
  Packet::NetPacket packet;
  packet.set_opcode(Packet::GAME);
  heartbeat.SerializeToString(packet.mutable_opdata());
  auto datagram = Packet::EncodeDatagramToServer(258, packet);
  ASSERT_TRUE(datagram.ok());
  // Game id 258 = 0x0102, low byte first: 02 01. NetPacket: opCode 08 03;
  // opData 12 09 and the heartbeat of 3 + 2 + 4 bytes: gameId 08 82 02,
  // heartid 20 01, ops 32 02 {packetId 08 01}.
  const Bytes expected{0x02, 0x01, 0x08, 0x03, 0x12, 0x09, 0x08, 0x82, 0x02, 0x20, 0x01, 0x32, 0x02, 0x08, 0x01};
  EXPECT_EQ(datagram.value(), expected);
}

TEST(WireGolden, ReadingRules) {
  // A scalar seen twice keeps the last value.
  EXPECT_EQ(Decoded<Packet::CardPacket>({0x08, 0x01, 0x08, 0x02}).cardid(), 2);
  // A message field seen twice is merged: {playerId 5} then {frame 7}.
  const auto q = Decoded<Packet::BackendQueryGamePacket>({0x0A, 0x02, 0x08, 0x05, 0x0A, 0x02, 0x28, 0x07});
  EXPECT_EQ(q.player().playerid(), 5);
  EXPECT_EQ(q.player().frame(), 7);
  // An explicit zero on the wire still sets the field.
  EXPECT_EQ(Decoded<Packet::CardPacket>({0x08, 0x05, 0x08, 0x00}).cardid(), 0);
}

TEST(WireGolden, UnknownFieldsAreDroppedAtEveryDepth) {
  // CardPacket {cardId 5} with field 100 (varint tag 100 << 3 = 800 = A0 06)
  // value 7, and field 99 length-delimited (tag 99 << 3 | 2 = 794 = 9A 06).
  const Bytes card{0x08, 0x05, 0xA0, 0x06, 0x07, 0x9A, 0x06, 0x01, 0xEE};
  EXPECT_EQ(Packet::Encode(Decoded<Packet::CardPacket>(card)), (Bytes{0x08, 0x05}));

  // The same card inside a player inside a game set-up.
  Bytes player{0x8A, 0x01, static_cast<std::uint8_t>(card.size())};
  player.insert(player.end(), card.begin(), card.end());
  Bytes init{0x0A, static_cast<std::uint8_t>(player.size())};
  init.insert(init.end(), player.begin(), player.end());
  init.insert(init.end(), {0xA0, 0x06, 0x07});  // and one at the top
  const Bytes expected{0x0A, 0x05, 0x8A, 0x01, 0x02, 0x08, 0x05};
  EXPECT_EQ(Packet::Encode(Decoded<Packet::GameInitPacket>(init)), expected);
}

TEST(WireGolden, EnumValueOutsideTheEnumerationIsKeptAsANumber) {
  // gameType 9: tag 0x10, value 9.
  const auto init = Decoded<Packet::GameInitPacket>({0x10, 0x09});
  EXPECT_EQ(static_cast<int>(init.gametype()), 9);
  EXPECT_EQ(Packet::Encode(init), (Bytes{0x10, 0x09}));
}

TEST(WireGolden, InvalidEncodingsAreErrors) {
  const std::vector<Bytes> bad = {
      {0x08, 0x80},              // truncated varint
      {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},  // varint of 11 bytes
      {0x12, 0x05, 'a'},         // length past the end
      {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},  // length of 4 GiB
      {0x0F, 0x00},              // wire type 7
      {0x0E, 0x00},              // wire type 6
      {0x00, 0x00},              // field number 0
      {0x0C},                    // an end-group with no group
      {0x0B, 0x08, 0x01},        // a group that never ends
  };
  for (const auto& bytes : bad) {
    auto r = Packet::Parse<Packet::CardPacket>(Packet::ByteView(bytes));
    ASSERT_FALSE(r.ok()) << testing::PrintToString(bytes);
    EXPECT_EQ(r.error().code, Packet::WireErrorCode::MalformedPayload);
  }
}

}  // namespace
