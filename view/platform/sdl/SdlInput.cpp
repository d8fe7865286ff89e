/*
 * Turns one SDL event at a time into an InputEvent, or refuses it. Mouse, wheel, key and window
 * events are judged from the event alone, while touches also go through a slot table kept between
 * calls, so one object must see a finger's press, motion and lift in order.
 */
#include "view/platform/sdl/SdlInput.h"

#include <cstring>

namespace view {

// Looks for the finger before any free slot, so a repeated press keeps its slot. With A in slot 0
// and B in slot 1, lifting A lets C take slot 0 while B stays put.
int SdlInput::fingerSlot(SDL_FingerID finger, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (m_fingers[i].used && m_fingers[i].id == finger) return i;
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i)
    if (!m_fingers[i].used) {
      m_fingers[i] = Finger{true, finger};
      return i;
    }
  return -1;  // more fingers than we track: ignored
}

bool SdlInput::Map(const SDL_Event& event, WindowSize window, InputEvent& out) {
  out = InputEvent{};
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      out.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputKind::PointerDown : InputKind::PointerUp;
      out.x = static_cast<float>(event.button.x);
      out.y = static_cast<float>(event.button.y);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      out.kind = InputKind::PointerMove;
      out.x = static_cast<float>(event.motion.x);
      out.y = static_cast<float>(event.motion.y);
      return true;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      out.kind = InputKind::Wheel;
      out.x = static_cast<float>(event.wheel.x);
      out.y = static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a press claims a slot, so the motion and lift of an untracked finger are dropped as
      // its press was.
      const int slot = fingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) return false;
      out.kind = event.type == SDL_FINGERDOWN   ? InputKind::PointerDown
                 : event.type == SDL_FINGERUP ? InputKind::PointerUp
                                              : InputKind::PointerMove;
      out.pointerId = slot + 1;
      // For example, 0.5 across a window 1280 wide gives 640.
      out.x = event.tfinger.x * static_cast<float>(window.width);
      out.y = event.tfinger.y * static_cast<float>(window.height);
      // Freed only after pointerId is set, so the lift still carries the id of its press.
      if (event.type == SDL_FINGERUP) m_fingers[slot].used = false;
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return false;
      out.kind = event.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
      const char* name = SDL_GetKeyName(event.key.keysym.sym);
      // strncpy adds no terminator to a name that fills the count; the last byte relies on the
      // reset of `out` above.
      std::strncpy(out.key, name ? name : "", sizeof out.key - 1);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return false;
      out.kind = InputKind::Resize;
      out.x = static_cast<float>(event.window.data1);
      out.y = static_cast<float>(event.window.data2);
      return true;
    case SDL_QUIT:
      out.kind = InputKind::Quit;
      return true;
    default:
      return false;
  }
}

}  // namespace view
