/*
 * Frame drives the stage's members through one step on a single clock reading and window size, so
 * hit tests, layout and drawing agree on both. A quit returns before loads, updates and drawing.
 */
#include "view/stage/Stage.h"

#include <algorithm>
#include <chrono>

#include "view/ui/UiLayout.h"

namespace view {

Stage::Stage(Platform& platform, NotificationBus& bus, Assets& assets, Font* font)
    : m_platform(&platform), m_bus(&bus), m_assets(&assets), m_font(font), m_loads(assets, m_scene) {}

bool Stage::Frame() {
  const double now = m_platform->Now();
  // m_last starts at -1, so the first frame steps by 0. Later a 2 s stall counts as 0.25 s, which
  // timeScale 2 makes 0.5 s.
  const float step = m_last < 0 ? 0.0f : static_cast<float>(std::clamp(now - m_last, 0.0, 0.25));
  m_last = now;
  m_delta = step * std::max(timeScale, 0.0f);

  m_bus->Drain();
  const WindowSize window = m_platform->Size();
  // Hit tests need this frame's rectangles (a resize, a screen opened):
  // laid out before the first event, and not at all in a frame without one.
  InputEvent event;
  bool quit = false;
  bool laidOut = false;
  while (m_platform->PollEvent(event)) {
    if (!laidOut) LayoutUi(m_scene, window);
    laidOut = true;
    // The queue is still drained, and later events still reach the handlers.
    if (event.kind == InputKind::Quit) quit = true;
    m_events.Handle(event, window);
    const bool pointer = event.kind == InputKind::PointerDown || event.kind == InputKind::PointerMove ||
                         event.kind == InputKind::PointerUp;
    if (onInput) onInput(event, pointer && m_events.IsPointerOverUi(event.pointerId));
  }
  if (quit) return false;

  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  const auto started = Clock::now();
  m_loads.Update();
  m_scene.Update(m_delta);
  m_tweens.Update(m_delta);
  const auto updated = Clock::now();
  // Laid out again, since the updates and tweens may have changed the UI after the events' layout.
  LayoutUi(m_scene, window);
  m_builder.Build(m_scene, window, m_list, m_font);
  const auto built = Clock::now();
  m_stats = m_platform->Present(m_list, m_assets->Textures());
  const auto presented = Clock::now();
  m_times = {seconds(started, updated), seconds(updated, built), seconds(built, presented)};
  m_scene.EndFrame();
  return true;
}

}  // namespace view
