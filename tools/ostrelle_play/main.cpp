// ostrelle-play: one battle on the battle screen, in a window or on the
// Null platform; every seat a computer player, or a replay.

#include <iostream>
#include <string>
#include <vector>

#include "tools/ostrelle_play/PlayOptions.h"
#include "tools/ostrelle_play/PlayRun.h"

int main(int argc, char** argv) {
  using namespace ostrelle_play;
  const std::vector<std::string> args(argv + 1, argv + argc);
  PlayOptions options;
  try {
    options = ParsePlayOptions(args);
  } catch (const HotFix_Common::UsageError& e) {
    std::cerr << "ostrelle-play: " << e.what() << " (--help lists the options)\n";
    return 2;
  }
  if (options.help) {
    std::cout << PlayUsage();
    return 0;
  }
  try {
    return RunPlay(options, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "ostrelle-play: " << e.what() << '\n';
    return 1;
  }
}
