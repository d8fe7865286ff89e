/*
 * Turns the program's own input events into SDL events and queues them, so they reach the program
 * by the same route as real input. PushSdlEvent picks the SDL form, PointerEvent fills in mouse or
 * finger data, and Push queues the result. IgnoreWindowMouse shuts out mouse events that belong to
 * a window, leaving the pushed ones as the pointer's source.
 */
#include "view/platform/sdl/SdlEventPush.h"

#include <SDL.h>

namespace view {

namespace {

// Returns false so that callers can fail in one return statement; a null `error` discards the
// message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool Push(SDL_Event& e, std::string* error) {
  // SDL_PushEvent returns 1 when queued, 0 when an event filter dropped the event and a negative
  // value on failure; anything but 1 counts as refused.
  if (SDL_PushEvent(&e) == 1) return true;
  return Fail(error, std::string("SDL refused the event: ") + SDL_GetError());
}

void PointerEvent(const InputEvent& event, WindowSize window, SDL_Event& e) {
  const bool down = event.kind == InputKind::PointerDown;
  if (event.pointerId > 0) {
    e.type = down                                 ? SDL_FINGERDOWN
             : event.kind == InputKind::PointerUp ? SDL_FINGERUP
                                                  : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = event.pointerId;
    // SDL gives finger positions as fractions of the window: x 320 in a width of 1280 becomes
    // 0.25. A window without size gives 0 rather than a division by zero.
    e.tfinger.x = window.width > 0 ? event.x / static_cast<float>(window.width) : 0.0f;
    e.tfinger.y = window.height > 0 ? event.y / static_cast<float>(window.height) : 0.0f;
    e.tfinger.pressure = 1;
  } else if (event.kind == InputKind::PointerMove) {
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(event.x);
    e.motion.y = static_cast<Sint32>(event.y);
  } else {
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(event.x);
    e.button.y = static_cast<Sint32>(event.y);
  }
}

// An SDL event filter: 0 drops the event, anything else keeps it. SDL numbers windows from 1, so
// mouse events tied to a window go, while those with window 0 pass, as do keys, touches and the
// rest.
int SDLCALL PushedMouseOnly(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION: return e->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e->button.windowID == 0;
    case SDL_MOUSEWHEEL: return e->wheel.windowID == 0;
    default: return 1;
  }
}

}  // namespace

bool PushSdlEvent(const InputEvent& event, WindowSize window, std::string* error) {
  SDL_Event e{};
  switch (event.kind) {
    case InputKind::PointerDown:
    case InputKind::PointerUp:
    case InputKind::PointerMove:
      PointerEvent(event, window, e);
      break;
    case InputKind::Wheel:
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = static_cast<Sint32>(event.y);
      e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case InputKind::KeyDown:
    case InputKind::KeyUp: {
      // The name is looked up as a key code, and the scancode is derived from that through the
      // current keyboard layout.
      const SDL_Keycode key = SDL_GetKeyFromName(event.key);
      if (key == SDLK_UNKNOWN) return Fail(error, std::string("SDL knows no key \"") + event.key + "\"");
      e.type = event.kind == InputKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = event.kind == InputKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      break;
    }
    // Resize and Quit end up here and are refused.
    default:
      return Fail(error, "not a window input event");
  }
  return Push(e, error);
}

bool PushSdlClick(float x, float y, std::string* error) {
  InputEvent e;
  e.x = x;
  e.y = y;
  e.kind = InputKind::PointerDown;
  // The empty size argument does not matter: pointer 0 takes the mouse path, which uses pixels. If
  // the press is refused, no lone release is sent.
  if (!PushSdlEvent(e, {}, error)) return false;
  e.kind = InputKind::PointerUp;
  return PushSdlEvent(e, {}, error);
}

void IgnoreWindowMouse() {
  SDL_FilterEvents(&PushedMouseOnly, nullptr);  // what is queued already
  // The filter set here judges events as they are added, so it cannot replace the pass over the
  // queue above.
  SDL_SetEventFilter(&PushedMouseOnly, nullptr);
}

}  // namespace view
