/*
 * Turns the command line into a PlayOptions. ParsePlayOptions walks the arguments once, keeps the
 * options it knows and passes the rest, in their order, to HotFix_Common::ParseRunnerOptions. It
 * then refuses runner options that have no place here and combinations that contradict each other.
 * Those checks wait until the walk is over, so --debug-map-size may stand before --debug-panels;
 * --probe is the exception and depends on what came before it. A fault found here is thrown as
 * UsageError.
 */
#include "tools/ostrelle_play/PlayOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ostrelle_play {

using HotFix_Common::UsageError;

// One raw string, so spacing and line breaks print as typed. It covers options from both parsers:
// --speed is handled in ParsePlayOptions, while --room and --seed go on to ParseRunnerOptions. The
// text is not generated from either, so a new option needs its line added by hand.
std::string PlayUsage() {
  return R"(usage: ostrelle-play [options] [SETUP.json]
Plays a battle on the battle screen: a person (mouse and keyboard) in the first seat against computer players, in a window or on the Null platform.
  --room R                  bundled room: single, 3v3 (default), 3v3treasure, 2v2 or adventure
  --catalog N               with --room adventure: the map catalogue (1, 2, 3, 4, 5, 6 or 99)
  --seed N                  seed the battle with N instead of the set-up's randomseed
  --scripted                with --room: persons play the room's bundled operation script
  --computers               every seat a computer player (SETUP.json: every person seat)
  --seats N                 keep the first N seats of the set-up
  --script FILE             operations by logic frame for the person seats
  --frames N                stop after N logic frames (default: once the result has shown)
  --seconds S               stop after S seconds of logic time
  --digest [N]              print the state digest at the end, and every N logic frames
  --replay FILE             replay a recorded battle (its configuration unless --config)
  --resources DIR           resource root holding res/ (default: the repository's data/)
  --config FILE             server configuration JSON (default: config/server.json there)
  --map-info FILE           the match's map description JSON (default: the room's)
  --speed X                 in a window, play at X times real time (default 1)
  --screenshot-at FRAME FILE  write the window at logic frame FRAME to FILE (PNG); may be repeated
  --screenshot-prompt N FILE  in the guided battle (adventure 99): write the window while its N-th prompt is up
  --probe FILE              after a --screenshot-at: the cameras and units of its frame as JSON
  --input FILE              window events to push by logic frame (JSON: [{"frame": N, "events": [...]}])
  --ops-out FILE            write the person's operations as a frame script (for --script)
  --drops-out FILE          write every card release (screen point, camera, outcome, Fix64 x and z)
  --hud-out FILE            write the status panel's texts beside the simulation's values each logic frame
  --null-platform           no window: the Null platform (for tests and timings)
  --assets DIR              the generated art and bundles (default: the build tree's)
  --no-lightmaps            draw the map without its baked light
  --debug-panels            the computer-player panels over the battle (they only read it)
  --debug-player ID         log (and show) the behaviour-state trace of player ID
  --debug-map-size          with --debug-panels: the map-size sliders too (they change the battle: digests marked)
  --verbose                 show the information log
  --help                    this text
)";
}

namespace {

// A whole number from `least` up, or the option's one-line refusal.
int wholeNumber(const std::string& text, long least, const std::string& refusal) {
  char* end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // A nonzero *end means trailing text, as in "12x". Empty text leaves *end at the terminator and
  // so needs its own test. The upper limit guards the cast where long is wider than int:
  // 3000000000 fits a 64-bit long but not an int.
  if (text.empty() || *end || errno == ERANGE || v < least || v > std::numeric_limits<int>::max())
    throw UsageError(refusal + ", not \"" + text + "\"");
  return static_cast<int>(v);
}

int frameNumber(const std::string& text) {
  return wholeNumber(text, 1, "--screenshot-at needs a logic frame of 1 or more");
}

// Unlike frames and prompt numbers, which start at 1, 0 is accepted as an id.
int playerId(const std::string& text) { return wholeNumber(text, 0, "--debug-player needs a player id of 0 or more"); }

int promptNumber(const std::string& text) {
  return wholeNumber(text, 1, "--screenshot-prompt needs a prompt number of 1 or more");
}

double speedValue(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan", which isfinite turns away. ERANGE catches values too large
  // for a double, such as 1e999. Exactly 1000 passes, 0 does not.
  if (text.empty() || *end || errno == ERANGE || !std::isfinite(v) || !(v > 0) || v > 1000)
    throw UsageError("--speed must be above 0 and at most 1000, not \"" + text + "\"");
  return v;
}

}  // namespace

