#pragma once
// SDL events as the platform hands them over. The mouse is pointer 0
// (left button only; the other buttons are not pointers); each finger takes
// the lowest free pointer id from 1 for as long as it touches. Touch
// positions are scaled from SDL's 0..1 to window pixels. The mouse events
// SDL makes up from touches are dropped, so a finger is not also a mouse.
// A held key is one KeyDown: SDL's key repeats are dropped.

#include <SDL.h>

#include <array>

#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"

namespace view {

class SdlInput {
 public:
  static constexpr int kMaxFingers = 10;

  // False when the event means nothing to the client.
  bool Map(const SDL_Event& event, WindowSize window, InputEvent& out);

 private:
  int fingerSlot(SDL_FingerID finger, bool claim);
  struct Finger {
    bool used = false;
    SDL_FingerID id = 0;
  };
  std::array<Finger, kMaxFingers> m_fingers{};
};

}  // namespace view
