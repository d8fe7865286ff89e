#pragma once
// Room types under the names the simulation uses; the values are the wire's.

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

using RoomType = Packet::RoomType;
inline constexpr RoomType TypeUnknown = Packet::TYPE_UNKNOWN;
inline constexpr RoomType RoomSingle = Packet::ROOM_SINGLE;
inline constexpr RoomType Room3V3 = Packet::ROOM_3V3;
inline constexpr RoomType Room3V3Treasure = Packet::ROOM_3V3_TREASURE;
inline constexpr RoomType RoomAdventure = Packet::ROOM_ADVENTURE;
inline constexpr RoomType Room2V2 = Packet::ROOM_2V2;

}  // namespace HotFix_Common
