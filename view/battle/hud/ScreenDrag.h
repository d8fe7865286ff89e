#pragma once
// Dragging the battlefield to look around: on the full-screen panel behind
// the HUD, a drag moves the battle camera so that the ground under the
// finger stays under it. A drag that starts inside the forbidden rectangle
// (the card bar's corner) is not the camera's.

#include "view/scene/Component.h"
#include "view/scene/NodeHandle.h"
#include "view/ui/PointerEvents.h"

namespace view::battle {

class ScreenDrag : public view::Component, public view::DragHandler {
 public:
  // The rectangle node where drags do not start; none: anywhere.
  view::NodeHandle forbidInDrag;
  // The node with the battle camera's FollowCamera.
  view::NodeHandle camera;

  void OnBeginDrag(const view::PointerEvent& e) override;
  void OnDrag(const view::PointerEvent& e) override;
  void OnEndDrag(const view::PointerEvent& e) override;

  bool Dragging() const { return m_dragging; }

 private:
  bool m_dragging = false;
};

// The window-pixel rectangle (origin top-left) a laid-out UI node covers;
// none for a node outside a screen canvas or not laid out yet.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(view::Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};
bool ScreenRectOf(const view::Scene& scene, view::NodeHandle node, view::WindowSize window, ScreenRect& out);

}  // namespace view::battle
