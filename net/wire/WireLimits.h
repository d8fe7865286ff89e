#pragma once

#include <cstddef>

namespace Packet {

// A datagram to the server: 2 bytes of game id, then the NetPacket. The
// sender's buffers hold 1024 bytes, so a longer datagram is never sent.
inline constexpr std::size_t kGameIdPrefixSize = 2;
inline constexpr std::size_t kMaxDatagramToServer = 1024;

// The most operations one heartbeat carries, before the size check.
inline constexpr std::size_t kMaxOpsPerHeartbeat = 24;

// Down, we accept whatever fits in one IPv4 UDP datagram; the server keeps far
// below, but a reassembled large datagram is still a valid packet.
inline constexpr std::size_t kMaxDatagramFromServer = 65507;

// A TCP frame: a 4-byte little-endian length that counts itself, then the
// message. Hall and room messages are a few hundred bytes; 4 MiB leaves room
// for any room listing while keeping a corrupt length from costing gigabytes.
inline constexpr std::size_t kTcpLengthPrefixSize = 4;
inline constexpr std::size_t kMaxTcpFrameSize = std::size_t{4} * 1024 * 1024;

}  // namespace Packet
