#include "net/wire/HeartbeatFit.h"

#include <algorithm>

#include <google/protobuf/io/coded_stream.h>

namespace Packet {
namespace {

using google::protobuf::io::CodedOutputStream;

// A length-delimited field with a one-byte tag: NetPacket.opData (2) and
// GamePacketToServer.ops (6) both have one.
std::size_t DelimitedSize(std::size_t payload) {
  return 1 + CodedOutputStream::VarintSize64(payload) + payload;
}

std::size_t DatagramSize(std::size_t heartbeatSize) {
  // NetPacket: opCode GAME (tag 0x08, value 3) is two bytes; opData is left
  // out when the heartbeat encodes to nothing.
  const std::size_t envelope = 2 + (heartbeatSize == 0 ? 0 : DelimitedSize(heartbeatSize));
  return kGameIdPrefixSize + envelope;
}

}  // namespace

std::size_t CountOpsThatFit(const GamePacketToServer& heartbeat, std::span<const GameOpToServer> unacked,
                            std::size_t maxOps, std::size_t maxDatagram) {
  const std::size_t candidates = std::min(maxOps, unacked.size());
  std::size_t heartbeatSize = heartbeat.ByteSizeLong();
  std::size_t count = 0;
  while (count < candidates) {
    const std::size_t grown = heartbeatSize + DelimitedSize(unacked[count].ByteSizeLong());
    if (DatagramSize(grown) > maxDatagram) break;
    heartbeatSize = grown;
    ++count;
  }
  return count;
}

std::size_t AppendOpsThatFit(GamePacketToServer& heartbeat, std::span<const GameOpToServer> unacked,
                             std::size_t maxOps, std::size_t maxDatagram) {
  const std::size_t count = CountOpsThatFit(heartbeat, unacked, maxOps, maxDatagram);
  for (std::size_t i = 0; i < count; ++i) *heartbeat.add_ops() = unacked[i];
  return count;
}

}  // namespace Packet
