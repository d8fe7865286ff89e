/*
 * Maps three logical channels onto SDL_mixer: music has its own stream, the voice owns mixer
 * channel 0 and effects share channels 1 to 7. The constructor either opens everything and sets
 * m_open or undoes what it began, and playback calls do nothing while m_open is false. Effects and
 * voices are cached as chunks, whereas music is loaded again at each Play.
 */
#include "view/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "battle/ports/LogTools.h"

namespace view {
namespace {

using HotFix_Common::LogTools;

constexpr int kMusic = 0, kEffect = 1, kVoice = 2;
constexpr int kMixerChannels = 8;  // mixer channel 0 is the voice, the rest effects

// Clamps to 0..1, then rounds to the mixer's 0..128 scale: 0.7 gives 89.6, plus 0.5 is 90.1, so
// 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

void SdlAudio::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void SdlAudio::FreeMusic::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogTools::LogError(std::string("audio: no sound device (") + SDL_GetError() + "); sounds are off");
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    LogTools::LogError(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); sounds are off");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kMixerChannels);
  // Keeps channel 0 out of the pick when Play asks for any free channel, so an effect cannot land
  // on the voice.
  Mix_ReserveChannels(1);
  m_open = true;
}

SdlAudio::~SdlAudio() {
  if (!m_open) return;
  // Playback stops first, then the music and chunks are freed while the mixer is still open; the
  // member destructors would run only after it had closed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  m_music.reset();
  m_chunks.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache keeps ownership; the pointer stays valid until the destructor clears the map. A file
// that failed is remembered and not tried again.
Mix_Chunk* SdlAudio::chunk(const std::string& file) {
  if (auto it = m_chunks.find(file); it != m_chunks.end()) return it->second.get();
  if (m_failed.count(file)) return nullptr;
  Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());
  if (!loaded) {
    LogTools::LogError("audio: cannot load " + file + " (" + Mix_GetError() + ")");
    m_failed.insert(file);
    return nullptr;
  }
  return m_chunks.emplace(file, std::unique_ptr<Mix_Chunk, FreeChunk>(loaded)).first->second.get();
}

void SdlAudio::Play(int channel, const std::string& file, bool loop) {
  if (!m_open || channel < kMusic || channel > kVoice) return;
  if (channel == kMusic) {
    if (m_failed.count(file)) return;
    Mix_HaltMusic();
    m_music.reset(Mix_LoadMUS(file.c_str()));
    if (!m_music) {
      LogTools::LogError("audio: cannot load " + file + " (" + Mix_GetError() + ")");
      m_failed.insert(file);
      return;
    }
    Mix_VolumeMusic(MixVolume(m_volume[kMusic]));
    // The two loop counts differ: for music 1 means play once, while for a channel 0 means no
    // repeats. In both, -1 loops without end.
    Mix_PlayMusic(m_music.get(), loop ? -1 : 1);
    return;
  }
  Mix_Chunk* sound = chunk(file);
  if (!sound) return;
  const int played = Mix_PlayChannel(channel == kVoice ? 0 : -1, sound, loop ? -1 : 0);
  // Volume belongs to the mixer channel, so it is set on whichever one was picked. With all effect
  // channels busy the result is -1 and the sound is dropped.
  if (played >= 0) Mix_Volume(played, MixVolume(m_volume[channel]));
}

void SdlAudio::Stop(int channel) {
  if (!m_open) return;
  if (channel == kMusic) Mix_HaltMusic();
  if (channel == kVoice) Mix_HaltChannel(0);
  if (channel == kEffect)
    for (int c = 1; c < kMixerChannels; ++c) Mix_HaltChannel(c);
}

void SdlAudio::SetVolume(int channel, float volume) {
  if (channel < kMusic || channel > kVoice) return;
  // Stored even without a device; Play applies it to later sounds, and the lines below to what is
  // playing now.
  m_volume[channel] = volume;
  if (!m_open) return;
  if (channel == kMusic) Mix_VolumeMusic(MixVolume(volume));
  if (channel == kVoice) Mix_Volume(0, MixVolume(volume));
  if (channel == kEffect)
    for (int c = 1; c < kMixerChannels; ++c) Mix_Volume(c, MixVolume(volume));
}

}  // namespace view
