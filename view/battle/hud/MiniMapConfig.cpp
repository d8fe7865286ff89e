/*
 * Sizes the mini-map frame to the map and, late in each frame, turns its laid-out screen rectangle
 * into the camera's viewport.
 */
#include "view/battle/hud/MiniMapConfig.h"

#include <algorithm>

#include "view/battle/hud/ScreenDrag.h"
#include "view/scene/Camera.h"
#include "view/scene/Scene.h"
#include "view/ui/RectTransform.h"

namespace view::battle {

void MiniMapConfig::SetSize(view::Vec2 mapSize) {
  auto* rect = GetScene().Get<view::RectTransform>(Node());
  if (!rect) return;
  // At height 180 a 100 by 50 map gives 360 wide; 1000 by 100 is held at 2.5, so 450. A map
  // without a size gives a square.
  const float aspect = mapSize.x > 0 && mapSize.y > 0 ? std::clamp(mapSize.x / mapSize.y, 0.4f, maxAspect) : 1.0f;
  rect->sizeDelta = {height * aspect, height};
}

void MiniMapConfig::PlaceCamera(view::WindowSize window) {
  auto* cam = GetScene().Get<view::Camera>(camera);
  if (!cam) return;
  ScreenRect r;
  if (window.width <= 0 || window.height <= 0 || !ScreenRectOf(GetScene(), Node(), window, r)) {
    cam->viewportWidth = cam->viewportHeight = 0;
    return;
  }
  const float w = static_cast<float>(window.width), h = static_cast<float>(window.height);
  // Viewport values are fractions of the window.
  cam->viewportX = r.x / w;
  cam->viewportY = r.y / h;
  cam->viewportWidth = r.width / w;
  cam->viewportHeight = r.height / h;
}

void MiniMapConfig::OnLateUpdate(float) { PlaceCamera(m_window); }

}  // namespace view::battle
