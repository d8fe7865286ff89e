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
  bool verbose = false;
  bool help = false;
};

// Throws UsageError.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args);
std::string RunnerUsage();

}  // namespace HotFix_Common
