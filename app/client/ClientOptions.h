#pragma once
// The client program's options, one line each in ClientHelp():
//   ostrelle [--data-dir DIR] [--resources DIR] [--frames N] [--null-platform]
//            [--size WxH] [--screenshot FILE] [--input-script FILE]
//            [--digest] [--digest-every N] [--record FILE] [--computer-seat]
//            [--autoplay] [--autoplay-out DIR] [--verbose] [--help]
// Parsing never exits the program: it fills the options or gives one line
// that says what is wrong, and the program decides what to do.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "view/platform/Platform.h"

namespace app {

struct ClientOptions {
  // The writable data folder; none: ResourcePathManager's ($OSTRELLE_HOME,
  // else the user's XDG data folder + "/ostrelle").
  std::optional<std::filesystem::path> dataDir;
  // The packaged files (script assemblies, bundle groups, scenes, tables);
  // the program sets the build's folder before parsing.
  std::filesystem::path resources;
  // Stop after this many frames; none: run until the window is closed.
  std::optional<long> frames;
  bool nullPlatform = false;
  view::WindowSize size{1280, 720};
  std::optional<std::filesystem::path> screenshot;
  // Timed pointer and key events handed to the platform (InputScript.h).
  std::optional<std::filesystem::path> inputScript;
  // Each battle's digests on standard output, as the battle runner prints
  // them: at the battle's end and when its screen goes, and with
  // digestEvery every that many logic frames.
  bool digest = false;
  int digestEvery = 0;
  // Each battle's set-up and applied frames as a replay file (the battle
  // runner's --replay reads it); a later battle replaces it.
  std::optional<std::filesystem::path> record;
  // A computer player plays the local seat of the battles the main screen
  // starts (the battle runner's seats), instead of the person at the mouse.
  bool computerSeat = false;
  // The client plays its own flow (Autopilot.h): a computer in the local
  // seat, the screens' buttons clicked, screenshots and the result table
  // written to autoplayOut; the program ends back on the main screen.
  bool autoplay = false;
  std::filesystem::path autoplayOut = "ostrelle-autoplay";
  bool verbose = false;
  bool help = false;
};

// Fills `options` from the arguments after the program's name; false with
// the reason in `error` (one line, no program name) for an unknown option,
// a missing value or a value out of range.
bool ParseClientOptions(std::span<char* const> args, ClientOptions& options, std::string& error);

// The usage line and one line per option.
std::string ClientHelp();

}  // namespace app
