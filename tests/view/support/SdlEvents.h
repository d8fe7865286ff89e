#pragma once
// SDL input pushed into SDL's own queue, as the window system would deliver
// it: the left mouse button and its motion, and fingers (0..1 of the window).
// While a test pushes pointer events, OnlyPushedMouse keeps the real mouse
// out of the queue.

#include <SDL.h>
#include <gtest/gtest.h>

#include "view/platform/sdl/SdlEventPush.h"

namespace view::testing {

inline void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

inline void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Windowed tests share one X server: as other tests' windows open and close
// over the real pointer, the window system tells this window that the mouse
// entered or moved, and SDL queues that as mouse motion in the middle of a
// pushed drag. While this lives such events are dropped; pushed events name
// no window, the window system's name the window, so only those go.
class OnlyPushedMouse {
 public:
  OnlyPushedMouse() {
    SDL_GetEventFilter(&m_filter, &m_data);
    IgnoreWindowMouse();
  }
  ~OnlyPushedMouse() { SDL_SetEventFilter(m_filter, m_data); }
  OnlyPushedMouse(const OnlyPushedMouse&) = delete;
  OnlyPushedMouse& operator=(const OnlyPushedMouse&) = delete;

 private:
  SDL_EventFilter m_filter = nullptr;
  void* m_data = nullptr;
};

}  // namespace view::testing
