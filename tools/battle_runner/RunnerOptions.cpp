/*
 * Turns the command line into RunnerOptions and holds the help text. ParseRunnerOptions makes one
 * pass over the arguments, where the small helpers check each value by itself, and only then tests
 * which options may stand together, so the order on the command line does not affect those tests.
 * A bad value or combination leaves as a UsageError, and no file is opened here.
 */
#include "tools/battle_runner/RunnerOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tools/battle_runner/RunnerRooms.h"

namespace HotFix_Common {
namespace {

// Stricter than strtoll, which would accept leading blanks and a sign and stop quietly at the
// first other character. An empty string is refused as well.
bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Takes 1 to the largest int, and leading zeros are fine: "007" gives 7. "0" and "99999999999" are
// all digits, so they pass the first test and fail the range test.
int positiveInt(const std::string& option, const std::string& text) {
  if (!allDigits(text)) throw UsageError(option + " needs a whole number, not \"" + text + "\"");
  // strtoll reports overflow only through errno and does not reset it on success, so an old ERANGE
  // would otherwise refuse a good number.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < 1 || v > std::numeric_limits<int>::max())
    throw UsageError(option + " must lie between 1 and " + std::to_string(std::numeric_limits<int>::max()));
  return static_cast<int>(v);
}

double positiveNumber(const std::string& option, const std::string& text, double max) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // Comparing end with the end of the text refuses trailing characters, as in "1.5x". The empty
  // text needs its own test because strtod then stops at its start, which is also its end. strtod
  // reads "inf" and "nan" as numbers, hence isfinite.
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
    throw UsageError(option + " needs a number, not \"" + text + "\"");
  if (!(v > 0) || v > max) throw UsageError(option + " must be above 0 and at most " + std::to_string(max));
  return v;
}

// Any 64-bit integer: the set-up's randomseed is one (only its low 32 bits
// seed the generator, but the whole value is kept in the set-up).
std::int64_t seedValue(const std::string& text) {
  // One leading minus is set aside for the digit test only; the conversion below reads the whole
  // text, so the lowest 64-bit value is accepted too. "-5" passes, while "-", "+5" and "--5" do
  // not.
  const bool negative = !text.empty() && text[0] == '-';
  if (!allDigits(negative ? text.substr(1) : text)) throw UsageError("--seed needs a whole number, not \"" + text + "\"");
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE) throw UsageError("--seed must fit in 64 bits, not \"" + text + "\"");
  return static_cast<std::int64_t>(v);
}

}  // namespace

// The defaults and ranges in this text are typed by hand and must be changed together with the
// parser. Only the frame limit is filled in from kMaxBattleFrames; the "20 minutes" beside it does
// not follow that constant.
std::string RunnerUsage() {
  return R"(usage: ostrelle-battle [options] [SETUP.json]

Runs one battle headless as fast as it goes and prints its result. Without
SETUP.json (a GameInitPacket in its JSON form) it runs the bundled 3v3 room
with a computer player in every seat.

  --room R             bundled room: single, 3v3 (default), 3v3treasure, 2v2 or adventure
  --catalog N          with --room adventure: the map catalogue (1, 2, 3, 4, 5, 6 or 99)
  --seed N             seed the battle with N instead of the set-up's randomseed
  --seats N            keep the first N seats of the set-up (teams alternate)
  --scripted           with --room: persons play the room's bundled operation script
  --computers          with SETUP.json: every person seat becomes a computer player
  --frames N           stop after N logic frames (default: at the battle's end)
  --seconds S          stop after S seconds of logic time
  --resources DIR      resource root holding res/ (default: the repository's data/)
  --config FILE        server configuration JSON (default: config/server.json there)
  --map-info FILE      the match's map description JSON (default: the room's or a plain map)
  --script FILE        operations by logic frame: [{"frame": 60, "ops": [...]}]
  --digest [N]         print the state digest at the end, and every N logic frames
  --dump FILE          write the state as "frame object field value" lines at the end
  --dump-every N FILE  write the state that way every N logic frames into FILE
  --record FILE        write the set-up and every applied frame as a replay file
  --replay FILE        replay a recorded battle (its configuration unless --config)
  --trace-states       show each computer hero's behaviour-state changes (on stderr)
  --real-time          pace rendered frames on the clock instead of running flat out
  --fast               run flat out (the default; kept for old command lines)
  --rate HZ            rendered frames per second of the simulated clock (default 60)
  --relay HOST:PORT    join a battle through a relay server (needs --game-id, --player-id)
  --game-id N          with --relay: the game to join
  --player-id N        with --relay: the seat to play; --script is its own input
  --speed X            with --relay: run rendered time at X times real time (default 1)
  --join-timeout S     with --relay: give up when set-up or start takes S s (default 15)
  --verbose            show the information log, the raw result record and the score
  --help               this text

A played battle stops 45 logic frames after its end, at the latest after
)" + std::to_string(kMaxBattleFrames) +
         R"( frames (20 minutes of logic time).
Exit status: 0 the battle ran to its end or to the frames asked for; 1 it
could not be run, did not end or was interrupted (one line says why); 2 a
bad command line.
)";
}

