/*
 * Turns NetPackets into UDP datagrams and back, for both ends of the battle link. The encoders
 * measure the packet first and refuse an oversized one before writing a byte. The decoders check
 * the length, then run ParseEnvelope and Unwrap, handing on the first error as it is.
 */
#include "net/wire/Datagram.h"

#include <string>

#include "net/wire/MessageOps.h"
#include "net/wire/WireLimits.h"

namespace Packet {
namespace {

WireError TooLong(std::size_t size, std::size_t limit) {
  return MakeError(WireErrorCode::DatagramTooLong, "datagram of " + std::to_string(size) +
                                                       " bytes exceeds " + std::to_string(limit));
}

}  // namespace

Result<Bytes> EncodeDatagramToServer(std::int32_t gameId, const NetPacket& packet) {
  // ByteSizeLong also caches the sizes that SerializeWithCachedSizesToArray relies on below, so
  // the packet must not change in between.
  const std::size_t size = kGameIdPrefixSize + packet.ByteSizeLong();
  if (size > kMaxDatagramToServer) return TooLong(size, kMaxDatagramToServer);
  Bytes out(size);
  // Going through unsigned gives negative ids a defined bit pattern: -2 travels as 254, 255.
  const auto id = static_cast<std::uint32_t>(gameId);
  out[0] = static_cast<std::uint8_t>(id & 0xFFu);
  out[1] = static_cast<std::uint8_t>((id >> 8) & 0xFFu);
  packet.SerializeWithCachedSizesToArray(out.data() + kGameIdPrefixSize);
  return out;
}

Result<Bytes> EncodeDatagramFromServer(const NetPacket& packet) {
  const std::size_t size = packet.ByteSizeLong();
  if (size > kMaxDatagramFromServer) return TooLong(size, kMaxDatagramFromServer);
  return Encode(packet);
}

Result<DecodedPacket> DecodeDatagramFromServer(ByteView datagram) {
  if (datagram.size() > kMaxDatagramFromServer) return TooLong(datagram.size(), kMaxDatagramFromServer);
  auto envelope = ParseEnvelope(datagram);
  if (!envelope) return envelope.error();
  return Unwrap(Direction::ToClient, std::move(envelope).value());
}

Result<ServerBoundDatagram> DecodeDatagramToServer(ByteView datagram) {
  // Has to come before the reads of bytes 0 and 1. A datagram holding just the prefix passes and
  // yields an empty envelope.
  if (datagram.size() < kGameIdPrefixSize) {
    return MakeError(WireErrorCode::DatagramTooShort,
                     "datagram of " + std::to_string(datagram.size()) + " bytes has no game id");
  }
  if (datagram.size() > kMaxDatagramToServer) return TooLong(datagram.size(), kMaxDatagramToServer);
  ServerBoundDatagram out;
  // 112 and 17 give 112 + 4352 = 4464, which is 70000 modulo 65536; the upper half cannot be
  // recovered here.
  out.gameId = static_cast<std::uint16_t>(datagram[0] | (datagram[1] << 8));
  auto envelope = ParseEnvelope(datagram.subspan(kGameIdPrefixSize));
  if (!envelope) return envelope.error();
  auto decoded = Unwrap(Direction::ToServer, std::move(envelope).value());
  if (!decoded) return decoded.error();
  out.packet = std::move(decoded).value();
  return out;
}

}  // namespace Packet
