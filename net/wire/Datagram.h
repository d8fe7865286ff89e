#pragma once

// The battle's UDP datagrams. Up: the game id's low 16 bits, low byte first,
// then the NetPacket. Down: the NetPacket alone, filling the datagram.

#include <cstdint>

#include "net/wire/Bytes.h"
#include "net/wire/Envelope.h"
#include "net/wire/Result.h"

namespace Packet {

// Only the low 16 bits of the match's game id travel: 70000 goes as 112, 17.
Result<Bytes> EncodeDatagramToServer(std::int32_t gameId, const NetPacket& packet);
Result<Bytes> EncodeDatagramFromServer(const NetPacket& packet);

struct ServerBoundDatagram {
  std::uint16_t gameId = 0;
  DecodedPacket packet;
};

// What the client does with a datagram from the server: parse the envelope
// and the payload its op code carries down. An empty datagram is a NetPacket
// of OP_UNKNOWN, which the client ignores.
Result<DecodedPacket> DecodeDatagramFromServer(ByteView datagram);

// What a server (or a test standing in for one) does with a client's datagram.
Result<ServerBoundDatagram> DecodeDatagramToServer(ByteView datagram);

}  // namespace Packet
