#pragma once
// The command line of ostrelle-battle.

#include <cstdint>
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
  // The battle's set-up (GameInitPacket JSON); none: the bundled sample of
  // the room (3v3 when no room is named).
  std::optional<std::filesystem::path> setUpFile;
  std::optional<std::filesystem::path> resources;
  std::optional<std::filesystem::path> config;
  // Rendered frames per second of the simulated clock; paced in real time
  // only with realTime (a relay battle is always paced).
  double rate = 60.0;
  bool fast = false;
  bool realTime = false;
  // Stop after this many logic frames (--seconds converts to frames). With
  // neither a played battle runs until it ends (at most kMaxBattleFrames)
  // and a replay to the end of its recording.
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
  // description and, when scripted, its operations (mapInfo and script
  // replace them).
  std::optional<std::string> room;
  std::optional<int> catalog;
  // A bundled room is played by computer players in every seat, unless
  // scripted: then its person seats play its operation script.
  bool scripted = false;
  // Every person seat of a set-up file becomes a computer player.
  bool computers = false;
  // A bundled room played without its script keeps its first person seat a
  // person (the local player) and gives every other seat to a computer
  // player; computers or scripted turn it off. Not an option of the
  // runner's command line: ostrelle-play's default, where a person plays.
  bool keepLocalPerson = false;
  // The generator's seed instead of the set-up's randomseed.
  std::optional<std::int64_t> seed;
  // Keep the first `seats` seats of the set-up (the others are dropped).
  std::optional<int> seats;
  // Print the computer players' state changes as they happen.
  bool traceStates = false;
  // The match's map description (MapInfo JSON); none: a plain map of the
  // set-up's map skin.
  std::optional<std::filesystem::path> mapInfo;
  bool verbose = false;
  bool help = false;
};

// A played battle stops here when nothing else stops it: 20 minutes of
// logic time, longer than any room's own time limit.
inline constexpr int kMaxBattleFrames = 18000;

// Throws UsageError.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args);
std::string RunnerUsage();

}  // namespace HotFix_Common
