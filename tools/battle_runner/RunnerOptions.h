#pragma once
// The command line of ostrelle-battle.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace HotFix_Common {

// A command line that cannot be run; the message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunnerOptions {
  // The battle's set-up (GameInitPacket JSON); none: the bundled sample.
  std::optional<std::filesystem::path> setUpFile;
  std::optional<std::filesystem::path> resources;
  std::optional<std::filesystem::path> config;
  // Rendered frames per second of the simulated clock; paced in real time
  // unless fast.
  double rate = 60.0;
  bool fast = false;
  // Stop after this many logic frames (--seconds converts to frames).
  std::optional<int> frames;
  std::optional<double> seconds;
  // Print digests: at the end, and every digestEvery frames when above 0.
  bool digest = false;
  int digestEvery = 0;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dump;
  // Also write the state every dumpEvery logic frames to dumpEveryFile (the
  // desync tool compares two such files).
  int dumpEvery = 0;
  std::optional<std::filesystem::path> dumpEveryFile;
  // Join a battle through a relay server at relayHost:relayPort as playerId
  // of game gameId, instead of running one locally; the relay sends the
  // set-up and sets the pace, and rendered frames run at speed times real
  // time.
  std::optional<std::string> relayHost;
  int relayPort = 0;
  std::optional<int> gameId;
  std::optional<int> playerId;
  double speed = 1.0;
  // Real seconds each step before the battle may wait for the relay.
  double joinTimeout = 15.0;
  // A bundled sample battle of a room type instead of a set-up file:
  // single, 3v3, 3v3treasure, adventure (with catalog) or 2v2, with its map
  // description and its scripted operations (mapInfo and script replace them).
  std::optional<std::string> room;
  std::optional<int> catalog;
  // The match's map description (MapInfo JSON); none: a plain map of the
  // set-up's map skin.
  std::optional<std::filesystem::path> mapInfo;
  bool verbose = false;
  bool help = false;
};

// Throws UsageError.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args);
std::string RunnerUsage();

}  // namespace HotFix_Common
