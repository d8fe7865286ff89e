#pragma once
// The display quality level: stored as "quality" in the settings (default
// 0) and handed to whoever renders (the view layer's quality switch).

#include <functional>

#include "app/settings/SettingsStore.h"

namespace app {

class DisplayQualitySetting {
 public:
  static constexpr int kMaxLevel = 5;
  using Apply = std::function<void(int level)>;

  // Reads the stored level and applies it; a level out of 0..kMaxLevel is
  // logged and 0 used. Returns the level applied.
  static int InitDisplayQuality(const SettingsStore& store, const Apply& apply);
  // Stores and applies a level; false (one logged line) when out of range.
  static bool SetDisplayQuality(SettingsStore& store, int level, const Apply& apply);
};

}  // namespace app
