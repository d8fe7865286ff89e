#pragma once
// Turns the platform's pointer events into UI events, per pointer id. The
// rules, as UI toolkits have them:
// - Down: the top-most raycast target under the pointer is hit; the nearest
//   PointerDownHandler from it upwards gets OnPointerDown and becomes the
//   pressed widget (the nearest click handler when no one handles down).
//   The nearest DragHandler becomes the drag target.
// - Move while down: once the pointer has moved dragThreshold pixels from
//   the press (at once for handlers that ask so), the drag target gets
//   OnBeginDrag, then OnDrag on every move, wherever the pointer is: a drag
//   that leaves its widget keeps going to it. When the drag target is not the
//   pressed widget (a list dragged from one of its buttons), the pressed
//   widget gets OnPointerUp at that moment and no click follows.
// - Up: the pressed widget gets OnPointerUp, wherever the pointer is; then
//   OnPointerClick when the click handler under the pointer now is the one
//   under it at the press (so leaving and coming back before the release
//   still clicks); then the drag target gets OnEndDrag.
// - Enter/exit follow the pointer over PointerEnterHandlers, pressed or not.
// Handlers whose node was destroyed in between are skipped.

#include <vector>

#include "view/platform/InputEvent.h"
#include "view/platform/Platform.h"
#include "view/scene/NodeHandle.h"
#include "view/ui/PointerEvents.h"

namespace view {

class Scene;

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : m_scene(&scene) {}

  float dragThreshold = 10;  // pixels

  // Feeds one event; pointer kinds only, others are ignored. True when a
  // pointer down hit a UI raycast target (the world below should not take it).
  bool Handle(const InputEvent& event, WindowSize window);

  // Whether the pointer's press, or its position now, is over the UI.
  bool IsPointerOverUi(int pointerId) const;
  int PressedCount() const;
  NodeHandle PressedWidget(int pointerId) const;
  NodeHandle DragTarget(int pointerId) const;
  bool IsDragging(int pointerId) const;

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    Vec2 position, pressPosition;
    NodeHandle hit, pressed, clickTarget, dragTarget, hover;
    bool dragging = false, eligibleForClick = false, useThreshold = true;
  };
  Pointer& pointer(int id);
  const Pointer* find(int id) const;
  PointerEvent eventFor(const Pointer& p, Vec2 delta, WindowSize window) const;
  void updateHover(Pointer& p, WindowSize window);
  void down(Pointer& p, WindowSize window);
  void move(Pointer& p, Vec2 delta, WindowSize window);
  void up(Pointer& p, WindowSize window);

  Scene* m_scene;  // the scene the UI lives in; outlives the event system
  std::vector<Pointer> m_pointers;
};

}  // namespace view
