#include "view/stage/Stage.h"

#include <algorithm>

#include "view/ui/UiLayout.h"

namespace view {

Stage::Stage(Platform& platform, NotificationBus& bus, Assets& assets, Font* font)
    : m_platform(&platform), m_bus(&bus), m_assets(&assets), m_font(font), m_loads(assets, m_scene) {}

bool Stage::Frame() {
  const double now = m_platform->Now();
  const float step = m_last < 0 ? 0.0f : static_cast<float>(std::clamp(now - m_last, 0.0, 0.25));
  m_last = now;
  m_delta = step * std::max(timeScale, 0.0f);

  m_bus->Drain();
  const WindowSize window = m_platform->Size();
  // Hit tests need this frame's rectangles (a resize, a screen opened).
  LayoutUi(m_scene, window);
  InputEvent event;
  bool quit = false;
  while (m_platform->PollEvent(event)) {
    if (event.kind == InputKind::Quit) quit = true;
    m_events.Handle(event, window);
    const bool pointer = event.kind == InputKind::PointerDown || event.kind == InputKind::PointerMove ||
                         event.kind == InputKind::PointerUp;
    if (onInput) onInput(event, pointer && m_events.IsPointerOverUi(event.pointerId));
  }
  if (quit) return false;

  m_loads.Update();
  m_scene.Update(m_delta);
  m_tweens.Update(m_delta);
  LayoutUi(m_scene, window);
  m_builder.Build(m_scene, window, m_list, m_font);
  m_stats = m_platform->Present(m_list, m_assets->Textures());
  m_scene.EndFrame();
  return true;
}

}  // namespace view
