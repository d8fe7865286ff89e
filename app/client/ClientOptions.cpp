/*
 * Reads the command line into a ClientOptions and holds the help text that describes it.
 * ParseClientOptions walks the arguments once, from left to right; each option either sets a flag
 * or takes a value, which the number and size helpers check where needed. The first bad argument
 * stops the walk with a message in `error`, and what earlier arguments set stays set.
 */
#include "app/client/ClientOptions.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

constexpr long kMaxFrames = 100'000'000;
constexpr int kMaxSide = 8192;

// The whole text must be the number: "60" passes, while "60x", " 60", "+60" and an empty text
// fail. `out` may have changed even on false, since "60x" stores 60 before the leftover is
// noticed.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is
// not a number. `out` is written only when both sides are in range.
bool parseSize(std::string_view text, view::WindowSize& out) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
  out = {w, h};
  return true;
}

}  // namespace

// The loop starts at the first element, so the caller passes the arguments without the program
// name, which would be refused as an unknown option. A repeated option overwrites its earlier
// value.
bool ParseClientOptions(std::span<char* const> args, ClientOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, so a value may hold more of them: "--record=a=b" gives "--record"
    // and "a=b". Short options are not split, and "-h=1" ends up unknown.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // Even an empty inline value is refused: "--digest=" fails like "--digest=1".
    const auto flag = [&](bool& out) {
      if (inlineValue) {
        error = std::string(arg) + " takes no value";
        return false;
      }
      out = true;
      return true;
    };
    const auto value = [&](std::string_view& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Moving `i` on keeps the loop from reading the value as an option. The next argument is
        // taken whatever it looks like: in "--frames --digest", "--digest" becomes the value and
        // then fails as a number.
        out = args[++i];
      } else {
        error = std::string(arg) + " needs a value";
        return false;
      }
      // Catches both forms, "--size=" and an empty argument after "--size".
      if (out.empty()) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      return true;
    };

    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      // Help does not end the walk, so a bad argument after it still makes the parse fail.
      if (!flag(options.help)) return false;
    } else if (arg == "--verbose") {
      if (!flag(options.verbose)) return false;
    } else if (arg == "--null-platform") {
      if (!flag(options.nullPlatform)) return false;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      options.dataDir = std::filesystem::path(v);
    } else if (arg == "--resources") {
      if (!value(v)) return false;
      options.resources = std::filesystem::path(v);
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      options.screenshot = std::filesystem::path(v);
    } else if (arg == "--input-script") {
      if (!value(v)) return false;
      options.inputScript = std::filesystem::path(v);
    } else if (arg == "--digest") {
      if (!flag(options.digest)) return false;
    } else if (arg == "--digest-every") {
      if (!value(v)) return false;
      if (!parseNumber(v, options.digestEvery) || options.digestEvery < 1) {
        error = "--digest-every takes a whole number from 1, not \"" + std::string(v.substr(0, 40)) + "\"";
        return false;
      }
      // A digest interval turns the digests on by itself, so "--digest-every 60" needs no
      // "--digest" beside it.
      options.digest = true;
    } else if (arg == "--record") {
      if (!value(v)) return false;
      options.record = std::filesystem::path(v);
    } else if (arg == "--computer-seat") {
      if (!flag(options.computerSeat)) return false;
    } else if (arg == "--autoplay") {
      if (!flag(options.autoplay)) return false;
    } else if (arg == "--autoplay-out") {
      if (!value(v)) return false;
      options.autoplayOut = std::filesystem::path(v);
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      // Parsed into a local first, so a refused count never reaches options.frames.
      long n = 0;
      if (!parseNumber(v, n) || n < 1 || n > kMaxFrames) {
        error = "--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + ", not \"" +
                std::string(v.substr(0, 40)) + "\"";
        return false;
      }
      options.frames = n;
    } else if (arg == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, options.size)) {
        error = "--size takes WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxSide) + ", not \"" +
                std::string(v.substr(0, 40)) + "\"";
        return false;
      }
    } else {
      // `i` has not moved on this path, so args[i] is still the argument as typed, with any
      // "=value" that was cut from `arg`. The quote stops at 80 characters to keep the message
      // short.
      error = "unknown option \"" + std::string(args[i]).substr(0, 80) + "\" (--help lists the options)";
      return false;
    }
  }
  return true;
}

std::string ClientHelp() {
  // The literals join into one string, so a line ends only where "\n" is written. The text is kept
  // by hand: an option added to the chain above needs its entry here too.
  return "usage: ostrelle [options]\n"
         "  --data-dir DIR     writable data folder: settings, log, downloads (default $OSTRELLE_HOME, else "
         "$XDG_DATA_HOME/ostrelle, else ~/.local/share/ostrelle)\n"
         "  --resources DIR    packaged files: script assemblies, bundles, scenes, tables (default the build's "
         "packaged folder)\n"
         "  --frames N         stop after N frames; exit status 0 when start-up went well\n"
         "  --null-platform    no window: the Null platform, a fixed 1/60 s clock and no input\n"
         "  --size WxH         window size in pixels (default 1280x720)\n"
         "  --screenshot FILE  write the last frame as a PNG\n"
         "  --input-script FILE  hand the file's timed pointer and key events to the platform (JSON, see "
         "docs/architecture.md)\n"
         "  --digest           print each battle's state digest as the battle runner does (its end, its last "
         "frame)\n"
         "  --digest-every N   with --digest: also every N logic frames\n"
         "  --record FILE      write each battle as a replay file (ostrelle-battle --replay FILE plays it)\n"
         "  --computer-seat    a computer player plays your seat in the battles the main screen starts\n"
         "  --autoplay         the client plays itself with the mouse: a 3v3 battle (cards dragged, hero steered; with "
         "--computer-seat a computer plays it), then the tutorial, screenshots and the result table in "
         "--autoplay-out; ends back on the main screen\n"
         "  --autoplay-out DIR  where --autoplay writes (default ./ostrelle-autoplay)\n"
         "  --verbose          information lines on standard error too\n"
         "  --help             this list\n";
}

}  // namespace app
