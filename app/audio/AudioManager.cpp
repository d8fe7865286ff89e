/*
 * Turns a sound's name into a file path under the resource root and hands that path to the
 * platform's sound port on one of three channels. The three play calls share play(), which looks
 * at the channel's switch before SoundFile does any file work. SoundFile goes through the bundle
 * naming rule, so a name without a bundle and asset behind it never reaches the port.
 */
#include "app/audio/AudioManager.h"

#include <system_error>
#include <utility>

#include "app/loader/ResourceName.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"
#include "view/assets/Bundle.h"

namespace app {
namespace fs = std::filesystem;

AudioManager::AudioManager(view::Audio& out, AudioSettings settings, std::optional<fs::path> root)
    : m_out(out), m_root(std::move(root)) {
  Apply(settings);
}

void AudioManager::Apply(const AudioSettings& settings) {
  m_settings = settings;
  m_out.SetVolume(Music, settings.music.Effective());
  m_out.SetVolume(Effect, settings.effect.Effective());
  m_out.SetVolume(Voice, settings.voice.Effective());
  // Music loops, so it would run on silently; effects and voices play once and end by themselves.
  // Switching music back on starts nothing here: PlayMusic has to be called again.
  if (!settings.music.on) m_out.Stop(Music);
}

// "click" becomes "click.wav" before the address is made, while "click.ogg" stays as it is. Any
// dot suffix counts as an extension, so "hit.v2" gets no ".wav".
std::optional<fs::path> AudioManager::SoundFile(std::string_view name) const {
  // The skills name their sound effects without the file's extension.
  const std::string file = fs::path(name).has_extension() ? std::string(name) : std::string(name) + ".wav";
  const auto address = AddressOf(std::string(kResPrefix) + "Sound/" + file);
  // Asked for at each call, so without a root of its own the manager follows a later change of the
  // simulation's root.
  const fs::path root = m_root ? *m_root : HotFix_Common::SimpleLoader::ResourceRoot();
  std::string error;
  const auto bundle = address ? view::Bundle::Open(root, address->bundle, &error) : std::nullopt;
  const auto found = bundle ? bundle->Find(address->asset) : std::nullopt;
  // A refused name opens no bundle and leaves error empty, so its line carries no reason in
  // brackets.
  if (!found) {
    HotFix_Common::LogTools::LogError("AudioManager: no sound \"" + std::string(name.substr(0, 80)) + "\"" +
                                      (error.empty() ? "" : " (" + error + ")"));
    return std::nullopt;
  }
  // A plain-file bundle is the file; a folder bundle holds it.
  std::error_code ec;
  const fs::path plain = root / address->bundle;
  if (fs::is_regular_file(plain, ec)) return plain;
  if (fs::is_directory(plain, ec)) return plain / *found;
  HotFix_Common::LogTools::LogError("AudioManager: sound \"" + std::string(name.substr(0, 80)) +
                                    "\" is in an archive; sounds ship as plain files");
  return std::nullopt;
}

void AudioManager::play(Channel channel, std::string_view name, bool loop, bool on) {
  if (!on) return;
  if (const auto file = SoundFile(name)) m_out.Play(channel, file->string(), loop);
}

void AudioManager::PlaySound(const std::string& name) { play(Effect, name, false, m_settings.effect.on); }
void AudioManager::PlayMusic(std::string_view name) { play(Music, name, true, m_settings.music.on); }
void AudioManager::PlayVoice(const std::string& name) { play(Voice, name, false, m_settings.voice.on); }
void AudioManager::StopMusic() { m_out.Stop(Music); }

}  // namespace app
