#pragma once
// The platform of every headless test: no window, a clock that moves only
// when told, input from a script, and the last presented frame kept for
// inspection. It plans the frame exactly as the GL backend does, so the draw
// calls it reports are the ones a window would make.

#include <deque>
#include <string>
#include <vector>

#include "view/platform/Platform.h"
#include "view/render/DrawBatches.h"

namespace view {

// Records what was asked of it; plays nothing.
class NullAudio final : public Audio {
 public:
  struct Call {
    enum Kind { Play, Stop, Volume } kind = Play;
    int channel = 0;
    std::string file;
    bool loop = false;
    float volume = 1;
  };
  void Play(int channel, const std::string& file, bool loop = false) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  const std::vector<Call>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

 private:
  std::vector<Call> m_calls;
};

class NullPlatform final : public Platform {
 public:
  // The step that Step() moves the clock by: one frame at 60 per second.
  static constexpr double kDefaultStep = 1.0 / 60.0;

  explicit NullPlatform(PlatformOptions options = {}, double step = kDefaultStep);

  // Scripted input. An event pushed with a time is handed out once the clock
  // has reached it; events come out in the order pushed.
  void Push(const InputEvent& event);
  void PushAt(double time, const InputEvent& event);
  std::size_t Pending() const { return m_script.size(); }

  void Advance(double seconds);
  void Step() { Advance(m_step); }

  bool PollEvent(InputEvent& out) override;
  double Now() const override { return m_now; }
  WindowSize Size() const override { return m_size; }
  DrawStats Present(const DrawList& list, TextureRegistry& textures) override;
  std::optional<Image> ReadPixels() override { return std::nullopt; }
  Audio& Sound() override { return m_audio; }

  // The last presented frame: a copy of its list, the stats, the plan.
  const DrawList& LastList() const { return m_last; }
  DrawStats LastStats() const { return m_lastStats; }
  const DrawPlan& LastPlan() const { return m_plan; }
  int Frames() const { return m_frames; }
  // Pages the last Present found new or dirty (a window would upload them).
  const std::vector<TextureId>& LastUploads() const { return m_uploads; }
  NullAudio& AudioRecorder() { return m_audio; }

 private:
  struct Scripted {
    double time;
    InputEvent event;
  };
  WindowSize m_size;
  double m_step;
  double m_now = 0;
  std::deque<Scripted> m_script;
  DrawList m_last;
  DrawStats m_lastStats;
  DrawPlan m_plan;
  std::vector<TextureId> m_uploads;
  int m_frames = 0;
  NullAudio m_audio;
};

}  // namespace view
