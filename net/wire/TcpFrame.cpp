/*
 * Builds a length-prefixed frame in one buffer, and leaves the decoding of a received message to
 * ParseEnvelope.
 */
#include "net/wire/TcpFrame.h"

#include <string>

#include "net/wire/Envelope.h"
#include "net/wire/WireLimits.h"

namespace Packet {

Result<Bytes> EncodeTcpFrame(const google::protobuf::MessageLite& message) {
  const std::size_t size = kTcpLengthPrefixSize + message.ByteSizeLong();
  if (size > kMaxTcpFrameSize) {
    return MakeError(WireErrorCode::MessageTooLarge, "frame of " + std::to_string(size) +
                                                         " bytes exceeds " + std::to_string(kMaxTcpFrameSize));
  }
  Bytes out(size);
  const auto length = static_cast<std::uint32_t>(size);
  for (std::size_t i = 0; i < kTcpLengthPrefixSize; ++i) {
    // Lowest byte first: a size of 300 (0x012C) is written as 44, 1, 0, 0.
    out[i] = static_cast<std::uint8_t>((length >> (8 * i)) & 0xFFu);
  }
  // Uses the sizes cached by ByteSizeLong above, so the message must not change in between.
  message.SerializeWithCachedSizesToArray(out.data() + kTcpLengthPrefixSize);
  return out;
}

Result<NetPacket> DecodeTcpMessage(ByteView message) { return ParseEnvelope(message); }

}  // namespace Packet
