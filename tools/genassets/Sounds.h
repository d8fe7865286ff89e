#pragma once
// The sample sounds: short tones written as WAV files (16-bit PCM, mono), so
// the screens' music has something to play. Each loops without a click: its
// tones fit a whole number of cycles into its length.

#include <string>
#include <vector>

namespace genassets {

struct SoundPlan {
  const char* name;  // the file's name without ".wav" ("main")
  double seconds;
  std::vector<double> tones;  // Hz, each a whole number of cycles in `seconds`
  double volume;              // 0..1 of full scale, shared by the tones
};

// main.wav, the main screens' music; splash.wav, the login screen's.
const std::vector<SoundPlan>& Sounds();

// The file's bytes.
std::string WaveFile(const SoundPlan& plan);

constexpr int kSampleRate = 22050;

}  // namespace genassets