// args must not contain the program name, which would be taken for the set-up file. A repeated
// option overwrites its earlier value, but a second set-up file is an error. --help does not end
// the parsing, so a later mistake still throws.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args) {
  RunnerOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only arguments starting with "--" are split, and at the first '=': "--script=a=b" gives the
    // value "a=b", and a set-up file name may contain '='.
    if (arg.rfind("--", 0) == 0) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    // Each call without an inline value moves the loop on by one argument, so it must run once per
    // value. The next argument is taken whatever it starts with, which is what lets "--seed -5"
    // work.
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    auto noValue = [&] {
      if (inlineValue) throw UsageError(arg + " takes no value");
    };

    if (arg == "--help" || arg == "-h") {
      noValue();
      o.help = true;
    } else if (arg == "--resources") {
      o.resources = value();
    } else if (arg == "--config") {
      o.config = value();
    } else if (arg == "--rate") {
      // RunBattle divides 1 by the rate, so zero must not get through.
      o.rate = positiveNumber(arg, value(), 100000.0);
    } else if (arg == "--fast") {
      noValue();
      o.fast = true;
    } else if (arg == "--real-time") {
      noValue();
      o.realTime = true;
    } else if (arg == "--scripted") {
      noValue();
      o.scripted = true;
    } else if (arg == "--computers") {
      noValue();
      o.computers = true;
    } else if (arg == "--trace-states") {
      noValue();
      o.traceStates = true;
    } else if (arg == "--seed") {
      o.seed = seedValue(value());
    } else if (arg == "--seats") {
      o.seats = positiveInt(arg, value());
    } else if (arg == "--frames") {
      o.frames = positiveInt(arg, value());
    } else if (arg == "--seconds") {
      // At this maximum framesFor in Runner.cpp yields 150036631 frames, which still fits an int.
      o.seconds = positiveNumber(arg, value(), 1.0e7);
    } else if (arg == "--digest") {
      // N is optional, so the next argument is used only if it is all digits: "--digest 100
      // a.json" sets the interval to 100, while "--digest a.json" leaves a.json as the set-up
      // file. "--digest 0" is refused by positiveInt.
      o.digest = true;
      if (inlineValue)
        o.digestEvery = positiveInt(arg, *inlineValue);
      else if (i + 1 < args.size() && allDigits(args[i + 1]))
        o.digestEvery = positiveInt(arg, args[++i]);
    } else if (arg == "--record") {
      o.record = value();
    } else if (arg == "--replay") {
      o.replay = value();
    } else if (arg == "--script") {
      o.script = value();
    } else if (arg == "--dump") {
      o.dump = value();
    } else if (arg == "--dump-every") {
      o.dumpEvery = positiveInt(arg, value());
      // N may be given inline, but FILE is always the argument after it.
      if (i + 1 >= args.size()) throw UsageError("--dump-every needs N and FILE");
      o.dumpEveryFile = args[++i];
    } else if (arg == "--relay") {
      const std::string where = value();
      // The last colon separates the port, so a host that itself contains colons stays whole:
      // "::1:7000" gives "::1" and 7000. An empty port is refused by positiveInt.
      const auto colon = where.rfind(':');
      if (colon == std::string::npos || colon == 0)
        throw UsageError("--relay needs HOST:PORT, not \"" + where + "\"");
      const int port = positiveInt(arg, where.substr(colon + 1));
      if (port > 65535) throw UsageError("--relay: the port must lie between 1 and 65535");
      o.relayHost = where.substr(0, colon);
      o.relayPort = port;
    } else if (arg == "--game-id") {
      o.gameId = positiveInt(arg, value());
    } else if (arg == "--player-id") {
      o.playerId = positiveInt(arg, value());
    } else if (arg == "--speed") {
      o.speed = positiveNumber(arg, value(), 1000.0);
    } else if (arg == "--join-timeout") {
      o.joinTimeout = positiveNumber(arg, value(), 3600.0);
    } else if (arg == "--room") {
      o.room = value();
      if (!IsRunnerRoomName(*o.room))
        throw UsageError("--room takes single, 3v3, 3v3treasure, adventure or 2v2, not \"" + *o.room + "\"");
    } else if (arg == "--catalog") {
      const std::string text = value();
      // positiveInt would refuse 0, so it is let through by hand. The number is not compared with
      // the catalogue list here.
      o.catalog = text == "0" ? 0 : positiveInt(arg, text);
    } else if (arg == "--map-info") {
      o.mapInfo = value();
    } else if (arg == "--verbose" || arg == "-v") {
      noValue();
      o.verbose = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short for this branch and counts as a set-up file name.
      throw UsageError("unknown option " + arg);
    } else {
      if (o.setUpFile) throw UsageError("one set-up file at most (got \"" + o.setUpFile->string() + "\" and \"" + arg + "\")");
      o.setUpFile = arg;
    }
  }
  // From here on most tests ask whether an optional was given, not what it holds, so "--seed 0"
  // counts as a seed.
  if (o.frames && o.seconds) throw UsageError("--frames and --seconds exclude each other");
  if (o.replay && o.setUpFile) throw UsageError("--replay takes its set-up from the replay file");
  if (o.replay && o.script) throw UsageError("--replay takes no --script");
  if (o.room) {
    if (o.setUpFile) throw UsageError("--room brings its own set-up (got \"" + o.setUpFile->string() + "\")");
    if (o.replay) throw UsageError("--room and --replay exclude each other");
    if (o.relayHost) throw UsageError("--room and --relay exclude each other");
    if (*o.room == "adventure" && !o.catalog) throw UsageError("--room adventure needs --catalog N");
  }
  if (o.catalog && (!o.room || *o.room != "adventure")) throw UsageError("--catalog goes with --room adventure");
  if (o.fast && o.realTime) throw UsageError("--fast and --real-time exclude each other");
  if (o.scripted && (!o.room || o.computers))
    throw UsageError("--scripted goes with --room (and without --computers)");
  // A room and a set-up file were already refused together above, so this also keeps --computers
  // away from --room.
  if (o.computers && !o.setUpFile) throw UsageError("--computers goes with a set-up file (a room has computers already)");
  if (o.replay && (o.seed || o.seats || o.computers))
    throw UsageError("--replay plays the recorded set-up: no --seed, --seats or --computers");
  // --script, --config and --map-info stay allowed with a relay; a room was refused above.
  if (o.relayHost) {
    if (!o.gameId || !o.playerId) throw UsageError("--relay needs --game-id and --player-id");
    if (o.replay) throw UsageError("--relay and --replay exclude each other");
    if (o.setUpFile) throw UsageError("--relay takes its set-up from the relay");
    if (o.fast) throw UsageError("--relay sets the pace: use --speed instead of --fast");
    if (o.seed || o.seats || o.computers) throw UsageError("--relay takes its set-up from the relay: no --seed, --seats or --computers");
  } else if (o.gameId || o.playerId || o.speed != 1.0 || o.joinTimeout != 15.0) {
    throw UsageError("--game-id, --player-id, --speed and --join-timeout go with --relay");
  }
  return o;
}

}  // namespace HotFix_Common
