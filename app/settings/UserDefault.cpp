/*
 * Maps the three audio channels to pairs of settings, a switch and a volume, through one shared
 * reader and writer.
 */
#include "app/settings/UserDefault.h"

#include <cmath>

namespace app {
namespace {

ChannelSetting readChannel(const SettingsStore& store, const char* switchKey, const char* volumeKey) {
  ChannelSetting c;
  c.on = store.GetBool(switchKey, true);
  const float v = store.GetFloat(volumeKey, 1.0f);
  // A number outside 0 to 1 is not clamped but replaced: a stored 1.5 or -0.2 plays at 1.
  c.volume = std::isfinite(v) && v >= 0 && v <= 1 ? v : 1.0f;
  return c;
}

bool writeChannel(SettingsStore& store, const ChannelSetting& c, const char* switchKey, const char* volumeKey) {
  // Results are collected before they are combined; a direct && would skip the volume once the
  // switch failed to save. Write does the same for its channels.
  const bool a = store.SetBool(switchKey, c.on);
  const bool b = store.SetFloat(volumeKey, c.volume);
  return a && b;
}

}  // namespace

AudioSettings AudioSettings::Read(const SettingsStore& store) {
  using namespace UserDefaultKey;
  return AudioSettings{readChannel(store, musicSwitch, musicVolume), readChannel(store, effectSwitch, effectVolume),
                       readChannel(store, voiceSwitch, voiceVolume)};
}

bool AudioSettings::Write(SettingsStore& store) const {
  using namespace UserDefaultKey;
  const bool a = writeChannel(store, music, musicSwitch, musicVolume);
  const bool b = writeChannel(store, effect, effectSwitch, effectVolume);
  const bool c = writeChannel(store, voice, voiceSwitch, voiceVolume);
  return a && b && c;
}

}  // namespace app
