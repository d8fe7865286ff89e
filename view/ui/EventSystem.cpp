/*
 * Each pointer id has one record that lasts across events, and handlers are driven from it.
 * Handle() stores the new position and raycast hit first, then updates hover, and only then runs
 * the press, move or release step, so handlers see current data. down() picks the targets for the
 * whole press, move() may hand the press over to a drag, and up() delivers the endings and clears
 * the targets. Targets are kept as node handles and looked up again before each call, since an
 * earlier callback may have disabled or destroyed them.
 */
#include "view/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "view/scene/Scene.h"
#include "view/ui/UiRaycast.h"

namespace view {

namespace {

// The handler of type T on exactly this node (enabled, node active).
template <class T>
T* HandlerOn(const Scene& scene, NodeHandle node) {
  if (!scene.ActiveInHierarchy(node)) return nullptr;
  // The handler interfaces are not derived from Component, so this is a cross-cast; the first
  // enabled match in component order wins.
  for (Component* c : scene.Components(node))
    if (auto* h = dynamic_cast<T*>(c); h && c->enabled) return h;
  return nullptr;
}

// The nearest node from `node` upwards with a handler of type T.
template <class T>
NodeHandle NearestHandler(const Scene& scene, NodeHandle node) {
  // A node whose handler is disabled is passed over, so an ancestor's handler can take the event.
  for (NodeHandle n = node; scene.Alive(n); n = scene.Parent(n))
    if (HandlerOn<T>(scene, n)) return n;
  return {};
}

}  // namespace

EventSystem::Pointer& EventSystem::pointer(int id) {
  for (Pointer& p : m_pointers)
    if (p.id == id) return p;
  // Records are not removed on release. Adding one may move the vector, so references to other
  // records do not survive it.
  Pointer& p = m_pointers.emplace_back();
  p.id = id;
  return p;
}

const EventSystem::Pointer* EventSystem::find(int id) const {
  for (const Pointer& p : m_pointers)
    if (p.id == id) return &p;
  return nullptr;
}

PointerEvent EventSystem::eventFor(const Pointer& p, Vec2 delta, WindowSize window) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.hit = p.hit;
  e.dragging = p.dragging;
  e.window = window;
  return e;
}

bool EventSystem::Handle(const InputEvent& event, WindowSize window) {
  if (event.kind != InputKind::PointerDown && event.kind != InputKind::PointerMove &&
      event.kind != InputKind::PointerUp)
    return false;
  Pointer& p = pointer(event.pointerId);
  const Vec2 at{event.x, event.y};
  // Only move() forwards this; presses, releases and hover changes send an empty delta.
  const Vec2 delta = at - p.position;
  p.position = at;
  p.hit = RaycastUiTop(*m_scene, at, window);
  switch (event.kind) {
    case InputKind::PointerDown:
      if (p.down) up(p, window);  // a lost release: finish the old press first
      updateHover(p, window);
      down(p, window);
      return bool(p.hit);
    case InputKind::PointerMove:
      updateHover(p, window);
      move(p, delta, window);
      return false;
    default:
      updateHover(p, window);
      up(p, window);
      // This has to follow up(), which still needs the hit to decide on the click. Clearing it
      // sends the exit and stops IsPointerOverUi() reporting a lifted touch.
      if (p.id != 0) {  // a touch ends where it lifts: nothing hovers any more
        p.hit = {};
        updateHover(p, window);
      }
      return false;
  }
}

void EventSystem::updateHover(Pointer& p, WindowSize window) {
  const NodeHandle now = NearestHandler<PointerEnterHandler>(*m_scene, p.hit);
  // Handler nodes are compared, not hits: moving between two children of one handler sends neither
  // exit nor enter.
  if (now == p.hover) return;
  const PointerEvent e = eventFor(p, {}, window);
  if (auto* old = HandlerOn<PointerEnterHandler>(*m_scene, p.hover)) old->OnPointerExit(e);
  p.hover = now;
  if (auto* entered = HandlerOn<PointerEnterHandler>(*m_scene, now)) entered->OnPointerEnter(e);
}

