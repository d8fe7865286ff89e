// The audio manager over the platform's sound port: sounds found by the
// naming rule, played on their channels at the settings' volumes, nothing
// played on a channel switched off.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/audio/AudioManager.h"
#include "view/assets/Bundle.h"

namespace {

using app::AudioManager;

// Records what the manager asks of the platform. Volumes start at -1, so a channel never given a
// volume cannot be mistaken for one set to 0.
class FakeAudio final : public view::Audio {
 public:
  void Play(int channel, const std::string& file, bool loop) override { played.emplace_back(channel, file, loop); }
  void Stop(int channel) override { stopped.push_back(channel); }
  void SetVolume(int channel, float volume) override { volumes[channel] = volume; }
  std::vector<std::tuple<int, std::string, bool>> played;
  std::vector<int> stopped;
  float volumes[3] = {-1, -1, -1};
};

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sounds are never decoded here, so a few bytes are enough; what matters is where each
    // file lies.
    root.Write("res/sound/troop_card_click.wav", "RIFF");
    root.Write("res/sound/main.wav", "RIFF");
    // This sound exists only inside a bundle archive, with no plain file beside it.
    ASSERT_TRUE(view::Bundle::WriteArchive(root.path() / "res/sound/packed.wav.bundle", {{"packed.wav", "RIFF"}}));
  }
  battletest::TempDir root;
  FakeAudio out;
  apptest::LogLines log;
};

TEST_F(Audio, SoundsPlayOnTheirChannelsAtTheSettingsVolumes) {
  app::AudioSettings settings;
  settings.effect.volume = 0.5f;
  settings.voice.on = false;
  // Construction alone must push all three volumes, before any sound is played.
  AudioManager audio(out, settings, root.path());
  EXPECT_EQ(out.volumes[AudioManager::Music], 1.0f);
  EXPECT_EQ(out.volumes[AudioManager::Effect], 0.5f);
  EXPECT_EQ(out.volumes[AudioManager::Voice], 0.0f) << "switched off";

  audio.PlaySound("troop_card_click.wav");
  // The capital is deliberate: the name must resolve to the lower-case file main.wav. Music loops,
  // effects do not.
  audio.PlayMusic("Main.wav");
  audio.PlayVoice("troop_card_click.wav");
  ASSERT_EQ(out.played.size(), 2u) << "the voice channel is off";
  EXPECT_EQ(out.played[0], std::make_tuple(1, (root.path() / "res/sound/troop_card_click.wav").string(), false));
  EXPECT_EQ(out.played[1], std::make_tuple(0, (root.path() / "res/sound/main.wav").string(), true));

  settings.music.on = false;
  audio.Apply(settings);
  // The list holds music alone, so the voice channel, off since the start, gets no stop.
  EXPECT_EQ(out.stopped, std::vector<int>{AudioManager::Music}) << "music switched off stops";
  EXPECT_EQ(out.volumes[AudioManager::Music], 0.0f);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(Audio, AMissingRefusedOrPackedSoundIsLoggedAndNotPlayed) {
  AudioManager audio(out, {}, root.path());
  // Three ways to fail: no such file, a path climbing out of the root, and a sound found only in a
  // bundle.
  for (const char* name : {"missing.wav", "../../outside.wav", "packed.wav"}) {
    // Cleared each round so that every name must produce exactly one line of its own.
    log.lines.clear();
    audio.PlaySound(name);
    EXPECT_EQ(log.lines.size(), 1u) << name;
  }
  EXPECT_TRUE(out.played.empty());
}

}  // namespace
