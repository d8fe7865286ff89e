#pragma once
// The projection of a screen-space camera: window pixels of a viewport
// (origin top-left, y down, z ignored) to clip space.

#include "view/core/Math.h"
#include "view/render/DrawList.h"

namespace view {

inline Mat4 ScreenOrtho(float width, float height) {
  Mat4 m;
  const float sx = width > 0 ? 2.0f / width : 0.0f;
  const float sy = height > 0 ? -2.0f / height : 0.0f;
  m.m[0] = sx;
  m.m[5] = sy;
  m.m[10] = 0.0f;  // every quad on the same depth
  m.m[12] = -1.0f;
  m.m[13] = 1.0f;
  return m;
}

// A quad on the screen: corners counter-clockwise from the bottom-left as
// DrawQuad wants them, with the texture's top row (v = 0) at the top.
inline DrawQuad ScreenQuad(float x, float y, float width, float height, UvRect uv = {}) {
  DrawQuad q;
  q.corner[0] = {x, y + height, 0};
  q.corner[1] = {x + width, y + height, 0};
  q.corner[2] = {x + width, y, 0};
  q.corner[3] = {x, y, 0};
  q.SetUv(uv);
  return q;
}

}  // namespace view
