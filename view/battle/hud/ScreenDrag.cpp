/*
 * Turns pointer drags on the panel into BeginDrag, Drag and EndDrag calls on the camera's
 * FollowCamera. m_dragging is set only by an accepted start, so the moves and the end of a refused
 * drag are ignored.
 */
#include "view/battle/hud/ScreenDrag.h"

#include <algorithm>

#include "view/scene/FollowCamera.h"
#include "view/scene/Scene.h"

namespace view::battle {

// On false, `out` is left untouched. The y axis is flipped: in a window 720 high, a node spanning
// 50 to 200 from the bottom gets y = 520 and height 150. The min and max keep the sizes positive
// when a mirrored scale swaps the corners.
bool ScreenRectOf(const view::Scene& scene, view::NodeHandle node, view::WindowSize window, ScreenRect& out) {
  const view::UiRect* rect = scene.GetUiRect(node);
  if (!rect || !rect->screenSpace || !scene.ActiveInHierarchy(node)) return false;
  // Screen canvases place their nodes in window pixels, origin bottom-left.
  const view::Mat4& world = scene.WorldMatrix(node);
  const view::Vec3 a = view::TransformPoint(world, {-rect->pivot.x * rect->size.x, -rect->pivot.y * rect->size.y, 0});
  const view::Vec3 b =
      view::TransformPoint(world, {(1 - rect->pivot.x) * rect->size.x, (1 - rect->pivot.y) * rect->size.y, 0});
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
  out = {left, static_cast<float>(window.height) - top, right - left, top - bottom};
  return true;
}

void ScreenDrag::OnBeginDrag(const view::PointerEvent& e) {
  ScreenRect forbidden;
  // A dead, hidden or not laid out rectangle forbids nothing.
  if (GetScene().Alive(forbidInDrag) && ScreenRectOf(GetScene(), forbidInDrag, e.window, forbidden) &&
      forbidden.Contains(e.pressPosition))
    return;
  auto* follow = GetScene().Get<view::FollowCamera>(camera);
  if (!follow) return;
  m_dragging = true;
  // From where the finger went down, so the threshold's pixels count too.
  follow->BeginDrag(e.pressPosition, e.window);
  follow->Drag(e.position, e.window);
}

void ScreenDrag::OnDrag(const view::PointerEvent& e) {
  if (!m_dragging) return;
  if (auto* follow = GetScene().Get<view::FollowCamera>(camera)) follow->Drag(e.position, e.window);
}

void ScreenDrag::OnEndDrag(const view::PointerEvent&) {
  if (!m_dragging) return;
  // Cleared before the camera lookup, so the drag ends even if the camera has gone.
  m_dragging = false;
  if (auto* follow = GetScene().Get<view::FollowCamera>(camera)) follow->EndDrag();
}

}  // namespace view::battle
