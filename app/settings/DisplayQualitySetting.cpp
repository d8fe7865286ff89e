/*
 * Checks a level against the range both when it is read from the store and when it is set, so
 * apply is handed only levels within it.
 */
#include "app/settings/DisplayQualitySetting.h"

#include <string>

#include "app/settings/UserDefault.h"
#include "battle/ports/LogTools.h"

namespace app {

int DisplayQualitySetting::InitDisplayQuality(const SettingsStore& store, const Apply& apply) {
  // A missing value quietly means 0; stored text that is no number becomes -1 and takes the logged
  // path below.
  int level = store.Get(UserDefaultKey::quality) ? store.GetInt(UserDefaultKey::quality, -1) : 0;
  if (level < 0 || level > kMaxLevel) {
    HotFix_Common::LogTools::LogError("DisplayQualitySetting: stored quality is no level from 0 to " +
                                      std::to_string(kMaxLevel) + "; using 0");
    level = 0;
  }
  if (apply) apply(level);
  return level;
}

bool DisplayQualitySetting::SetDisplayQuality(SettingsStore& store, int level, const Apply& apply) {
  if (level < 0 || level > kMaxLevel) {
    HotFix_Common::LogTools::LogError("DisplayQualitySetting: refused quality " + std::to_string(level));
    return false;
  }
  // The level is applied even when saving fails; the result then reports false.
  const bool saved = store.SetInt(UserDefaultKey::quality, level);
  if (apply) apply(level);
  return saved;
}

}  // namespace app
