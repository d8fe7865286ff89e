#pragma once
// An on-screen joystick: a pointer pressed on its area and dragged gives a
// direction in [-1, 1]^2 (length at most 1, y up), the offset from the
// centre over the radius. The knob follows the offset. In dynamic mode the
// ring (background) re-centres where the finger lands and returns home on
// release; otherwise the centre is the ring's. One pointer at a time.

#include "view/scene/Component.h"
#include "view/ui/PointerEvents.h"

namespace view {

class Joystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  float radius = 60;  // canvas units
  bool dynamic = false;
  NodeHandle background;  // the ring: a child of the joystick's node
  NodeHandle knob;

  Vec2 Direction() const { return m_direction; }
  bool Dragging() const { return m_pointer >= 0; }
  int PointerId() const { return m_pointer; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  bool UseDragThreshold() const override { return false; }

 private:
  void follow(const PointerEvent& e);
  void placeAt(NodeHandle node, Vec2 local);

  Vec2 m_centre;  // in the joystick node's local units
  Vec2 m_direction;
  int m_pointer = -1;
  Vec3 m_home;  // the ring's local position, taken at the first press
  bool m_homeKnown = false;
};

}  // namespace view
