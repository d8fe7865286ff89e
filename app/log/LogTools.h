#pragma once
// The logging front of the shell and the scripts. Log and LogError are the
// simulation's (one log for the whole client: silent information lines
// unless verbose, errors to standard error and the log file); the
// preference calls read and write the settings store's key-value part.

#include <string>
#include <string_view>

namespace app {

class LogTools {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  // These three do nothing, by design: their callers' lines are dropped.
  static void LogIsNull(const void* object, std::string_view name);
  static void LogToFile(std::string_view message);
  static void ClearLog();
  // The global time scale (the factor applied to frame time).
  static void setTimeScale(float value);

  // A string in the preferences, "" when absent (or when no settings store
  // is open); writes are saved at once.
  static std::string playerPrefsGetString(std::string_view key);
  static void playerPrefsSetString(std::string_view key, std::string_view value);
};

}  // namespace app
