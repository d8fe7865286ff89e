#pragma once
// The replay file: a battle's set-up, every frame it applied, and the server
// configuration it ran with, so that replaying it computes the same battle.
//
// Layout (integers little-endian):
//   0  8 bytes  magic "OSTRRPLY"
//   8  u32      format version, 1
//  12  u32      0 (reserved; a file with another value is refused)
//  16  u64      P, length of the set-up
//  24  u64      C, length of the configuration
//  32  u64      FNV-1a 64 of the P + C bytes that follow
//  40  P bytes  the set-up: a GameInitPacket in the wire encoding, whose
//               frames are an empty frame 0 (a replay drops the first frame
//               of its packet) followed by every applied frame in order, and
//               whose gameResult holds the battle's result when it had one
//      C bytes  the configuration: a JSON object as UTF-8 text
// The lengths and the checksum make a truncated or damaged file an error
// rather than a different battle.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class ReplayFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayData {
  Packet::GameInitPacket packet;
  nlohmann::json serverConfig = nlohmann::json::object();
};

inline constexpr std::string_view kReplayMagic = "OSTRRPLY";
inline constexpr std::uint32_t kReplayVersion = 1;
inline constexpr std::size_t kReplayHeaderSize = 40;
// Larger files are refused before they are read.
inline constexpr std::uint64_t kMaxReplayFileSize = std::uint64_t{1} << 30;

std::string EncodeReplay(const ReplayData& data);
// Throws ReplayFileError saying what is wrong ("truncated: ...", "corrupt: ...").
ReplayData DecodeReplay(std::string_view bytes);

// The same with files; errors name the file.
void WriteReplayFile(const std::filesystem::path& path, const ReplayData& data);
ReplayData ReadReplayFile(const std::filesystem::path& path);

}  // namespace HotFix_Common
