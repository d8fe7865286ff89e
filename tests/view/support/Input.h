#pragma once
// Pointer events as the platform hands them over (window pixels, top-left).

#include "view/platform/InputEvent.h"

namespace viewtest {

inline view::InputEvent Pointer(view::InputKind kind, int id, float x, float y) {
  view::InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  e.x = x;
  e.y = y;
  return e;
}

}  // namespace viewtest
