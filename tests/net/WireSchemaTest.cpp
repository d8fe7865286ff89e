// The schema against the message set as designed: every message, field
// number, name, type and label, and every enumeration value. A slip in
// NetPacket.proto changes the bytes on the wire without any other test
// noticing, so the whole set is written out here a second time.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "net/wire/NetPacket.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// "number name type" per field, ';' between fields. Types: i32, i64, bytes,
// string, an enumeration or message name; a leading '*' marks repeated.
const std::map<std::string, std::string> kMessages = {
    {"NetPacket", "1 opCode OpCode; 2 opData bytes"},
    {"CardPacket", "1 cardId i32; 2 level i32; 3 against i32"},
    {"PlayerPacket",
     "1 playerId i32; 2 nickName bytes; 3 avatar bytes; 4 frame i32; 5 race i32; 6 team i32; 7 base i32;"
     "8 aiOpen i32; 9 energyFreq i32; 10 vipLevel i32; 11 monthCard i32; 12 arenaLadder i32;"
     "13 arenaStars i32; 14 raceLevel i32; 15 unit_effects bytes; 16 cardAddFreq i32; 17 cards *CardPacket;"
     "18 ready i32; 19 aiTime i32; 20 arenaLevel i32; 21 aiType i32; 22 loseStreak i32; 23 adventure i32;"
     "24 energy i32; 25 aiEnergyRemain bytes; 26 aiReload i32; 27 aiAltarTime i32; 28 aiRuleRelation i32"},
    {"GameInitPacket",
     "1 players *PlayerPacket; 2 gameType RoomType; 3 randomseed i64; 4 tower i32; 5 buildings bytes;"
     "6 treasure i32; 7 map i32; 8 currentFrame i32; 9 gameUniqueId i64; 10 frames *SingleFramePacket;"
     "11 gameResult *GameResultPacket; 12 treasures bytes"},
    {"SingleFramePacket", "1 frame i32; 2 ops *GameOpToClient; 3 players *PlayerPacket"},
    {"GameOpToServer",
     "1 packetId i32; 2 x i32; 3 y i32; 4 cardId i32; 5 placeCardX i64; 6 placeCardY i64; 7 slotId i32;"
     "8 changeCard i32; 9 command GameCommand; 10 status i64"},
    {"GameOpToClient",
     "1 playerId i32; 2 x i32; 3 y i32; 4 cardId i32; 5 placeCardX i64; 6 placeCardY i64; 7 slotId i32;"
     "8 changeCard i32; 9 packetId i32; 10 command GameCommand"},
    {"GamePacketToServer",
     "1 gameId i32; 2 playerId i32; 3 currentFrame i32; 4 heartid i32; 5 clientSendStamp i64;"
     "6 ops *GameOpToServer"},
    {"GamePacket",
     "1 ackPacketId i32; 2 heartid i32; 3 clientSendStamp i64; 4 serverRecvStamp i64; 5 serverSendStamp i64;"
     "6 frames *SingleFramePacket"},
    {"GameResultPacket",
     "1 gameId i32; 2 gameTime i32; 3 playerId i32; 4 gameType i32; 5 gameUniqueId i64;"
     "6 scores *PlayerScorePacket; 7 frame i32; 8 score i32; 9 settlemented i32; 10 playerData bytes"},
    {"GameResultPacket.PlayerScorePacket",
     "1 playerId i32; 2 win i32; 3 KillTimes i32; 4 DieTimes i32; 5 DestroyTowerTimes i32; 6 race i32;"
     "12 Score i32; 13 TroopScore i32; 14 mvp i32; 15 KillUnitEnergy i32; 7 ladder i32; 8 star i32;"
     "9 changeStars i32; 10 newLadder i32; 11 newStar i32"},
    {"GameEnterPacket", "1 gameId i32; 2 playerId i32"},
    {"GameEndPacket", "1 gameId i32; 2 playerId i32"},
    {"PlayerInitPacket", "1 gameId i32; 2 playerId i32; 3 progress i32"},
    {"PlayerInitProgressPacket", "1 players *PlayerInitPacket"},
    {"GameMatchedPacket", "1 gameId i32; 2 ip string; 3 port i32; 4 players *PlayerPacket"},
    {"HallPacket", "1 command HallCommand; 2 roomId i32"},
    {"RoomPacket",
     "1 command RoomCommand; 2 roomId i32; 3 roomType RoomType; 4 ownerId i32; 5 players *PlayerPacket;"
     "6 waitTime i32; 7 appVersion i32; 8 resVersion i32"},
    {"HallInfoPacket", "1 ip string; 2 port i32"},
    {"RoomInfoPacket", "1 host string; 2 port i32"},
    {"GameEndToClientPacket", "1 gameId i32; 2 frame i32"},
    {"BackendPlayerPacket",
     "1 playerId i32; 2 fd i64; 3 nickName string; 4 avatar string; 5 frame i32; 6 race i32; 7 troopId i32;"
     "8 arenaLadder i32; 9 loseStreak i32"},
    {"BackendQueryGamePacket",
     "1 player BackendPlayerPacket; 2 game GameMatchedPacket; 3 init GameInitPacket; 4 result GameResultPacket"},
    {"BackendRoomPacket",
     "1 roomId i32; 2 roomType RoomType; 3 command BackendRoomCommand; 4 players *BackendPlayerPacket;"
     "5 game GameMatchedPacket; 6 waitTime i32; 7 appVersion i32; 8 resVersion i32"},
    {"BackendGameStatusPacket", "1 gameId i32; 2 status i32; 3 players *i32"},
    {"BackendGameApplyPacket", "1 gameId i32; 2 rooms *BackendRoomPacket; 3 game GameMatchedPacket"},
    {"BackendServerStatusPacket", "1 serverId i32; 2 games *BackendGameStatusPacket"},
    {"BackendSimulatorPacket", "1 serverId i32; 2 gameId i32; 3 fd i64; 4 gameData GameInitPacket"},
    {"BackendNetPacket", "1 opCode BackendOpCode; 2 fd i64; 3 opData bytes"},
};