void EventSystem::down(Pointer& p, WindowSize window) {
  p.down = true;
  p.pressPosition = p.position;
  p.dragging = false;
  p.eligibleForClick = true;
  const PointerEvent e = eventFor(p, {}, window);
  const NodeHandle downTarget = NearestHandler<PointerDownHandler>(*m_scene, p.hit);
  p.clickTarget = NearestHandler<PointerClickHandler>(*m_scene, p.hit);
  // A widget with only a click handler is still tracked as pressed, but gets no OnPointerDown,
  // which goes to downTarget alone.
  p.pressed = downTarget ? downTarget : p.clickTarget;
  p.dragTarget = NearestHandler<DragHandler>(*m_scene, p.hit);
  const auto* drag = HandlerOn<DragHandler>(*m_scene, p.dragTarget);
  p.useThreshold = !drag || drag->UseDragThreshold();
  // Called last, so the handler can already query the new press through PressedWidget() or
  // DragTarget().
  if (auto* h = HandlerOn<PointerDownHandler>(*m_scene, downTarget)) h->OnPointerDown(e);
}

void EventSystem::move(Pointer& p, Vec2 delta, WindowSize window) {
  if (!p.down || !p.dragTarget) return;
  if (!p.dragging) {
    const Vec2 d = p.position - p.pressPosition;
    // With a threshold of 10, a press at (100, 100) moved to (106, 107) is about 9.2 pixels away
    // and waits; at (106, 108) it is exactly 10 and the drag begins.
    if (p.useThreshold && std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
    // When one node is both pressed and drag target, it keeps its press and may still be clicked
    // after the drag.
    if (p.pressed && p.pressed != p.dragTarget) {
      if (auto* h = HandlerOn<PointerUpHandler>(*m_scene, p.pressed)) h->OnPointerUp(eventFor(p, delta, window));
      p.pressed = {};
      p.eligibleForClick = false;
    }
    // Set between the two calls: the OnPointerUp above sees dragging false, OnBeginDrag sees it
    // true.
    p.dragging = true;
    if (auto* h = HandlerOn<DragHandler>(*m_scene, p.dragTarget)) h->OnBeginDrag(eventFor(p, delta, window));
  }
  if (auto* h = HandlerOn<DragHandler>(*m_scene, p.dragTarget)) h->OnDrag(eventFor(p, delta, window));
}

void EventSystem::up(Pointer& p, WindowSize window) {
  if (!p.down) return;
  // Taken before the state is reset, so the callbacks below can tell from `dragging` that a drag
  // is ending.
  const PointerEvent e = eventFor(p, {}, window);
  if (auto* h = HandlerOn<PointerUpHandler>(*m_scene, p.pressed)) h->OnPointerUp(e);
  // The click handler is searched for again after OnPointerUp has run, so one disabled by that
  // call gets no click.
  if (p.eligibleForClick && p.clickTarget && NearestHandler<PointerClickHandler>(*m_scene, p.hit) == p.clickTarget)
    if (auto* h = HandlerOn<PointerClickHandler>(*m_scene, p.clickTarget)) h->OnPointerClick(e);
  if (p.dragging)
    if (auto* h = HandlerOn<DragHandler>(*m_scene, p.dragTarget)) h->OnEndDrag(e);
  p.down = false;
  p.dragging = false;
  p.pressed = p.clickTarget = p.dragTarget = {};
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
  const Pointer* p = find(pointerId);
  // The second half keeps the pointer on the UI while a drag has left its widget; a press that
  // found no handler counts only while it is over a target.
  return p && (bool(p->hit) || (p->down && (p->pressed || p->dragTarget)));
}

int EventSystem::PressedCount() const {
  return static_cast<int>(std::count_if(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.down; }));
}

NodeHandle EventSystem::PressedWidget(int pointerId) const {
  const Pointer* p = find(pointerId);
  // Becomes empty in mid-press when a drag passes to a different node.
  return p && p->down ? p->pressed : NodeHandle{};
}

NodeHandle EventSystem::DragTarget(int pointerId) const {
  const Pointer* p = find(pointerId);
  return p && p->down ? p->dragTarget : NodeHandle{};
}

bool EventSystem::IsDragging(int pointerId) const {
  const Pointer* p = find(pointerId);
  return p && p->dragging;
}

}  // namespace view
