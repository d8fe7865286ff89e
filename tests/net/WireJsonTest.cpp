/*
 * Checks the JSON form of the wire messages in both directions: the exact text ToJson writes, and
 * what FromJson accepts or refuses. SampleInit supplies one message with nested lists, bytes,
 * enums and 64-bit integers, which the writing, round-trip and cleared-target tests share. The
 * refusal tests run tables of text and expected error code through FromJson, and test ok() before
 * they read the value or the error. The last two tests go below that surface to the detail helpers
 * that turn number tokens into integer text and rewrite JSON compactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/wire/Json.h"
#include "net/wire/JsonCanonical.h"
#include "net/wire/MessageOps.h"
#include "net/wire/NetPacket.pb.h"

namespace {

using Packet::WireErrorCode;

// Builds a fresh message per call, so a test may change or overwrite its copy. The fields left
// unset, such as tower and treasure, matter too: they show that defaults stay out of the text.
Packet::GameInitPacket SampleInit() {
  Packet::GameInitPacket init;
  init.set_gametype(Packet::ROOM_3V3);
  init.set_randomseed(9007199254740993LL);  // 2^53 + 1: no double holds it
  init.set_map(3);
  init.set_buildings(std::string("\x01\x02\x03", 3));
  auto* p = init.add_players();
  p->set_playerid(1);
  p->set_nickname("\xE5\xB0\x8F\xE6\x98\x8E");  // UTF-8 text, as bytes: base64 in JSON
  p->set_unit_effects("{}");
  p->set_aiopen(1);
  auto* c = p->add_cards();
  c->set_cardid(1001);
  c->set_level(2);
  auto* frame = init.add_frames();
  frame->set_frame(46);
  auto* op = frame->add_ops();
  op->set_playerid(1);
  // Negative values in both widths: x is an int32 and is written as a bare -50, while placeCardX
  // is an int64 and comes out quoted as "-4096".
  op->set_x(-50);
  op->set_placecardx(-4096);
  op->set_command(Packet::Surrender);
  auto* result = init.add_gameresult();
  auto* score = result->add_scores();
  score->set_killtimes(3);
  score->set_score(120);
  return init;
}

TEST(WireJson, WritesTheProto3Form) {
  // Keys are JSON names, defaults left out, int64 quoted, bytes base64, enums
  // by name; "KillTimes" and "Score" keep their capitals.
  const std::string expected =
      R"({"players":[{"playerId":1,"nickName":"5bCP5piO","aiOpen":1,"unitEffects":"e30=",)"
      R"("cards":[{"cardId":1001,"level":2}]}],"gameType":"ROOM_3V3","randomseed":"9007199254740993",)"
      R"("buildings":"AQID","map":3,"frames":[{"frame":46,"ops":[{"playerId":1,"x":-50,)"
      R"("placeCardX":"-4096","command":"Surrender"}]}],"gameResult":[{"scores":[{"KillTimes":3,"Score":120}]}]})";
  // The text follows the field order of the schema, not the order of the setters: SampleInit sets
  // map before buildings, yet buildings is written first. The comparison is character by
  // character, so a new value in SampleInit needs the same change in the expected text.
  EXPECT_EQ(Packet::ToJson(SampleInit()), expected);
  EXPECT_EQ(Packet::ToString(SampleInit()), expected);
}

TEST(WireJson, EmptyAndUnknownValues) {
  EXPECT_EQ(Packet::ToJson(Packet::GameInitPacket()), "{}");
  Packet::BackendQueryGamePacket q;
  q.mutable_init();
  EXPECT_EQ(Packet::ToJson(q), R"({"init":{}})");  // present, though empty
  Packet::NetPacket n;
  // 99 has no name in OpCode. A proto3 enum field keeps such a number, so the writer has to fall
  // back to the bare number.
  n.set_opcode(static_cast<Packet::OpCode>(99));
  EXPECT_EQ(Packet::ToJson(n), R"({"opCode":99})");
}

TEST(WireJson, RoundTrip) {
  const auto init = SampleInit();
  auto back = Packet::FromJson<Packet::GameInitPacket>(Packet::ToJson(init));
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_TRUE(Packet::Equals(back.value(), init));
}

TEST(WireJson, SixtyFourBitIntegersReadExactlyQuotedOrBare) {
  struct Case {
    const char* json;
    long long seed;
  };
  // 2^53 + 1 is the probe: going through a double would round it to 9007199254740992.
  // 90071992547409930e-1 is the same integer, its trailing zero cancelled by the exponent. The
  // least int64 is spelled as a subtraction because 9223372036854775808 does not fit a long long
  // literal.
  const Case cases[] = {
      {R"({"randomseed":"9007199254740993"})", 9007199254740993LL},
      {R"({"randomseed":9007199254740993})", 9007199254740993LL},
      {R"({"randomseed":9007199254740993.0})", 9007199254740993LL},
      {R"({"randomseed":90071992547409930e-1})", 9007199254740993LL},
      {R"({"randomseed":9223372036854775807})", 9223372036854775807LL},
      {R"({"randomseed":"-9223372036854775808"})", -9223372036854775807LL - 1},
      {R"({"randomseed":-9223372036854775808})", -9223372036854775807LL - 1},
      {R"({"randomseed":1e3})", 1000},
      {R"({"randomseed":-0})", 0},
  };
  for (const auto& c : cases) {
    auto r = Packet::FromJson<Packet::GameInitPacket>(c.json);
    ASSERT_TRUE(r.ok()) << c.json << ": " << r.error().message;
    EXPECT_EQ(r.value().randomseed(), c.seed) << c.json;
  }
}

TEST(WireJson, AcceptsSchemaNamesEnumNumbersAndUrlSafeBase64) {
  // "e30" is "e30=" without its padding and decodes to the two characters {}. In "-_8=" the
  // URL-safe '-' and '_' stand for 62 and 63 and '8' for 60, which gives the bits 11111011
  // 11111111, so FB FF.
  auto r = Packet::FromJson<Packet::PlayerPacket>(R"({"unit_effects":"e30","playerId":"5","avatar":"-_8="})");
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r.value().unit_effects(), "{}");
  EXPECT_EQ(r.value().playerid(), 5);
  EXPECT_EQ(r.value().avatar(), "\xFB\xFF");
  // A null for a list reads as an absent field, not as an error.
  auto init = Packet::FromJson<Packet::GameInitPacket>(R"({"gameType":5,"players":null})");
  ASSERT_TRUE(init.ok());
  EXPECT_EQ(init.value().gametype(), Packet::ROOM_2V2);
  // An enum number without a name is kept as it is, whereas an unknown name such as ROOM_9V9 is
  // refused.
  EXPECT_EQ(Packet::FromJson<Packet::GameInitPacket>(R"({"gameType":17})").value().gametype(), 17);
}

TEST(WireJson, ErrorsAreValues) {
  struct Case {
    const char* json;
    WireErrorCode code;
  };
  // MalformedJson covers text that breaks the grammar, but also some numbers the grammar allows:
  // 1.5, 1e400 and the 21-digit integer. JsonShapeMismatch is for text that reads as JSON but does
  // not fit the field. 9223372036854775808 is one past int64 yet still fits an unsigned 64-bit
  // integer, and lands in the second group; 123456789012345678901 fits neither and lands in the
  // first.
  const Case cases[] = {
      {"", WireErrorCode::MalformedJson},
      {"{", WireErrorCode::MalformedJson},
      {R"({"randomseed":1,})", WireErrorCode::MalformedJson},   // trailing comma
      {R"({'randomseed':1})", WireErrorCode::MalformedJson},    // single quotes
      {R"({randomseed:1})", WireErrorCode::MalformedJson},      // bare key
      {R"({"randomseed":1} x)", WireErrorCode::MalformedJson},
      {R"({"randomseed":1,"randomseed":2})", WireErrorCode::MalformedJson},  // duplicate key
      {R"({"randomseed":1.5})", WireErrorCode::MalformedJson},  // not an integer
      {R"({"randomseed":1e400})", WireErrorCode::MalformedJson},
      {R"({"randomseed":123456789012345678901})", WireErrorCode::MalformedJson},
      {"{\"players\":[{\"nickName\":\"\xC3\x28\"}]}", WireErrorCode::MalformedJson},  // invalid UTF-8
      {R"({"randomseed":9223372036854775808})", WireErrorCode::JsonShapeMismatch},  // past int64
      {R"({"randomseed":"1e3"})", WireErrorCode::JsonShapeMismatch},  // quoted: integer digits only
      {R"({"tower":2147483648})", WireErrorCode::JsonShapeMismatch},
      {R"([1,2])", WireErrorCode::JsonShapeMismatch},
      {R"("text")", WireErrorCode::JsonShapeMismatch},
      {R"({"players":5})", WireErrorCode::JsonShapeMismatch},
      {R"({"players":{"playerId":1}})", WireErrorCode::JsonShapeMismatch},
      {R"({"nope":1})", WireErrorCode::JsonShapeMismatch},  // unknown key
      {R"({"gameType":"ROOM_9V9"})", WireErrorCode::JsonShapeMismatch},
      {R"({"buildings":"A"})", WireErrorCode::JsonShapeMismatch},
      {R"({"randomseed":true})", WireErrorCode::JsonShapeMismatch},
  };
  for (const auto& c : cases) {
    auto r = Packet::FromJson<Packet::GameInitPacket>(c.json);
    ASSERT_FALSE(r.ok()) << c.json;
    EXPECT_EQ(r.error().code, c.code) << c.json << ": " << r.error().message;
    EXPECT_FALSE(r.error().message.empty());
  }
}

// Each of these was once read: a list inside a list field as if its
// elements stood in the outer list, and integers past the least 64-bit (or
// 32-bit) value as that value.
TEST(WireJson, ListsInListFieldsAndIntegersOutOfRangeBothWaysAreRefused) {
  struct Case {
    const char* json;
    WireErrorCode code;
  };
  // The spelling of an out-of-range number decides its code: bare -9223372036854775809 is
  // malformed, while the same value written with .0 is a shape mismatch. The list cases put the
  // inner list at different places, also after a valid element and inside a nested message, where
  // a check on just the first element or the outermost field would miss it.
  const Case cases[] = {
      {R"({"players":[[{"playerId":1}]]})", WireErrorCode::JsonShapeMismatch},
      {R"({"players":[{"playerId":1},[{"playerId":2}]]})", WireErrorCode::JsonShapeMismatch},
      {R"({"players":[{"cards":[[{"cardId":101}]]}]})", WireErrorCode::JsonShapeMismatch},
      {R"({"players":[{"cards":[]}, {"unit_effects":"e30", "cards":[[]]}]})", WireErrorCode::JsonShapeMismatch},
      {R"({"frames":[[{"frame":1}]]})", WireErrorCode::JsonShapeMismatch},
      {R"({"frames":[{"frame":1,"ops":[[{"playerId":1}]]}]})", WireErrorCode::JsonShapeMismatch},
      {R"({"randomseed":-9223372036854775809})", WireErrorCode::MalformedJson},
      {R"({"randomseed":-9223372036854775809.0})", WireErrorCode::JsonShapeMismatch},
      {R"({"randomseed":-1e19})", WireErrorCode::JsonShapeMismatch},
      {R"({"randomseed":19999999999999999999.0})", WireErrorCode::JsonShapeMismatch},
      {R"({"tower":-2147483649})", WireErrorCode::JsonShapeMismatch},
      {R"({"tower":2147483648})", WireErrorCode::JsonShapeMismatch},
      {R"({"gameType":-2147483649})", WireErrorCode::JsonShapeMismatch},
      {R"({"players":[{"playerId":-2147483649}]})", WireErrorCode::JsonShapeMismatch},
  };
  for (const auto& c : cases) {
    auto r = Packet::FromJson<Packet::GameInitPacket>(c.json);
    ASSERT_FALSE(r.ok()) << c.json << " was read";
    EXPECT_EQ(r.error().code, c.code) << c.json << ": " << r.error().message;
  }
  // The edges themselves are read.
  auto edges = Packet::FromJson<Packet::GameInitPacket>(R"({"tower":-2147483648,"players":[{"playerId":2147483647}]})");
  ASSERT_TRUE(edges.ok()) << edges.error().message;
  // The least int32 is spelled as a subtraction because 2147483648 is not an int, so negating it
  // would give a wider type.
  EXPECT_EQ(edges.value().tower(), -2147483647 - 1);
  EXPECT_EQ(edges.value().players(0).playerid(), 2147483647);
}

TEST(WireJson, NestingIsBounded) {
  // Lists in a list field are refused as soon as the second one opens.
  std::string deep = R"({"players":)";
  // The brackets are not closed, so a reader that went through the whole text first would report
  // MalformedJson. JsonShapeMismatch shows that it stopped earlier.
  for (int i = 0; i < 100000; ++i) deep += '[';
  auto r = Packet::FromJson<Packet::GameInitPacket>(deep);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, WireErrorCode::JsonShapeMismatch);
  // Where no field stands, the depth bound refuses them.
  auto bare = Packet::FromJson<Packet::GameInitPacket>(std::string(100000, '['));
  ASSERT_FALSE(bare.ok());
  EXPECT_EQ(bare.error().code, WireErrorCode::MalformedJson);
  // Text that ends early gives MalformedJson too, so the message is checked to prove that the
  // depth bound ended the reading.
  EXPECT_NE(bare.error().message.find("nested deeper than 64 levels"), std::string::npos) << bare.error().message;
}

TEST(WireJson, FailureLeavesTheTargetCleared) {
  Packet::GameInitPacket target = SampleInit();
  // randomseed is valid and stands before the unknown key, so it may already be stored when "nope"
  // fails. Both that partial value and the old SampleInit contents must be gone afterwards.
  EXPECT_FALSE(Packet::FromJsonInto(R"({"randomseed":1,"nope":2})", target).ok());
  EXPECT_TRUE(Packet::Equals(target, Packet::GameInitPacket()));
}

TEST(WireJson, ExactIntegerText) {
  struct Case {
    const char* token;
    const char* text;  // nullptr: refused
  };
  // Trace of "1.50e1": the digits 150 have two decimals, the exponent moves the point one place
  // right to 15.0, and the fraction left is zero, so the text is 15. The length is bounded: 1e19
  // gives 20 digits and is read, 1e20 would need 21 and is refused. The 64-bit range is not judged
  // here, since twenty nines pass.
  const Case cases[] = {
      {"0", "0"},       {"-0.0", "0"},        {"0e99999999999", "0"}, {"12", "12"},
      {"1.0", "1"},     {"1.50e1", "15"},     {"-2E+3", "-2000"},     {"1200e-2", "12"},
      {"1.5", nullptr}, {"1e-1", nullptr},    {"1e20", nullptr},      {"1e19", "10000000000000000000"},
      {"-", nullptr},   {"1.", nullptr},      {"1e", nullptr},        {"1x", nullptr},
      {"99999999999999999999", "99999999999999999999"},
  };
  for (const auto& c : cases) {
    auto r = Packet::detail::ExactIntegerText(c.token);
    if (c.text == nullptr) {
      EXPECT_FALSE(r.ok()) << c.token;
    } else {
      ASSERT_TRUE(r.ok()) << c.token << ": " << r.error().message;
      EXPECT_EQ(r.value(), c.text) << c.token;
    }
  }
}

TEST(WireJson, CanonicalTextKeepsStringsIntact) {
  auto r = Packet::detail::CanonicalJson(" { \"a\\\"b\" : [ 1 , \"x\\u0000\\n\\u00e9\" , {} , [] , null , true ] } ");
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(r.value(), "{\"a\\\"b\":[1,\"x\\u0000\\n\xC3\xA9\",{},[],null,true]}");
}

}  // namespace
