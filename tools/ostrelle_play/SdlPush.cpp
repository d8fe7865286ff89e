// Input events into SDL's own queue, as the window system delivers them.

#include <SDL.h>

#include "tools/ostrelle_play/PlayInput.h"

namespace ostrelle_play {

namespace {

int SDLCALL OnlyPushed(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION: return e->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e->button.windowID == 0;
    case SDL_MOUSEWHEEL: return e->wheel.windowID == 0;
    default: return 1;
  }
}

}  // namespace

void KeepOnlyPushedPointer() {
  SDL_FilterEvents(&OnlyPushed, nullptr);
  SDL_SetEventFilter(&OnlyPushed, nullptr);
}

bool PushWindowEvent(const view::InputEvent& event) {
  SDL_Event e{};
  const int x = static_cast<int>(event.x), y = static_cast<int>(event.y);
  switch (event.kind) {
    case view::InputKind::PointerMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
      break;
    case view::InputKind::PointerDown:
    case view::InputKind::PointerUp:
      e.type = event.kind == view::InputKind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
      e.button.state = event.kind == view::InputKind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
      break;
    case view::InputKind::KeyDown:
    case view::InputKind::KeyUp:
      e.type = event.kind == view::InputKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = event.kind == view::InputKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = SDL_GetKeyFromName(event.key);
      e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
      break;
    default:
      return false;
  }
  return SDL_PushEvent(&e) == 1;
}

}  // namespace ostrelle_play
