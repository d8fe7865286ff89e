#pragma once
// The command line of ostrelle-play: the runner's battle options (which
// battle, seed, length, digests, replay) and the window's own.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/battle_runner/RunnerOptions.h"

namespace ostrelle_play {

struct PlayOptions {
  // Which battle and how long, as ostrelle-battle reads them.
  HotFix_Common::RunnerOptions battle;
  // Rendered frames paced at speed times real time (a window only).
  double speed = 1.0;
  bool nullPlatform = false;
  // Write the screen at a logic frame to a file (a window only), and with
  // it the cameras and the units of that frame as JSON; several, in order.
  struct Screenshot {
    int frame = 0;
    std::filesystem::path file;
    std::optional<std::filesystem::path> probe;
  };
  std::vector<Screenshot> screenshots;
  // In the guided battle: write the screen while its n-th prompt (1 = the
  // first) is up, before the click that dismisses it (a window only).
  std::vector<std::pair<int, std::filesystem::path>> promptShots;
  // The asset root: the generated art and the folder-form bundles.
  std::optional<std::filesystem::path> assets;
  // The map without its baked light.
  bool noLightmaps = false;
  // The computer-player panels over the battle.
  bool debugPanels = false;
  // The player whose computer-player trace is logged (and shown); 0: none.
  int debugPlayer = 0;
  // With the panels: the camera-area sliders, which write the map size the
  // simulation reads (the battle is then not comparable).
  bool debugMapSize = false;
  // Window events to push by logic frame (PlayInput.h).
  std::optional<std::filesystem::path> inputFile;
  // The local player's operations as a frame script; every card release;
  // the HUD's texts beside the simulation's values each logic frame.
  std::optional<std::filesystem::path> opsOut, dropsOut, hudOut;
  bool help = false;
};

// Throws HotFix_Common::UsageError.
PlayOptions ParsePlayOptions(const std::vector<std::string>& args);
// One line per option.
std::string PlayUsage();

}  // namespace ostrelle_play
