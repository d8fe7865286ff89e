/*
 * Reads the relay's command line into a RelayCommandLine in one pass from left to right. Options
 * with a value fetch it through one closure, and numeric ones then go through wholeNumber or
 * number, which check form and range before a cast narrows the result. What is wrong with the
 * arguments is thrown as RelayUsageError, so the caller never sees a half-read result. An option
 * given twice keeps the last value. Rules that involve the whole command line wait until the loop
 * is done.
 */
#include "tools/relay_server/RelayOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace HotFix_Common {
namespace {

// Both bounds are allowed. The text must be digits with at most a leading minus: strtoll alone
// would also take " 5" and "+5", and would read "5x" as 5.
long long wholeNumber(const std::string& option, const std::string& text, long long min, long long max) {
  bool digits = !text.empty();
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-' && text.size() > 1)) digits = false;
  if (!digits) throw RelayUsageError(option + " needs a whole number, not \"" + text + "\"");
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || v < min || v > max)
    throw RelayUsageError(option + " must lie between " + std::to_string(min) + " and " + std::to_string(max));
  return v;
}

// Both bounds are allowed, and forms such as "1e-1" are read too.
double number(const std::string& option, const std::string& text, double min, double max) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // Empty text needs its own test: strtod reads nothing, and `end` then equals the end of the
  // text. isfinite refuses "inf" and "nan"; a nan would pass both range comparisons below.
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
    throw RelayUsageError(option + " needs a number, not \"" + text + "\"");
  // to_string prints six decimals, so the lower bound 0.001 reads "0.001000" in the message.
  if (v < min || v > max)
    throw RelayUsageError(option + " must lie between " + std::to_string(min) + " and " + std::to_string(max));
  return v;
}

}  // namespace

// The defaults and options named here are plain text, tied to nothing in the parser: a change
// there has to be repeated here by hand.
std::string RelayUsage() {
  return R"(usage: ostrelle-relay --set-up SETUP.json [options]

A relay server for battles on 127.0.0.1: plays the game server's part of the
battle exchange for one game (a test and development tool).

  --set-up FILE        the game's set-up, a GameInitPacket in its JSON form
  --port N             UDP port on 127.0.0.1 (default 0: any free port)
  --port-file FILE     write the port there once listening
  --game-id N          the game id (default 1)
  --players N          seats to wait for before the start
                       (default: every seat that is not a computer player)
  --frames N           make no frame past N (default: no limit)
  --frame-ms MS        real time between frames (default 67)
  --max-frames-per-packet N  frames one packet repeats (default 32)
  --record FILE        write the frame log as a replay file
  --config FILE        the server configuration the replay file names
                       (default: config/server.json below the resource root)
  --loss R, --duplicate R, --reorder R, --delay R
                       fault rates from 0 to 1, on every link both ways
  --delay-ms MS        how late a delayed datagram is (default 40)
  --seed N             seed of the fault decisions (default 1)
  --silence-at F --silence-ms MS
                       after frame F send nothing for MS milliseconds
  --stray-set-up-at F  after frame F send every client set-up messages no
                       server sends mid-battle: its answer again, and the
                       two bytes 08 04 (an empty one)
  --max-seconds S      stop after S seconds (default: only on a signal)
  --verbose            log every client's progress at the end
  --help               this text
)";
}

RelayCommandLine ParseRelayCommandLine(const std::vector<std::string>& args) {
  RelayCommandLine o;
  bool haveSetUp = false;
  // The upper bound for values stored as 32-bit integers, so that the casts below lose nothing.
  constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only: "--record=a=b" gives the value "a=b". An argument without the
    // leading "--" is not split.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // Call it once per option: it moves `i` on, so that the loop does not read the value as an
    // option. For "--port 80" at index 0, `i` becomes 1 and the loop goes on at 2. The next
    // argument is taken whatever it looks like, even with leading dashes.
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw RelayUsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // Reading goes on, so an unknown option after --help still throws.
      o.help = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--set-up") {
      o.setUpFile = value();
      haveSetUp = true;
    } else if (arg == "--config") {
      o.config = value();
    } else if (arg == "--record") {
      o.record = value();
    } else if (arg == "--port-file") {
      o.portFile = value();
    } else if (arg == "--port") {
      o.port = static_cast<std::uint16_t>(wholeNumber(arg, value(), 0, 65535));
    } else if (arg == "--game-id") {
      o.gameId = static_cast<std::int32_t>(wholeNumber(arg, value(), 1, kIntMax));
    } else if (arg == "--players") {
      // Starts at 1, as waiting for every person's seat is asked for by leaving the option out.
      o.players = static_cast<int>(wholeNumber(arg, value(), 1, 64));
    } else if (arg == "--frames") {
      o.frames = static_cast<int>(wholeNumber(arg, value(), 1, kIntMax));
    } else if (arg == "--frame-ms") {
      o.frameMs = static_cast<int>(wholeNumber(arg, value(), 1, 10000));
    } else if (arg == "--max-frames-per-packet") {
      o.maxFramesPerPacket = static_cast<std::size_t>(wholeNumber(arg, value(), 1, 1000));
    } else if (arg == "--loss") {
      // A rate is compared with a draw in [0, 1), so 0 and 1 mean never and always.
      o.faults.loss = number(arg, value(), 0, 1);
    } else if (arg == "--duplicate") {
      o.faults.duplicate = number(arg, value(), 0, 1);
    } else if (arg == "--reorder") {
      o.faults.reorder = number(arg, value(), 0, 1);
    } else if (arg == "--delay") {
      o.faults.delay = number(arg, value(), 0, 1);
    } else if (arg == "--delay-ms") {
      o.faults.delayMs = static_cast<int>(wholeNumber(arg, value(), 1, 60000));
    } else if (arg == "--seed") {
      // The number is read as a signed 64-bit value, so seeds in the upper half of the unsigned
      // range cannot be given.
      o.faults.seed = static_cast<std::uint64_t>(wholeNumber(arg, value(), 0, std::numeric_limits<long long>::max()));
    } else if (arg == "--silence-at") {
      o.silenceAtFrame = static_cast<int>(wholeNumber(arg, value(), 1, kIntMax));
    } else if (arg == "--silence-ms") {
      o.silenceMs = static_cast<int>(wholeNumber(arg, value(), 1, 600000));
    } else if (arg == "--stray-set-up-at") {
      o.straySetUpAtFrame = static_cast<int>(wholeNumber(arg, value(), 1, kIntMax));
    } else if (arg == "--max-seconds") {
      o.maxSeconds = number(arg, value(), 0.001, 86400);
    } else {
      throw RelayUsageError("unknown option \"" + arg + "\"");
    }
  }
  // Comes before the checks below, so that --help works without --set-up.
  if (o.help) return o;
  if (!haveSetUp) throw RelayUsageError("--set-up is required");
  // Both options take 1 or more, so a value above 0 counts as given: --silence-at 50 without
  // --silence-ms throws.
  if ((o.silenceAtFrame > 0) != (o.silenceMs > 0))
    throw RelayUsageError("--silence-at and --silence-ms go together");
  return o;
}

}  // namespace HotFix_Common
