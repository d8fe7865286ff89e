// ostrelle-battle: one battle headless, from a set-up file or a replay.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/battle_runner/Runner.h"
#include "tools/battle_runner/RunnerOptions.h"

namespace {

// Only sets a flag, since very little may be done inside a signal handler.
extern "C" void onInterrupt(int) { HotFix_Common::g_runnerStop.store(true); }

}  // namespace

int main(int argc, char** argv) {
  using namespace HotFix_Common;
  std::vector<std::string> args(argv + 1, argv + argc);
  RunnerOptions options;
  try {
    options = ParseRunnerOptions(args);
  } catch (const UsageError& e) {
    std::cerr << "ostrelle-battle: " << e.what() << " (--help lists the options)\n";
    // Exit status 2 marks a command line that cannot be run, 1 a battle that threw; otherwise the
    // status is RunBattle's own.
    return 2;
  }
  if (options.help) {
    std::cout << RunnerUsage();
    return 0;
  }
  // Installed only after parsing, so the handlers are in place before the battle begins.
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  try {
    return RunBattle(options, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
  } catch (const std::exception& e) {
    std::cerr << "ostrelle-battle: " << e.what() << '\n';
    return 1;
  }
}
