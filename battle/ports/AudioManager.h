#pragma once
// The shared audio manager: sound effects fired once. Headless: silent.

#include <string>

namespace HotFix_Common {

class AudioManager {
 public:
  virtual ~AudioManager() = default;
  virtual void PlaySound(const std::string& /*name*/) {}
};

}  // namespace HotFix_Common