// The position in each list is the expected number, so the order matters: GAME stands at index 3
// and must be 3 in the schema. A name inserted in the middle shifts all those after it; a new
// value belongs at the end.
const std::map<std::string, std::vector<std::string>> kEnums = {
    {"OpCode",
     {"OP_UNKNOWN", "HALL", "ROOM", "GAME", "GAME_INIT", "GAME_INIT_PROGRESS", "GAME_START", "GAME_MATCHED",
      "GAME_ENTER", "GAME_PREPARED", "GAME_RESULT", "GAME_END", "GAME_TO_END", "GAME_RECONNECTED",
      "GAME_MELEE_ADD", "GAME_TO_EXIT"}},
    {"HallCommand", {"HALL_UNKNOWN", "START_MATCH", "CANCEL_MATCH"}},
    {"GameCommand", {"Normal", "Surrender"}},
    {"RoomCommand",
     {"ROOM_UNKNOWN", "CREATE", "ENTER", "KICK", "LEAVE", "START", "CHANGE_RACE", "MATCHING", "MATCH_CANCELLED",
      "QUERY", "FREE", "READY", "READY_CANCEL", "ENTER_ERROR_VERSION", "ENTER_ERROR_FULL"}},
    {"RoomType", {"TYPE_UNKNOWN", "ROOM_SINGLE", "ROOM_3V3", "ROOM_3V3_TREASURE", "ROOM_ADVENTURE", "ROOM_2V2"}},
    {"BackendOpCode",
     {"BACKEND_OP_UNKNOWN", "QUERY_PLAYER_GAME", "BACKEND_MATCH", "BACKEND_GAME_STATUS", "BACKEND_GAME_APPLY"}},
    {"BackendRoomCommand",
     {"BACKEND_ROOM_UNKNOWN", "BACKEND_START_MATCH", "BACKEND_MATCHING", "BACKEND_MATCH_CANCELLED"}},
};

// Reaches the file descriptor through one generated message; any other top-level message of the
// schema would lead to the same file.
const FileDescriptor* File() { return Packet::NetPacket::descriptor()->file(); }

// Renders a field's type in the notation of kMessages, so that both sides can be compared as plain
// text. A repeated int32 becomes "*i32", a repeated CardPacket "*CardPacket".
std::string TypeText(const FieldDescriptor* f) {
  std::string t;
  if (f->is_repeated()) t = "*";
  switch (f->type()) {
    case FieldDescriptor::TYPE_INT32: return t + "i32";
    case FieldDescriptor::TYPE_INT64: return t + "i64";
    case FieldDescriptor::TYPE_BYTES: return t + "bytes";
    case FieldDescriptor::TYPE_STRING: return t + "string";
    case FieldDescriptor::TYPE_ENUM: return t + f->enum_type()->name();
    // name() leaves out the package and the enclosing message, which is why the table says
    // PlayerScorePacket for scores but uses the dotted GameResultPacket.PlayerScorePacket as the
    // key.
    case FieldDescriptor::TYPE_MESSAGE: return t + f->message_type()->name();
    // A type outside the table's notation gives text that matches no entry, so the comparison
    // fails and names the type.
    default: return t + "unexpected:" + f->type_name();
  }
}

// Counts what the file holds. The tests below walk the tables and would not notice a message or
// enumeration that is in the schema but not in the tables; these totals do.
TEST(WireSchema, FileHasTheExpectedShape) {
  const FileDescriptor* file = File();
  EXPECT_EQ(file->name(), "NetPacket.proto");
  EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO3);
  EXPECT_EQ(file->package(), "Packet");  // only for the C++ namespace
  EXPECT_EQ(file->dependency_count(), 0);
  EXPECT_EQ(file->message_type_count(), 28);
  EXPECT_EQ(file->enum_type_count(), 7);
  int nested = 0;
  for (int i = 0; i < file->message_type_count(); ++i) {
    nested += file->message_type(i)->nested_type_count();
    EXPECT_EQ(file->message_type(i)->enum_type_count(), 0);
  }
  // 28 top-level messages plus this one nested message make the 29 entries of kMessages. A new
  // message needs an entry there and a change to the counts.
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(kMessages.size(), 29u);
}

