#pragma once
// What the battle benchmarks share: a bundled room read once, and the CPU
// time of the calling thread.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "maps/MapInfo.h"
#include "net/wire/NetPacket.pb.h"

namespace battlebench {

// The CPU time of this thread: on a shared machine the wall clock counts
// the time other programs had the core.
double threadSeconds();

struct RoomInput {
  Packet::GameInitPacket setUp;
  std::optional<HotFix_Common::MapInfo> mapInfo;
  nlohmann::json config;
};

// The bundled room's set-up, map description and the server configuration;
// throws std::runtime_error naming the file that cannot be read.
RoomInput loadRoom(const std::string& room, std::optional<int> catalog);

}  // namespace battlebench
