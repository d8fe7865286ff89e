// The SDL platform in a real window: events pushed into SDL's queue come out
// as InputEvents, the clock runs, sound requests fail softly.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

#include "tests/view/support/LogCapture.h"
#include "tests/view/support/SdlEvents.h"
#include "tests/view/support/Windowed.h"
#include "view/platform/Platform.h"

namespace view {
namespace {

// Opens a real window for each test and checks what the platform hands back from it. Input tests
// push raw SDL events into the process-wide queue and collect them with Drain, which polls until
// nothing is left. The setup has to drain once before a test pushes anything, or start-up events
// would be counted as input. The clock and sound tests use the same window but leave the queue
// alone.
class SdlPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    OSTRELLE_REQUIRE_DISPLAY();
    m_platform = MakeSdlPlatform();
    ASSERT_TRUE(m_platform);
    m_onlyPushed.emplace();
    Drain();  // the window's own start-up events
  }
  std::vector<InputEvent> Drain() {
    std::vector<InputEvent> out;
    InputEvent e;
    while (m_platform->PollEvent(e)) out.push_back(e);
    return out;
  }
  std::unique_ptr<Platform> m_platform;
  // Optional so that it can be built only once the platform exists. Being declared after the
  // platform, it is also destroyed before it.
  std::optional<testing::OnlyPushedMouse> m_onlyPushed;
};

using testing::PushFinger;
using testing::PushMouse;

TEST_F(SdlPlatform, AMouseDragArrivesAsPointerZeroWithItsCoordinates) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  PushMouse(SDL_MOUSEMOTION, 150, 220);
  PushMouse(SDL_MOUSEMOTION, 300, 400);
  PushMouse(SDL_MOUSEBUTTONUP, 300, 400);
  std::vector<InputEvent> events = Drain();
  // Only the drag: nothing moved the pointer before it.
  auto down = std::find_if(events.begin(), events.end(), [](const InputEvent& e) { return e.kind == InputKind::PointerDown; });
  ASSERT_NE(down, events.end());
  // Dropping what precedes the first press keeps a stray move from shifting every index in the
  // comparison below.
  events.erase(events.begin(), down);
  const struct {
    InputKind kind;
    float x, y;
  } expected[] = {{InputKind::PointerDown, 100, 200},
                  {InputKind::PointerMove, 150, 220},
                  {InputKind::PointerMove, 300, 400},
                  {InputKind::PointerUp, 300, 400}};
  // Has to stop the test on a mismatch, because the loop runs over events and uses the same index
  // into expected.
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].pointerId, 0) << i;
    EXPECT_EQ(events[i].x, expected[i].x) << i;
    EXPECT_EQ(events[i].y, expected[i].y) << i;
  }
}

TEST_F(SdlPlatform, ATouchIsPointerOneInWindowPixels) {
  const WindowSize size = m_platform->Size();
  // SDL gives finger positions as fractions of the window, so 0.25 in a window 1280 wide is pixel
  // 320. The finger id 42 is not passed on.
  PushFinger(SDL_FINGERDOWN, 42, 0.25f, 0.5f);
  PushFinger(SDL_FINGERUP, 42, 0.25f, 0.5f);
  std::vector<InputEvent> events = Drain();
  // Exactly two, so the finger must not turn up a second time as pointer 0.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputKind::PointerDown);
  EXPECT_EQ(events[0].pointerId, 1);
  EXPECT_FLOAT_EQ(events[0].x, 0.25f * static_cast<float>(size.width));
  EXPECT_FLOAT_EQ(events[0].y, 0.5f * static_cast<float>(size.height));
  EXPECT_EQ(events[1].kind, InputKind::PointerUp);
}

TEST_F(SdlPlatform, TheClockRuns) {
  const double before = m_platform->Now();
  SDL_Delay(20);
  const double after = m_platform->Now();
  // The bounds also pin the unit: a clock in milliseconds would give about 20 here and fail the
  // upper one.
  EXPECT_GE(after - before, 0.015);
  EXPECT_LT(after - before, 5.0);
}

// A 10 ms silent WAV: 8 kHz, 8-bit mono.
void WriteWav(const std::filesystem::path& file) {
  // 8000 samples a second for 0.01 s is 80. At one byte each, this is also the length of the data
  // in bytes.
  const std::uint32_t samples = 80;
  std::ofstream out(file, std::ios::binary);
  // Writes the bytes as they lie in memory, which is the order RIFF wants on a little-endian
  // machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts what follows it: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36, so 116 with the samples.
  u32(36 + samples);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
  out << "data";
  u32(samples);
  // 8-bit WAV samples are unsigned, so silence is the midpoint 128, not 0.
  for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(128));
}

TEST_F(SdlPlatform, SoundsThatDoNotLoadAreReportedOncePerFile) {
  const std::filesystem::path wav = std::filesystem::temp_directory_path() / ("ostrelle_" + std::to_string(::getpid()) + ".wav");
  WriteWav(wav);
  testing::LogCapture log;
  Audio& audio = m_platform->Sound();
  audio.Play(1, wav.string());
  audio.Play(2, wav.string());
  audio.SetVolume(1, 0.3f);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  audio.Play(1, "/nonexistent/battle_card_push.wav");
  audio.Play(1, "/nonexistent/battle_card_push.wav");
  audio.Play(0, "/nonexistent/main.wav", true);
  audio.Play(7, "/nonexistent/x.wav");  // no such channel: ignored
  audio.Stop(0);
  audio.Stop(1);
  // The first missing file gives one line for its two requests and main.wav gives the other.
  // Channel 7 and the two stops add nothing.
  EXPECT_EQ(log.Lines().size(), 2u);
  std::filesystem::remove(wav);
}

}  // namespace
}  // namespace view
