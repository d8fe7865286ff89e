#pragma once
// The battle the runner's options name, read and checked before anything
// runs: its set-up (a set-up file, a bundled room, a replay, or the packet
// a relay sent), the seat changes, the server configuration, the operation
// script and the match's map. The runner and the battle screen's program
// read their battles through this, so both play the same battle from the
// same options.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "battle/BattleSession.h"
#include "net/wire/NetPacket.pb.h"
#include "tools/battle_runner/RunnerOptions.h"

namespace HotFix_Common {

// One input that cannot be used, as "<file>: <problem>".
class BattleInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  BattleInputError(const std::filesystem::path& file, const std::string& problem)
      : std::runtime_error(file.string() + ": " + problem) {}
};

struct PreparedBattle {
  Packet::GameInitPacket setUp;
  // What failures of the set-up and of the configuration are reported by.
  std::filesystem::path setUpName;
  std::filesystem::path configName;
  std::filesystem::path mapInfoName = "the map description";
  // Replay, script, map info and server configuration; the caller adds
  // its services and the rest.
  BattleSessionOptions session;
  // A replay's recorded frames (its length).
  std::optional<int> recordedFrames;
  // The guided first battle: its person seat is played by the tutorial's
  // autoplay (NavHelpAutoplay), prompts dismissed at once.
  bool guided = false;
};

// The room run when neither a set-up, a room, a replay nor a relay is named.
inline constexpr const char* kDefaultRunnerRoom = "3v3";

// Reads the battle below the resource root `root`. A relay's set-up comes
// as `relaySetUp` (with its name) and takes no seat changes. Throws
// BattleInputError naming the file at fault.
PreparedBattle PrepareBattle(const RunnerOptions& options, const std::filesystem::path& root,
                             const Packet::GameInitPacket* relaySetUp = nullptr, const std::string& relayName = {});

// A whole file as text; BattleInputError when it cannot be read.
std::string ReadInputText(const std::filesystem::path& file);

}  // namespace HotFix_Common
