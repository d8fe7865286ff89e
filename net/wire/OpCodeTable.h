#pragma once

// Which payload travels under which op code in the battle's datagrams. One
// table for both directions, used by the encoder and the decoder alike.

#include <array>
#include <string_view>

#include <google/protobuf/descriptor.h>

#include "net/wire/NetPacket.pb.h"

namespace Packet {

enum class Direction { ToServer, ToClient };

// What an op code carries in one direction.
enum class PayloadKind {
  Ignored,    // not sent in this direction; a receiver drops it
  NoPayload,  // a signal: opData is not read
  GamePacketToServer,
  GamePacket,
  PlayerInitPacket,
  GameInitPacket,
  PlayerInitProgressPacket,
  GameEnterPacket,
  GameResultPacket,
  GameEndPacket,
};

struct OpCodeRoute {
  OpCode opCode;
  PayloadKind toServer;
  PayloadKind toClient;
};

// The battle's own op codes. HALL, ROOM, GAME_MATCHED, GAME_ENTER and
// GAME_MELEE_ADD belong to the hall and room screens, which pair their own
// payloads; they are absent here and a battle receiver ignores them.
inline constexpr std::array<OpCodeRoute, 10> kOpCodeRoutes{{
    {GAME, PayloadKind::GamePacketToServer, PayloadKind::GamePacket},
    {GAME_INIT, PayloadKind::PlayerInitPacket, PayloadKind::GameInitPacket},
    {GAME_INIT_PROGRESS, PayloadKind::Ignored, PayloadKind::PlayerInitProgressPacket},
    {GAME_START, PayloadKind::Ignored, PayloadKind::NoPayload},
    {GAME_PREPARED, PayloadKind::GameEnterPacket, PayloadKind::Ignored},
    {GAME_RESULT, PayloadKind::GameResultPacket, PayloadKind::GameResultPacket},
    {GAME_END, PayloadKind::GameEndPacket, PayloadKind::NoPayload},
    {GAME_TO_END, PayloadKind::GameEndPacket, PayloadKind::Ignored},
    {GAME_RECONNECTED, PayloadKind::GameEnterPacket, PayloadKind::Ignored},
    {GAME_TO_EXIT, PayloadKind::GameEndPacket, PayloadKind::Ignored},
}};

// The route of `opCode`, or nullptr for an op code the battle does not use.
const OpCodeRoute* FindRoute(OpCode opCode);

// What `opCode` carries in `direction`; Ignored for op codes not in the table.
PayloadKind PayloadOf(OpCode opCode, Direction direction);

// The message type of a payload kind; nullptr for Ignored and NoPayload.
const google::protobuf::Descriptor* DescriptorOf(PayloadKind kind);

std::string_view ToText(PayloadKind kind);
std::string_view ToText(Direction direction);

}  // namespace Packet
