#pragma once
// Logging of the whole client.
//
// The information log of a shipped build writes nothing, and the simulation
// calls it freely (stack traces of caught failures, state dumps). The battle
// runner can switch it on with its verbose option. Errors always go to the
// error sink, standard error by default.

#include <functional>
#include <string>
#include <string_view>

namespace HotFix_Common {

class LogTools {
 public:
  using Sink = std::function<void(std::string_view)>;

  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  static void LogToFile(std::string_view text);
  // The engine's time scale; the battle driver sets 1. Kept for views.
  static void setTimeScale(float value);
  static float timeScale();

  // True when Log writes anything: callers that build costly texts ask first.
  static bool Enabled();
  static void SetVerbose(bool verbose);
  // Replace the sinks: tests capture them, a windowed client installs its
  // log file behind them. An empty function restores the default. A sink
  // runs under the log's lock, so it must not log itself.
  static void SetInfoSink(Sink sink);
  static void SetErrorSink(Sink sink);
};

}  // namespace HotFix_Common
