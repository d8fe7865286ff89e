// The input script's events as SDL events on the window's queue: the mouse
// as the left button, fingers as touches of one device (positions 0..1 of
// the window), keys by their SDL names.

#include "tools/ostrelle/SdlInputFeed.h"

#include <SDL.h>

#include <cstdio>

// Fills in at most one SDL event per call and queues it. An unknown key or an unhandled kind
// returns before anything is queued.
void PushSdlInput(const view::InputEvent& event, view::WindowSize window) {
  using view::InputKind;
  // No branch below sets windowID. pushedMouseOnly keeps a mouse event just when that field is 0,
  // so naming a real window here would get scripted mouse input dropped once IgnoreWindowMouse has
  // run.
  SDL_Event e{};
  // Pointer 0 is the mouse; ids from 1 up become finger ids.
  const bool finger = event.pointerId > 0;
  switch (event.kind) {
    case InputKind::PointerDown:
    case InputKind::PointerUp:
    case InputKind::PointerMove:
      if (finger) {
        e.type = event.kind == InputKind::PointerDown ? SDL_FINGERDOWN
                 : event.kind == InputKind::PointerUp ? SDL_FINGERUP
                                                      : SDL_FINGERMOTION;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = event.pointerId;
        // SDL takes touch positions as fractions of the window: x 320 in a window 1280 wide
        // becomes 0.25. Both window sizes must be above zero.
        e.tfinger.x = event.x / static_cast<float>(window.width);
        e.tfinger.y = event.y / static_cast<float>(window.height);
        e.tfinger.pressure = 1;
      } else if (event.kind == InputKind::PointerMove) {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(event.x);
        e.motion.y = static_cast<Sint32>(event.y);
      } else {
        e.type = event.kind == InputKind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = event.kind == InputKind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(event.x);
        e.button.y = static_cast<Sint32>(event.y);
      }
      break;
    case InputKind::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = static_cast<Sint32>(event.y);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case InputKind::KeyDown:
    case InputKind::KeyUp: {
      // SDL's lookup ignores the case of a single letter, so "W" and "w" give the same key.
      const SDL_Keycode key = SDL_GetKeyFromName(event.key);
      if (key == SDLK_UNKNOWN) {
        std::fprintf(stderr, "ostrelle: input script: SDL knows no key \"%s\"\n", event.key);
        return;
      }
      e.type = event.kind == InputKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = event.kind == InputKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      break;
    }
    default:
      return;
  }
  // A failed push gives a negative result; an event the filter drops gives 0 and prints nothing.
  if (SDL_PushEvent(&e) < 0) std::fprintf(stderr, "ostrelle: input script: %s\n", SDL_GetError());
}

namespace {

// Returning 1 keeps the event and 0 drops it. Keys and touches reach the default and pass.
int SDLCALL pushedMouseOnly(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION: return e->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e->button.windowID == 0;
    case SDL_MOUSEWHEEL: return e->wheel.windowID == 0;
    default: return 1;
  }
}

}  // namespace

void IgnoreWindowMouse() {
  SDL_FilterEvents(&pushedMouseOnly, nullptr);  // what is queued already
  // SDL holds one such filter, so a later call elsewhere would replace this one and end the
  // dropping.
  SDL_SetEventFilter(&pushedMouseOnly, nullptr);
}