PlayOptions ParsePlayOptions(const std::vector<std::string>& args) {
  PlayOptions o;
  std::vector<std::string> battle;
  // The runner takes --computers with a set-up file only (its rooms are
  // computer battles already); here it also takes a room's person seat.
  bool computers = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read it again
    // as an option. It is taken whatever it looks like: "--assets --speed" sets assets to
    // "--speed".
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // This only sets a flag; the remaining arguments are still parsed and checked.
      o.help = true;
    } else if (arg == "--null-platform") {
      o.nullPlatform = true;
    } else if (arg == "--speed") {
      o.speed = speedValue(value());
    } else if (arg == "--screenshot-at") {
      // Both values must exist before either is read: with i at 0, at least three arguments are
      // needed.
      if (i + 2 >= args.size()) throw UsageError("--screenshot-at needs FRAME and FILE");
      const int frame = frameNumber(args[++i]);
      o.screenshots.push_back({frame, args[++i], std::nullopt});
    } else if (arg == "--screenshot-prompt") {
      if (i + 2 >= args.size()) throw UsageError("--screenshot-prompt needs N and FILE");
      // The number is taken in its own statement because C++ does not fix the order in which a
      // call's arguments are evaluated; two ++i in one call could swap N and FILE.
      const std::string n = args[++i];
      o.promptShots.emplace_back(promptNumber(n), args[++i]);
    } else if (arg == "--probe") {
      // A probe attaches to the latest --screenshot-at, at most one each. With two screenshots
      // followed by one --probe, the first has none.
      if (o.screenshots.empty() || o.screenshots.back().probe) throw UsageError("--probe goes with a --screenshot-at");
      o.screenshots.back().probe = value();
    } else if (arg == "--assets") {
      o.assets = value();
    } else if (arg == "--no-lightmaps") {
      o.noLightmaps = true;
    } else if (arg == "--debug-panels") {
      o.debugPanels = true;
    } else if (arg == "--debug-player") {
      o.debugPlayer = playerId(value());
    } else if (arg == "--debug-map-size") {
      o.debugMapSize = true;
    } else if (arg == "--computers") {
      computers = true;
    } else if (arg == "--input") {
      o.inputFile = value();
    } else if (arg == "--ops-out") {
      o.opsOut = value();
    } else if (arg == "--drops-out") {
      o.dropsOut = value();
    } else if (arg == "--hud-out") {
      o.hudOut = value();
    } else {
      // Nothing is judged unknown here. An option and its value arrive as separate entries, so
      // "--room 3v3" adds two, and their order must be kept for the runner's parser.
      battle.push_back(arg);
    }
  }
  o.battle = HotFix_Common::ParseRunnerOptions(battle);
  // A person plays the first seat of a bundled room unless told otherwise.
  o.battle.keepLocalPerson = true;
  // This has to follow the parse, since assigning its result to o.battle replaces the whole object
  // and would wipe a value set earlier.
  o.battle.computers = computers;
  const auto& b = o.battle;
  if (b.relayHost) throw UsageError("ostrelle-play plays no relay battle (ostrelle-battle --relay does)");
  // The rate is compared with 60.0 rather than tested for presence, so a rate of exactly 60 is let
  // through.
  if (b.record || b.dump || b.dumpEveryFile || b.traceStates || b.realTime || b.fast || b.rate != 60.0)
    throw UsageError("--record, --dump, --dump-every, --trace-states, --real-time, --fast and --rate are ostrelle-battle's");
  if (o.debugMapSize && !o.debugPanels) throw UsageError("--debug-map-size goes with --debug-panels");
  if (o.nullPlatform && !o.screenshots.empty()) throw UsageError("--screenshot-at needs a window: the Null platform draws no pixels");
  if (o.nullPlatform && !o.promptShots.empty())
    throw UsageError("--screenshot-prompt needs a window: the Null platform draws no pixels");
  return o;
}

}  // namespace ostrelle_play
