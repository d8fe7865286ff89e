/*
 * Tests a set-up against one rule after another and throws at the first it breaks, with the seat
 * count of the room type serving both as proof that the type is known and as the upper limit on
 * players.
 */
#include "battle/BattleSetUpCheck.h"

#include <map>
#include <string>

#include "battle/BattleSetupError.h"

namespace HotFix_Common {

int SeatsOfRoom(RoomType roomType) {
  switch (roomType) {
    case RoomSingle:
    case RoomAdventure:
      return 2;
    case Room2V2:
      return 4;
    case Room3V3:
    case Room3V3Treasure:
      return 6;
    default:
      return 0;  // no room type
  }
}

void CheckSetUp(const Packet::GameInitPacket& setUp) {
  const int room = SeatsOfRoom(setUp.gametype());
  if (room == 0)
    throw BattleSetupError("错误的房间类型 (gameType " + std::to_string(static_cast<int>(setUp.gametype())) + ")");
  if (setUp.frames_size() > kMaxSetUpFrames)
    throw BattleSetupError("the set-up carries " + std::to_string(setUp.frames_size()) + " frames, at most " +
                           std::to_string(kMaxSetUpFrames) + " are taken");
  const int seats = setUp.players_size();
  if (seats == 0) throw BattleSetupError("the set-up seats no player");
  std::map<int, int> seatOf;  // player id -> first seat (1-based)
  for (int i = 0; i < seats; ++i) {
    const int id = setUp.players(i).playerid();
    // emplace leaves an existing entry untouched, so on a repeat "it" still holds the first seat:
    // ids 7, 9, 7 report seats 1 and 3.
    const auto [it, fresh] = seatOf.emplace(id, i + 1);
    if (!fresh)
      throw BattleSetupError("player id " + std::to_string(id) + " holds two seats (seats " +
                             std::to_string(it->second) + " and " + std::to_string(i + 1) + ")");
  }
  // Only too many seats are refused here: a Room3V3 set-up with two players passes, one with seven
  // does not.
  if (seats > room)
    throw BattleSetupError(std::to_string(seats) + " seats, but room type " +
                           Packet::RoomType_Name(setUp.gametype()) + " holds " + std::to_string(room));
}

}  // namespace HotFix_Common
