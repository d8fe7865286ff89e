// The sample battles the screens set a battle up from (the battle runner's
// bundled rooms), and the last battle's result for the result screens.

#include "NativeCalls.g.h"
#include "app/loader/SimpleLoader.h"
#include "app/script/bind/natives/NativeSupport.h"
#include "app/services/BattleOutcome.h"
#include "app/services/SeatChoice.h"
#include "battle/ComputerSeat.h"
#include "net/wire/Json.h"

namespace app::native {
namespace {

constexpr std::string_view kRooms = "Battles/Rooms/";

// Parses the set-up's JSON. A failure is logged under the calling function's name and comes back
// as none, which each caller turns into its own empty answer: 0 for a seat, an empty string for a
// set-up.
std::optional<Packet::GameInitPacket> readSetUp(std::string_view call, const std::string& setUp) {
  auto packet = Packet::FromJson<Packet::GameInitPacket>(setUp);
  if (!packet) {
    Refuse(call, "the set-up does not read: " + packet.error().message);
    return std::nullopt;
  }
  return std::move(packet).value();
}

}  // namespace

namespace BattleRooms {

// Room "a" is read from "Battles/Rooms/a.json". Text that cannot be loaded comes back as an empty
// string, with no line logged here.
std::string SetUp(const std::string& room) {
  return app::SimpleLoader::LoadText(std::string(kRooms) + room + ".json").value_or(std::string());
}

std::string MapInfo(const std::string& room) {
  return app::SimpleLoader::LoadText(std::string(kRooms) + room + ".map.json").value_or(std::string());
}

// Takes the first seat that is neither a computer's nor numbered 0. Seats of computer 1, person 0
// and person 7 give 7. With no such seat the first one's id is returned, even a computer's; 0
// means the set-up did not read or has no players.
std::int32_t LocalSeat(const std::string& setUp) {
  const auto packet = readSetUp("BattleRooms.LocalSeat", setUp);
  if (!packet || packet->players_size() == 0) return 0;
  for (const auto& seat : packet->players())
    if (!HotFix_Common::IsComputerSeat(seat) && seat.playerid() != 0) return seat.playerid();
  return packet->players(0).playerid();
}

bool LocalSeatIsComputer() { return SeatChoice::Computer(); }

// Turns people's seats into computer seats, except the one to keep. With people 3 and 7 and
// keepPlayerId 7, only 3 changes; with keepPlayerId 0 both do.
std::string WithComputers(const std::string& setUp, std::int32_t keepPlayerId) {
  auto packet = readSetUp("BattleRooms.WithComputers", setUp);
  if (!packet) return {};
  for (auto& seat : *packet->mutable_players())
    if (!HotFix_Common::IsComputerSeat(seat) && (keepPlayerId == 0 || seat.playerid() != keepPlayerId))
      HotFix_Common::MakeComputerSeat(seat);
  return Packet::ToJson(*packet);
}

}  // namespace BattleRooms

namespace BattleResult {

std::int32_t Count() {
  const auto& result = BattleOutcome::Last().result;
  return result ? result->scores_size() : 0;
}

// Finds the score's field by its protobuf name at run time. A missing result or a row out of range
// gives a quiet 0, while a wrong field name is logged as well.
std::int32_t Field(std::int32_t row, const std::string& field) {
  const auto& result = BattleOutcome::Last().result;
  if (!result || row < 0 || row >= result->scores_size()) return 0;
  const auto& score = result->scores(row);
  const auto* wanted = score.GetDescriptor()->FindFieldByName(field);
  // The type is checked before the read because protobuf's GetInt32 aborts on a field of another
  // type; an enum or 64-bit field is refused here.
  if (!wanted || wanted->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) {
    Refuse("BattleResult.Field", "a player's score has no whole-number field \"" + field.substr(0, 40) + "\"");
    return 0;
  }
  return score.GetReflection()->GetInt32(score, wanted);
}

std::int32_t LocalPlayerId() { return BattleOutcome::Last().localPlayerId; }
std::int32_t RoomType() { return BattleOutcome::Last().roomType; }

}  // namespace BattleResult

}  // namespace app::native
