#pragma once
// Sound through SDL2_mixer: channel 0 is the music stream, 1 the effects
// (several may overlap), 2 the voice (a new line cuts the last). A sound
// file is decoded once and kept. A file that does not load logs one line
// (once per file) and plays nothing; without an audio device nothing plays
// and one line says so.

#include <map>
#include <set>
#include <memory>
#include <string>

#include "view/platform/Platform.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace view {

class SdlAudio final : public Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(int channel, const std::string& file, bool loop = false) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool Open() const { return m_open; }

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct FreeMusic {
    void operator()(Mix_Music* music) const;
  };
  Mix_Chunk* chunk(const std::string& file);

  bool m_open = false;
  float m_volume[3] = {1, 1, 1};
  std::unique_ptr<Mix_Music, FreeMusic> m_music;
  std::map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>> m_chunks;
  std::set<std::string> m_failed;  // files already reported
};

}  // namespace view
