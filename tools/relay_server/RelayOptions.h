#pragma once
// The command line of ostrelle-relay.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/relay_server/FaultInjector.h"

namespace HotFix_Common {

class RelayUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RelayCommandLine {
  std::filesystem::path setUpFile;
  std::optional<std::filesystem::path> config;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> portFile;
  std::uint16_t port = 0;
  std::int32_t gameId = 1;
  int players = 0;
  int frames = 0;
  int frameMs = 67;
  std::size_t maxFramesPerPacket = 32;
  FaultRates faults;
  int silenceAtFrame = 0;
  int silenceMs = 0;
  int straySetUpAtFrame = 0;
  // Stops by itself after this long (0: only on a signal); an orphaned
  // relay of a failed test never lingers.
  double maxSeconds = 0;
  bool verbose = false;
  bool help = false;
};

// Throws RelayUsageError.
RelayCommandLine ParseRelayCommandLine(const std::vector<std::string>& args);
std::string RelayUsage();

}  // namespace HotFix_Common
