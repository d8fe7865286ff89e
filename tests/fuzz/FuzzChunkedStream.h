#pragma once
// The input layout of the TCP stream fuzz targets: byte 0 seeds the pattern
// of read sizes, byte 1 picks a small frame limit (or the default), and the
// rest is the byte stream, fed whole, in those chunks and byte by byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "net/wire/Bytes.h"
#include "net/wire/WireLimits.h"

struct ChunkedStream {
  std::vector<std::size_t> chunks;
  std::size_t limit = 0;
  Packet::ByteView bytes;
};

// None for an input too short to hold the two leading bytes.
inline std::optional<ChunkedStream> ReadChunkedStream(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return std::nullopt;
  ChunkedStream in;
  std::uint32_t seed = data[0] | 1u;
  for (int i = 0; i < 16; ++i) {
    seed = seed * 1103515245u + 12345u;
    in.chunks.push_back(1 + (seed >> 16) % 97);
  }
  in.limit = data[1] < 128 ? Packet::kMaxTcpFrameSize : data[1];
  in.bytes = Packet::ByteView(data + 2, size - 2);
  return in;
}
