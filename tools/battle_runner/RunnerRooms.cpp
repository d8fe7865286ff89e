/*
 * Locates the bundled sample of a room and loads map descriptions. FindBundledRoom only builds and
 * checks paths; ReadMapInfoFile opens and parses a description. Missing files and table errors
 * both surface as RoomFileError, so a caller can handle them in one place.
 */
#include "tools/battle_runner/RunnerRooms.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "battle/RoomType.h"
#include "battle/defs/TableError.h"

namespace HotFix_Common {

const std::vector<std::string_view>& RunnerRoomNames() {
  static const std::vector<std::string_view> names = {"single", "3v3", "3v3treasure", "adventure", "2v2"};
  return names;
}

bool IsRunnerRoomName(std::string_view room) {
  for (std::string_view n : RunnerRoomNames())
    if (n == room) return true;
  return false;
}

const std::vector<int>& BundledCatalogues() {
  static const std::vector<int> catalogues = {1, 2, 3, 4, 5, 6, 99};
  return catalogues;
}

// "adventure" with catalogue 3 looks for adventure3.json, and without a catalogue for
// adventure0.json. The room name is not checked against RunnerRoomNames: an unknown one ends in
// the error for a missing set-up.
BundledRoom FindBundledRoom(std::string_view room, std::optional<int> catalog, const std::filesystem::path& root) {
  BundledRoom r;
  r.name = std::string(room);
  if (room == "adventure") r.name.append(std::to_string(catalog.value_or(0)));
  const std::filesystem::path folder = root / "res" / "battles" / "rooms";
  r.setUp = folder / (r.name + ".json");
  // With an error code, is_regular_file answers false on a file system error instead of throwing
  // its own exception type.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(r.setUp, ec)) {
    // Appended piece by piece (gcc 12 misreads "literal" + string at -O3).
    std::string message = r.setUp.string();
    message += ": no bundled sample";
    if (room == "adventure") {
      message += " for map catalogue ";
      message += std::to_string(catalog.value_or(0));
      message += " (bundled:";
      for (int c : BundledCatalogues()) {
        message += ' ';
        message += std::to_string(c);
      }
      message += ')';
    }
    throw RoomFileError(message);
  }
  // The map description and the script are optional: a missing one leaves its field empty and is
  // no error.
  if (const auto m = folder / (r.name + ".map.json"); std::filesystem::is_regular_file(m, ec)) r.mapInfo = m;
  if (const auto s = folder / (r.name + ".script.json"); std::filesystem::is_regular_file(s, ec)) r.script = s;
  return r;
}

MapInfo ReadMapInfoFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw RoomFileError(file.string() + ": no such file");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that exists but cannot be opened: the failed open sets the fail bit without the
  // end-of-file bit.
  if (!in && !in.eof()) throw RoomFileError(file.string() + ": cannot be read");
  try {
    return MapInfo::FromJson(text.str(), file.string());
  } catch (const TableError& e) {
    // The victory table the description names is reported under its own name.
    throw RoomFileError(e.what());
  }
}

bool IsGuidedBattle(int gameType, const MapInfo& mapInfo) {
  // Both conditions are needed; catalogue 99 in another room type is not the guided battle.
  return gameType == RoomAdventure && mapInfo.Catalog == 99;
}

}  // namespace HotFix_Common