TEST(WireSchema, EveryMessageHasExactlyItsFieldsInDeclarationOrder) {
  const FileDescriptor* file = File();
  for (const auto& [name, fields] : kMessages) {
    SCOPED_TRACE(name);
    // FindMessageTypeByName wants the full name with the package; for the nested message the
    // dotted key gives Packet.GameResultPacket.PlayerScorePacket.
    const Descriptor* d = file->pool()->FindMessageTypeByName("Packet." + name);
    ASSERT_NE(d, nullptr);
    std::vector<std::string> expected;
    std::stringstream listed(fields);
    // Splits at ';' and reads three words per item. Extraction skips leading blanks, so " 2 level
    // i32" and "2 level i32" both become "2 level i32", and it makes no difference whether a
    // string in the table breaks with or without a space.
    for (std::string item; std::getline(listed, item, ';');) {
      std::stringstream words(item);
      std::string number, field, type;
      words >> number >> field >> type;
      expected.push_back(number + " " + field + " " + type);
    }
    std::vector<std::string> actual;
    // field(i) counts in declaration order, not by number. In PlayerScorePacket, fields 12 to 15
    // are declared between 6 and 7, and the table lists them the same way.
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      actual.push_back(std::to_string(f->number()) + " " + f->name() + " " + TypeText(f));
      // No field is in a oneof or marked optional. Either would give scalars explicit presence,
      // and a zero that was set would then go on the wire.
      EXPECT_EQ(f->containing_oneof(), nullptr) << f->name();
      EXPECT_FALSE(f->has_optional_keyword()) << f->name();
    }
    // Comparing whole lists catches missing, extra, renamed, renumbered and reordered fields at
    // once, and the failure output shows both lists.
    EXPECT_EQ(actual, expected);
  }
}

TEST(WireSchema, EnumerationsHaveTheirValuesNumberedFromZero) {
  for (const auto& [name, values] : kEnums) {
    SCOPED_TRACE(name);
    const EnumDescriptor* e = File()->FindEnumTypeByName(name);
    ASSERT_NE(e, nullptr);
    // Must be an ASSERT: the loop below indexes values by the schema's count and would run past
    // its end if the schema had more values.
    ASSERT_EQ(e->value_count(), static_cast<int>(values.size()));
    for (int i = 0; i < e->value_count(); ++i) {
      EXPECT_EQ(e->value(i)->name(), values[static_cast<std::size_t>(i)]);
      // Proto3 requires the first value to be zero; the rest could have gaps, so each number is
      // checked against its position.
      EXPECT_EQ(e->value(i)->number(), i);
    }
  }
}

// Packing changes the bytes: a packed list is one length-delimited block, an unpacked one repeats
// the tag for each element. Proto3 packs repeated numeric fields by default, and message lists
// cannot be packed.
TEST(WireSchema, OnlyTheOneRepeatedScalarIsPacked) {
  const FileDescriptor* file = File();
  for (const auto& [name, fields] : kMessages) {
    const Descriptor* d = file->pool()->FindMessageTypeByName("Packet." + name);
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      // players is a list of int32 in BackendGameStatusPacket, but a list of messages in the other
      // packets that have a field of that name, so the message name has to be part of the
      // condition.
      const bool shouldPack = name == "BackendGameStatusPacket" && f->name() == "players";
      EXPECT_EQ(f->is_packed(), shouldPack) << name << "." << f->name();
    }
  }
}

// The default JSON name drops each underscore and capitalises the letter after it, so unit_effects
// becomes unitEffects. It leaves the first letter alone, so KillTimes does not turn into
// killTimes. Renaming a field in the schema therefore changes the JSON keys even when its number
// stays.
TEST(WireSchema, JsonNamesAreLowerCamelButKeepTheScoreCapitals) {
  EXPECT_EQ(Packet::PlayerPacket::descriptor()->FindFieldByNumber(15)->json_name(), "unitEffects");
  const Descriptor* score = Packet::GameResultPacket::PlayerScorePacket::descriptor();
  for (const char* name : {"KillTimes", "DieTimes", "DestroyTowerTimes", "Score", "TroopScore", "KillUnitEnergy"}) {
    EXPECT_EQ(score->FindFieldByName(name)->json_name(), name);
  }
  // A name without underscores passes through unchanged.
  EXPECT_EQ(Packet::GamePacketToServer::descriptor()->FindFieldByNumber(5)->json_name(), "clientSendStamp");
}

}  // namespace
