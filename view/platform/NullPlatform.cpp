/*
 * Stands in for a window by recording: sound calls go to a list, input comes from a queue, and
 * Present keeps the frame, its plan and its stats. Time moves through Advance alone, so presenting
 * a frame leaves the clock where it was.
 */
#include "view/platform/NullPlatform.h"

#include <limits>

namespace view {

void NullAudio::Play(int channel, const std::string& file, bool loop) {
  m_calls.push_back(Call{Call::Play, channel, file, loop, 1});
}

void NullAudio::Stop(int channel) { m_calls.push_back(Call{Call::Stop, channel, {}, false, 1}); }

void NullAudio::SetVolume(int channel, float volume) {
  m_calls.push_back(Call{Call::Volume, channel, {}, false, volume});
}

NullPlatform::NullPlatform(PlatformOptions options, double step) : m_size(options.size), m_step(step) {}

void NullPlatform::Push(const InputEvent& event) {
  // Minus infinity is due at any clock value.
  PushAt(-std::numeric_limits<double>::infinity(), event);
}

void NullPlatform::PushAt(double time, const InputEvent& event) { m_script.push_back(Scripted{time, event}); }

void NullPlatform::Advance(double seconds) {
  // Zero and negative steps are ignored, so the clock never runs backwards.
  if (seconds > 0) m_now += seconds;
}

bool NullPlatform::PollEvent(InputEvent& out) {
  // Only the front is looked at: an event for 1.0 pushed before one for 0.5 holds the latter back
  // until 1.0.
  if (m_script.empty() || m_script.front().time > m_now) return false;
  out = m_script.front().event;
  m_script.pop_front();
  // A window reports its new size with the event; so does the script.
  if (out.kind == InputKind::Resize && out.x > 0 && out.y > 0)
    m_size = WindowSize{static_cast<int>(out.x), static_cast<int>(out.y)};
  return true;
}

DrawStats NullPlatform::Present(const DrawList& list, TextureRegistry& textures) {
  // Takes the dirty pages out of the registry, replacing the previous frame's list of uploads.
  textures.TakeDirty(m_uploads);
  // Assigning reuses the kept vectors' capacity: no allocation once steady.
  m_last.cameras.assign(list.cameras.begin(), list.cameras.end());
  m_last.items.assign(list.items.begin(), list.items.end());
  m_plan.Build(list);
  m_lastStats = m_plan.Stats();
  ++m_frames;
  return m_lastStats;
}

std::unique_ptr<Platform> MakeNullPlatform(PlatformOptions options) {
  return std::make_unique<NullPlatform>(std::move(options));
}

}  // namespace view
