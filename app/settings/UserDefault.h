#pragma once
// The named settings of "UserDefault.xml" and what they hold. Switches are
// "1" or "0" (on by default), volumes a number from 0 to 1 (1 by default),
// the display quality a level from 0 (the default).

#include "app/settings/SettingsStore.h"

namespace app {

namespace UserDefaultKey {
inline constexpr const char* musicSwitch = "musicSwitch";
inline constexpr const char* musicVolume = "musicVolume";
inline constexpr const char* effectSwitch = "effectSwitch";
inline constexpr const char* effectVolume = "effectVolume";
inline constexpr const char* voiceSwitch = "voiceSwitch";
inline constexpr const char* voiceVolume = "voiceVolume";
inline constexpr const char* quality = "quality";
}  // namespace UserDefaultKey

struct ChannelSetting {
  bool on = true;
  float volume = 1;
  // What the channel plays at: 0 when switched off.
  float Effective() const { return on ? volume : 0.0f; }
};

struct AudioSettings {
  ChannelSetting music, effect, voice;

  // Values out of range or unreadable give the defaults.
  static AudioSettings Read(const SettingsStore& store);
  bool Write(SettingsStore& store) const;
};

}  // namespace app
