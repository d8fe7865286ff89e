#pragma once
// What a set-up must be before a battle is made from it: a room type, at
// least one seat,
// every player id once, no more seats than its room type holds, and no more
// recorded frames than a battle can have. Whoever reads a set-up from
// outside (the battle session, the relay server) refuses one that is not.

#include "battle/RoomType.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

// The most frames a set-up may carry (a match joined late, a recording):
// over three times the longest battle the runner plays (18000 frames).
inline constexpr int kMaxSetUpFrames = 65536;

// The most seats a room type holds; 0 for a value that is no room type.
int SeatsOfRoom(RoomType roomType);

// Throws BattleSetupError with one line saying what is wrong.
void CheckSetUp(const Packet::GameInitPacket& setUp);

}  // namespace HotFix_Common
