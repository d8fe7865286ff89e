#pragma once
// Input as the platform hands it over: window pixels, origin top-left. Mouse
// and touch both arrive as pointers; the mouse is pointer 0, touches count up
// from 1. The Null backend replays a script of these.

#include <cstdint>

namespace view {

enum class InputKind : std::uint8_t {
  PointerDown,
  PointerMove,
  PointerUp,
  Wheel,      // y: lines, up positive
  KeyDown,
  KeyUp,
  Resize,     // x, y: the new window size
  Quit,
};

struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  int pointerId = 0;
  float x = 0, y = 0;
  // Key events: the key's name as SDL spells it ("Escape", "Space", "A", "Left").
  char key[16] = {};
};

}  // namespace view
