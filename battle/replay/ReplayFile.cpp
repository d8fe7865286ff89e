/*
 * Packs a battle's set-up and configuration into one checked byte string and unpacks it again, in
 * memory or through a file. Encoding builds the payload first, because the header in front of it
 * carries its two lengths and its checksum. Decoding settles the header fields, then the total
 * length, then the checksum, and parses the two sections only after that.
 */
#include "battle/replay/ReplayFile.h"

#include <fstream>
#include <system_error>

#include "battle/ports/ConfigDataUtils.h"
#include "net/wire/MessageOps.h"

namespace HotFix_Common {
namespace {

// The xor must come before the multiply, and the product wraps modulo 2^64; changing either would
// make existing files fail their checksum. Bytes are read as unsigned char so that values above
// 127 are not sign-extended.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Shifting instead of copying memory gives the same file on every host: version 1 in 4 bytes is 01
// 00 00 00.
void putLE(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// Does no bounds check: the caller must know that at + bytes lies within the input, as
// DecodeReplay does once the header size is checked.
std::uint64_t getLE(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
  return value;
}

}  // namespace

std::string EncodeReplay(const ReplayData& data) {
  const Packet::Bytes packet = Packet::Encode(data.packet);
  const std::string config = data.serverConfig.dump();
  std::string payload(packet.begin(), packet.end());
  payload += config;

  std::string out(kReplayMagic);
  putLE(out, kReplayVersion, 4);
  putLE(out, 0, 4);
  putLE(out, packet.size(), 8);
  putLE(out, config.size(), 8);
  putLE(out, fnv1a(payload), 8);
  out += payload;
  return out;
}

ReplayData DecodeReplay(std::string_view bytes) {
  if (bytes.size() < kReplayHeaderSize) {
    // Input of 8 to 39 bytes with another magic is reported as a foreign file; anything shorter
    // than the magic counts as truncated.
    if (bytes.size() >= kReplayMagic.size() && bytes.substr(0, kReplayMagic.size()) != kReplayMagic)
      throw ReplayFileError("not a replay file");
    throw ReplayFileError("truncated: " + std::to_string(bytes.size()) + " bytes, shorter than the " +
                          std::to_string(kReplayHeaderSize) + "-byte header");
  }
  if (bytes.substr(0, kReplayMagic.size()) != kReplayMagic) throw ReplayFileError("not a replay file");
  const std::uint64_t version = getLE(bytes, 8, 4);
  if (version != kReplayVersion) throw ReplayFileError("unsupported replay format version " + std::to_string(version));
  // Kept for a later format: one that uses it must not be misread as this one.
  const std::uint64_t reserved = getLE(bytes, 12, 4);
  if (reserved != 0)
    throw ReplayFileError("unsupported replay format: the reserved header word is " + std::to_string(reserved) +
                          ", not 0");
  const std::uint64_t packetSize = getLE(bytes, 16, 8);
  const std::uint64_t configSize = getLE(bytes, 24, 8);
  const std::uint64_t checksum = getLE(bytes, 32, 8);
  // Capping each length at 2^30 first keeps the sum below from wrapping. With P = 100 and C = 20
  // the input must be exactly 160 bytes.
  if (packetSize > kMaxReplayFileSize || configSize > kMaxReplayFileSize)
    throw ReplayFileError("corrupt: section lengths beyond any replay");
  const std::uint64_t expected = kReplayHeaderSize + packetSize + configSize;
  if (bytes.size() < expected)
    throw ReplayFileError("truncated: " + std::to_string(bytes.size()) + " of " + std::to_string(expected) + " bytes");
  if (bytes.size() > expected)
    throw ReplayFileError("corrupt: " + std::to_string(bytes.size() - expected) + " bytes after the end");

  const std::string_view payload = bytes.substr(kReplayHeaderSize);
  if (fnv1a(payload) != checksum) throw ReplayFileError("corrupt: checksum mismatch");

  ReplayData data;
  const std::string_view packet = payload.substr(0, static_cast<std::size_t>(packetSize));
  if (auto r = Packet::ParseInto(data.packet, packet); !r)
    throw ReplayFileError("corrupt: the set-up is not a GameInitPacket (" + r.error().message + ")");
  const std::string_view config = payload.substr(static_cast<std::size_t>(packetSize));
  try {
    data.serverConfig = ConfigDataUtils::ParseTable(config);
  } catch (const ConfigTextError& e) {
    throw ReplayFileError(std::string("corrupt: the configuration is ") + e.what());
  }
  return data;
}

void WriteReplayFile(const std::filesystem::path& path, const ReplayData& data) {
  // Encoding comes before the file is opened, so an exception here leaves an existing file as it
  // was.
  const std::string bytes = EncodeReplay(data);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw ReplayFileError(path.string() + ": cannot be written");
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a failed flush still shows in the stream state tested
  // next; the destructor would swallow it.
  out.close();
  if (!out) throw ReplayFileError(path.string() + ": writing failed");
}

ReplayData ReadReplayFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw ReplayFileError(path.string() + ": no such file");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw ReplayFileError(path.string() + ": cannot be read");
  if (size > kMaxReplayFileSize) throw ReplayFileError(path.string() + ": too large for a replay");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReplayFileError(path.string() + ": cannot be read");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Catches a file that became shorter after its size was taken.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) throw ReplayFileError(path.string() + ": cannot be read");
  try {
    return DecodeReplay(bytes);
  } catch (const ReplayFileError& e) {
    throw ReplayFileError(path.string() + ": " + e.what());
  }
}

}  // namespace HotFix_Common
