#pragma once
// The bundled sample battles of the runner, one per room type and adventure
// catalogue: res/battles/rooms/<name>.json (the set-up), <name>.map.json (the
// match's map description) and <name>.script.json (the operations that play
// it to its result), below the resource root.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "maps/MapInfo.h"

namespace HotFix_Common {

struct BundledRoom {
  std::string name;  // "3v3", "adventure3"
  std::filesystem::path setUp;
  std::optional<std::filesystem::path> mapInfo;
  std::optional<std::filesystem::path> script;
};

// A bundled sample that is missing, or a map description that cannot be read.
class RoomFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The room names --room takes.
const std::vector<std::string_view>& RunnerRoomNames();
bool IsRunnerRoomName(std::string_view room);
// The adventure catalogues with a bundled sample.
const std::vector<int>& BundledCatalogues();

// The sample of a room (and, for "adventure", of a catalogue) below root.
// RoomFileError when its set-up is not there.
BundledRoom FindBundledRoom(std::string_view room, std::optional<int> catalog, const std::filesystem::path& root);

// A map description file (MapInfo::FromJson); RoomFileError names the file.
MapInfo ReadMapInfoFile(const std::filesystem::path& file);

// The match is the guided first battle (an adventure on map catalogue 99).
bool IsGuidedBattle(int gameType, const MapInfo& mapInfo);

}  // namespace HotFix_Common
