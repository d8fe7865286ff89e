#pragma once
// The shared audio manager: sound effects and voices fired once. Headless:
// silent.

#include <string>

namespace HotFix_Common {

class AudioManager {
 public:
  virtual ~AudioManager() = default;
  // On the effect channel.
  virtual void PlaySound(const std::string& /*name*/) {}
  // On the voice channel (a unit's spawn voice, "name.wav").
  virtual void PlayVoice(const std::string& /*name*/) {}
};

}  // namespace HotFix_Common
