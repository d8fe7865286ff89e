#pragma once
// Another platform with a clock of its own: it starts at 0 and moves by a
// fixed step at each Present, so a windowed program run on it draws the
// same frames on every run, whatever the machine's speed (screenshots that
// tests compare with the same scene on the Null backend). Everything else
// is the wrapped platform's.

#include <memory>

#include "view/platform/Platform.h"

namespace view {

class FixedStepPlatform final : public Platform {
 public:
  FixedStepPlatform(std::unique_ptr<Platform> inner, double step) : m_inner(std::move(inner)), m_step(step) {}

  Platform& Inner() { return *m_inner; }

  bool PollEvent(InputEvent& out) override { return m_inner->PollEvent(out); }
  double Now() const override { return m_now; }
  WindowSize Size() const override { return m_inner->Size(); }
  DrawStats Present(const DrawList& list, TextureRegistry& textures) override {
    const DrawStats stats = m_inner->Present(list, textures);
    m_now += m_step;
    return stats;
  }
  std::optional<Image> ReadPixels() override { return m_inner->ReadPixels(); }
  Audio& Sound() override { return m_inner->Sound(); }

 private:
  std::unique_ptr<Platform> m_inner;
  double m_step;
  double m_now = 0;
};

}  // namespace view
