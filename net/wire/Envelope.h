#pragma once

// The NetPacket envelope: an op code and the encoded payload. Wrapping checks
// the payload against the op-code table; unwrapping parses the payload the
// table names for the direction.

#include <variant>

#include <google/protobuf/message.h>

#include "net/wire/Bytes.h"
#include "net/wire/NetPacket.pb.h"
#include "net/wire/OpCodeTable.h"
#include "net/wire/Result.h"

namespace Packet {

// The parsed payload; monostate for a signal or an ignored op code. The order
// follows PayloadKind from GamePacketToServer on.
using Payload = std::variant<std::monostate, GamePacketToServer, GamePacket, PlayerInitPacket,
                             GameInitPacket, PlayerInitProgressPacket, GameEnterPacket,
                             GameResultPacket, GameEndPacket>;

struct DecodedPacket {
  OpCode opCode = OP_UNKNOWN;
  PayloadKind kind = PayloadKind::Ignored;  // Ignored: the receiver does nothing more
  Payload payload;
  NetPacket envelope;  // as received, opData included
};

// A NetPacket of `opCode` carrying `payload`, for any op code and message:
// the open send operation of the screens that pair their own payloads.
NetPacket WrapUnchecked(OpCode opCode, const google::protobuf::MessageLite& payload);

// A NetPacket of `opCode` carrying `payload` in `direction`. An op code of the
// battle's table takes only the message the table names for that direction;
// an op code outside it (the screens' own) takes any message.
Result<NetPacket> Wrap(Direction direction, OpCode opCode, const google::protobuf::Message& payload);

// A NetPacket of `opCode` with no payload: for the signals of the table
// (GAME_START and GAME_END down) and for op codes outside it.
Result<NetPacket> Wrap(Direction direction, OpCode opCode);

// Parses a NetPacket (not its payload).
Result<NetPacket> ParseEnvelope(ByteView bytes);

// Routes a received envelope: an op code outside the enumeration is an
// UnknownOpCode error (the caller drops it); a known op code the table does
// not give a payload for `direction` comes back as Ignored or NoPayload; a
// payload that does not parse as its message is a MalformedPayload error.
Result<DecodedPacket> Unwrap(Direction direction, NetPacket envelope);

}  // namespace Packet
