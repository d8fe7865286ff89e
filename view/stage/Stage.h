#pragma once
// One scene on the platform, stepped a frame at a time in the order the
// screens rely on:
//   1. the bus delivers what other threads posted;
//   2. the window's events: pointers to the UI first, then every event to
//      onInput with whether the UI holds that pointer (the battlefield takes
//      the rest); a quit event ends the loop;
//   3. due asynchronous loads complete;
//   4. timers and components update (OnStart, OnUpdate, OnLateUpdate);
//   5. tweens step;
//   6. UI layout, the draw list, Present;
//   7. nodes destroyed during the frame are freed.
// Frame time is the platform clock's step (at most a quarter second, so a
// stall does not fling everything), times timeScale.

#include <functional>

#include "view/anim/Tweens.h"
#include "view/assets/AsyncLoads.h"
#include "view/bus/NotificationBus.h"
#include "view/platform/Platform.h"
#include "view/render/DrawList.h"
#include "view/scene/DrawListBuilder.h"
#include "view/scene/Scene.h"
#include "view/ui/EventSystem.h"

namespace view {

class Font;

// Wall-clock seconds of the last frame's parts, for the frame-time
// benchmark: the updates (loads, components, tweens), the UI layout with the
// draw list, and Present.
struct StageFrameTimes {
  double update = 0;
  double build = 0;
  double present = 0;
};

class Stage {
 public:
  // The platform, bus, assets and font belong to the application and outlive
  // the stage; the font may be null (texts draw nothing).
  Stage(Platform& platform, NotificationBus& bus, Assets& assets, Font* font);

  Scene& GetScene() { return m_scene; }
  EventSystem& Events() { return m_events; }
  Tweens& GetTweens() { return m_tweens; }
  AsyncLoads& Loads() { return m_loads; }
  NotificationBus& Bus() { return *m_bus; }

  std::function<void(const InputEvent& event, bool overUi)> onInput;
  float timeScale = 1;

  // One frame; false once the platform has asked to quit (nothing is
  // drawn in that frame).
  bool Frame();
  float DeltaTime() const { return m_delta; }
  const DrawList& LastDrawList() const { return m_list; }
  DrawStats LastStats() const { return m_stats; }
  const StageFrameTimes& LastTimes() const { return m_times; }

 private:
  Platform* m_platform;
  NotificationBus* m_bus;
  Assets* m_assets;
  Font* m_font;
  Scene m_scene;
  EventSystem m_events{m_scene};
  Tweens m_tweens{m_scene};
  AsyncLoads m_loads;
  DrawListBuilder m_builder;
  DrawList m_list;
  DrawStats m_stats;
  StageFrameTimes m_times;
  double m_last = -1;
  float m_delta = 0;
};

}  // namespace view
