#pragma once
// The shared audio manager: music, sound effects and voices played through
// the platform's sound port, at the volumes of the user's settings (a channel
// switched off plays nothing). Also the simulation's audio port, so a battle
// fires its sounds through it.
//
// Sounds are named by file ("troop_card_click.wav") and ship as plain-file
// bundles under res/sound/ (the naming rule of "Res/Sound/<name>"); the
// platform reads them by path.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/UserDefault.h"
#include "battle/ports/AudioManager.h"
#include "view/platform/Platform.h"

namespace app {

class AudioManager final : public HotFix_Common::AudioManager {
 public:
  enum Channel : int { Music = 0, Effect = 1, Voice = 2 };

  // `root` holds res/ (none: the simulation's resource root).
  AudioManager(view::Audio& out, AudioSettings settings, std::optional<std::filesystem::path> root = {});

  // Once, on the effect channel, when effects are on.
  void PlaySound(const std::string& name) override;
  // Looped, on the music channel, when music is on.
  void PlayMusic(std::string_view name);
  // Once, on the voice channel, when voices are on.
  void PlayVoice(const std::string& name) override;
  void StopMusic();

  // New settings: the channels' volumes follow at once.
  void Apply(const AudioSettings& settings);
  const AudioSettings& Settings() const { return m_settings; }

  // The file of a sound, or none (one logged line) when refused or missing.
  std::optional<std::filesystem::path> SoundFile(std::string_view name) const;

 private:
  void play(Channel channel, std::string_view name, bool loop, bool on);

  view::Audio& m_out;
  AudioSettings m_settings;
  std::optional<std::filesystem::path> m_root;
};

}  // namespace app
