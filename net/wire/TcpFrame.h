#pragma once

// Hall and room frames over TCP: a 4-byte little-endian length that counts
// itself (4 + message length), then the message. A 10-byte message travels as
// 14 bytes beginning 14, 0, 0, 0.

#include <google/protobuf/message_lite.h>

#include "net/wire/Bytes.h"
#include "net/wire/NetPacket.pb.h"
#include "net/wire/Result.h"

namespace Packet {

// Fails with MessageTooLarge when the frame would exceed kMaxTcpFrameSize.
Result<Bytes> EncodeTcpFrame(const google::protobuf::MessageLite& message);

// The envelope of one frame's message (as TcpFrameSplitter delivers it). The
// hall and room screens pair op codes with payloads themselves, so the
// payload stays encoded; an op code outside the enumeration is kept.
Result<NetPacket> DecodeTcpMessage(ByteView message);

}  // namespace Packet
