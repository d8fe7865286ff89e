/*
 * Passes logging and the time scale on to the simulation's LogTools, and keeps string preferences
 * in the settings store, which is looked up anew on each call.
 */
#include "app/log/LogTools.h"

#include "app/settings/SettingsStore.h"
#include "battle/ports/LogTools.h"

namespace app {

void LogTools::Log(std::string_view message) { HotFix_Common::LogTools::Log(message); }
void LogTools::LogError(std::string_view message) { HotFix_Common::LogTools::LogError(message); }
void LogTools::LogIsNull(const void*, std::string_view) {}
void LogTools::LogToFile(std::string_view) {}
void LogTools::ClearLog() {}
void LogTools::setTimeScale(float value) { HotFix_Common::LogTools::setTimeScale(value); }

std::string LogTools::playerPrefsGetString(std::string_view key) {
  const auto store = Settings();
  if (!store) return {};
  // An absent key and a stored empty string look the same to the caller.
  return store->GetPref(key).value_or(std::string());
}

// Without an open store the value is dropped and an error logged, whereas reading stays silent.
void LogTools::playerPrefsSetString(std::string_view key, std::string_view value) {
  if (const auto store = Settings())
    store->SetPref(key, value);
  else
    HotFix_Common::LogTools::LogError("LogTools: no settings store is open; preference not saved");
}

}  // namespace app
