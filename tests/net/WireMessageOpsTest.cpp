/*
 * Checks the helpers that work on whole messages: merge, equality and hash, clone, and parsing
 * from bytes, strings and streams. Several tests start from SamplePlayer, change one side and
 * compare with Equals, so the clone and parse tests are only as strong as the equality tests.
 * Merging from a message and merging from bytes treat zero values differently, and the merge tests
 * pin that difference. Failed reads come back as error results, not as exceptions.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unordered_set>

#include "net/wire/MessageOps.h"
#include "net/wire/NetPacket.pb.h"

namespace {

using Packet::Bytes;
using Packet::ByteView;

Packet::PlayerPacket SamplePlayer() {
  Packet::PlayerPacket p;
  p.set_playerid(11);
  p.set_nickname("Ash");
  p.set_team(2);
  p.set_unit_effects("[[1,5]]");
  auto* c = p.add_cards();
  c->set_cardid(1001);
  c->set_level(3);
  return p;
}

TEST(WireMerge, ZeroFieldsOfTheSourceLeaveTheTargetAlone) {
  // These fields have no presence in proto3: a team set to 0 looks the same as a team that was not
  // set. A merge from a message therefore cannot reset a field to zero.
  Packet::PlayerPacket target = SamplePlayer();
  Packet::PlayerPacket source;
  source.set_team(0);      // default: not merged
  source.set_race(4);      // set: merged
  source.set_nickname("");  // empty: not merged
  source.add_cards()->set_cardid(2002);
  Packet::MergeFrom(target, source);
  EXPECT_EQ(target.playerid(), 11);
  EXPECT_EQ(target.team(), 2);
  EXPECT_EQ(target.race(), 4);
  EXPECT_EQ(target.nickname(), "Ash");
  ASSERT_EQ(target.cards_size(), 2);  // lists concatenate
  EXPECT_EQ(target.cards(0).cardid(), 1001);
  EXPECT_EQ(target.cards(1).cardid(), 2002);
}

TEST(WireMerge, PresentMessageFieldsMerge) {
  Packet::BackendQueryGamePacket target;
  target.mutable_player()->set_playerid(1);
  Packet::BackendQueryGamePacket source;
  source.mutable_player()->set_frame(9);
  source.mutable_init()->set_randomseed(5);
  // A message field present on both sides is merged field by field, not replaced: playerId 1
  // survives beside frame 9. The init that the target lacks is created.
  Packet::MergeFrom(target, source);
  EXPECT_EQ(target.player().playerid(), 1);
  EXPECT_EQ(target.player().frame(), 9);
  EXPECT_EQ(target.init().randomseed(), 5);
}

TEST(WireMerge, MergeFromBytesReadsOnTopOfTheMessage) {
  Packet::PlayerPacket target = SamplePlayer();
  Packet::PlayerPacket more;
  more.set_race(3);
  more.add_cards()->set_cardid(7);
  // The encoded bytes are a temporary that lives until the end of this statement, which is long
  // enough for the view passed to the call.
  auto r = Packet::MergeFromBytes(target, ByteView(Packet::Encode(more)));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(target.playerid(), 11);
  EXPECT_EQ(target.race(), 3);
  EXPECT_EQ(target.cards_size(), 2);
  // Reading sets what it reads, explicit zeros included: playerId 0 (08 00).
  ASSERT_TRUE(Packet::MergeFromBytes(target, ByteView(Bytes{0x08, 0x00})).ok());
  EXPECT_EQ(target.playerid(), 0);
  // Unknown fields read on top are dropped too.
  ASSERT_TRUE(Packet::MergeFromBytes(target, ByteView(Bytes{0xA0, 0x06, 0x07})).ok());
  // The bytes read just before are A0 06, which is 800 as a varint: field 100 with wire type 0,
  // holding the value 7. PlayerPacket has no field 100.
  EXPECT_TRUE(target.GetReflection()->GetUnknownFields(target).empty());
  // 08 is the tag of playerId with its value cut off.
  EXPECT_FALSE(Packet::MergeFromBytes(target, ByteView(Bytes{0x08})).ok());
}

TEST(WireEquality, FieldByFieldAndHashAgrees) {
  const Packet::PlayerPacket a = SamplePlayer();
  Packet::PlayerPacket b = SamplePlayer();
  EXPECT_TRUE(Packet::Equals(a, b));
  EXPECT_EQ(Packet::Hash(a), Packet::Hash(b));

  // The change sits in a nested list element, so a comparison or hash that stopped at the
  // top-level fields would miss it.
  b.mutable_cards(0)->set_level(4);
  EXPECT_FALSE(Packet::Equals(a, b));
  EXPECT_NE(Packet::Hash(a), Packet::Hash(b));

  // Built in another order, same fields: equal.
  Packet::PlayerPacket c;
  c.add_cards()->set_level(3);
  c.mutable_cards(0)->set_cardid(1001);
  c.set_unit_effects("[[1,5]]");
  c.set_team(2);
  c.set_nickname("Ash");
  c.set_playerid(11);
  EXPECT_TRUE(Packet::Equals(a, c));
  EXPECT_EQ(Packet::Hash(a), Packet::Hash(c));

  std::unordered_set<std::size_t> hashes{Packet::Hash(a), Packet::Hash(b)};
  EXPECT_EQ(hashes.size(), 2u);
}

TEST(WireEquality, AbsentMessageDiffersFromPresentEmpty) {
  Packet::BackendQueryGamePacket absent;
  Packet::BackendQueryGamePacket empty;
  // mutable_init() creates the submessage merely by being called, without setting a field in it.
  empty.mutable_init();
  EXPECT_FALSE(Packet::Equals(absent, empty));
}

TEST(WireEquality, DifferentKindsAreNeverEqual) {
  Packet::GameEnterPacket enter;
  enter.set_gameid(1);
  enter.set_playerid(2);
  Packet::GameEndPacket end;
  end.set_gameid(1);
  end.set_playerid(2);
  // Both encode to 08 01 10 02, so Equals has to look at the message type as well as the contents.
  EXPECT_EQ(Packet::Encode(enter), Packet::Encode(end));
  EXPECT_FALSE(Packet::Equals(enter, end));
}

TEST(WireClone, IsDeep) {
  const Packet::PlayerPacket original = SamplePlayer();
  Packet::PlayerPacket copy = Packet::Clone(original);
  EXPECT_TRUE(Packet::Equals(copy, original));
  copy.mutable_cards(0)->set_cardid(1);
  copy.add_cards();
  // Appends through a pointer to the copy's own string, which would show up in the original if the
  // two shared storage.
  copy.mutable_nickname()->append("!");
  EXPECT_EQ(original.cards(0).cardid(), 1001);
  EXPECT_EQ(original.cards_size(), 1);
  EXPECT_EQ(original.nickname(), "Ash");
}

TEST(WireParse, FromArrayRangeStringAndStream) {
  const Packet::PlayerPacket p = SamplePlayer();
  const Bytes bytes = Packet::Encode(p);
  EXPECT_EQ(Packet::CalculateSize(p), bytes.size());

  // A range inside a larger buffer.
  Bytes framed{0xEE, 0xEE};
  framed.insert(framed.end(), bytes.begin(), bytes.end());
  framed.push_back(0xEE);
  // The EE bytes around the message are outside the view; reading one of them would make the parse
  // fail or change the result.
  auto fromRange = Packet::Parse<Packet::PlayerPacket>(ByteView(framed).subspan(2, bytes.size()));
  ASSERT_TRUE(fromRange.ok());
  EXPECT_TRUE(Packet::Equals(fromRange.value(), p));

  const std::string asString(bytes.begin(), bytes.end());
  auto fromString = Packet::Parse<Packet::PlayerPacket>(std::string_view(asString));
  ASSERT_TRUE(fromString.ok());
  EXPECT_TRUE(Packet::Equals(fromString.value(), p));

  std::istringstream stream(asString);
  Packet::PlayerPacket fromStream;
  ASSERT_TRUE(Packet::ParseInto(fromStream, stream).ok());
  EXPECT_TRUE(Packet::Equals(fromStream, p));

  // cards has the highest field number set here and is written last, so the cut falls inside its
  // announced length. A cut between two fields would leave a shorter but valid message.
  std::istringstream broken(asString.substr(0, asString.size() - 1));
  EXPECT_FALSE(Packet::ParseInto(fromStream, broken).ok());
}

TEST(WireParse, FailureLeavesTheTargetCleared) {
  Packet::PlayerPacket target = SamplePlayer();
  // 08 05 is a complete playerId of 5; 12 09 then announces nine bytes of nickName that do not
  // follow. The 5 must not remain in the target.
  const auto r = Packet::ParseInto(target, ByteView(Bytes{0x08, 0x05, 0x12, 0x09}));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, Packet::WireErrorCode::MalformedPayload);
  EXPECT_TRUE(Packet::Equals(target, Packet::PlayerPacket()));
}

TEST(WireParse, InvalidUtf8InAStringFieldRejectsTheMessage) {
  // GameMatchedPacket.ip is a string: the runtime insists on UTF-8 there.
  // bytes fields (PlayerPacket.nickName) take anything.
  const Bytes badIp{0x08, 0x01, 0x12, 0x02, 0xC3, 0x28};
  auto matched = Packet::Parse<Packet::GameMatchedPacket>(ByteView(badIp));
  ASSERT_FALSE(matched.ok());
  EXPECT_EQ(matched.error().code, Packet::WireErrorCode::MalformedPayload);
  EXPECT_NE(matched.error().message.find("UTF-8"), std::string::npos);

  // The same six bytes as badIp, since both messages have an int32 as field 1 and a
  // length-delimited field 2. C3 opens a two-byte UTF-8 sequence and 28 cannot continue it, so the
  // declared field type alone decides the outcome.
  const Bytes badNick{0x08, 0x01, 0x12, 0x02, 0xC3, 0x28};
  auto player = Packet::Parse<Packet::PlayerPacket>(ByteView(badNick));
  ASSERT_TRUE(player.ok());
  EXPECT_EQ(player.value().nickname(), std::string("\xC3\x28", 2));
}

}  // namespace
