#pragma once
// Pointer events as UI components receive them, and the interfaces a
// component implements to receive them (any mix; the event system looks for
// the nearest node, from the one hit upwards, whose enabled component
// implements the interface in question).

#include "view/core/Math.h"
#include "view/platform/Platform.h"
#include "view/scene/NodeHandle.h"

namespace view {

struct PointerEvent {
  int pointerId = 0;          // 0 the mouse, touches from 1
  Vec2 position;              // window pixels, origin top-left
  Vec2 delta;                 // since the pointer's previous event
  Vec2 pressPosition;
  NodeHandle hit;             // the top-most raycast target under the pointer now
  bool dragging = false;
  WindowSize window;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
  // False: the drag begins with the first move, not after the threshold
  // (sliders, joysticks).
  virtual bool UseDragThreshold() const { return true; }
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& e) = 0;
  virtual void OnPointerExit(const PointerEvent& e) = 0;
};

// A graphic's node (or an ancestor's) may refuse hits: the dragged card
// answers false so the ground under it can be hit.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screen) const = 0;
};

}  // namespace view
