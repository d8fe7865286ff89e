/*
 * Turns one pointer's press and drag into a direction and moves the ring and knob to match. A
 * press claims the pointer and fixes the centre, follow() measures from that centre on the press
 * and each drag, and release resets the direction. Positions are worked out in the joystick node's
 * local space.
 */
#include "view/ui/Joystick.h"

#include <cmath>

#include "view/scene/Scene.h"
#include "view/ui/UiRaycast.h"

namespace view {

namespace {
Vec2 LocalOf(const Scene& scene, NodeHandle from, NodeHandle node) {
  const Vec3 w = scene.WorldPosition(node);
  const Vec3 p = TransformPoint(AffineInverse(scene.WorldMatrix(from)), w);
  return {p.x, p.y};
}
}  // namespace

void Joystick::placeAt(NodeHandle node, Vec2 local) {
  Scene& scene = GetScene();
  if (scene.Alive(node)) scene.SetWorldPosition(node, TransformPoint(scene.WorldMatrix(Node()), {local.x, local.y, 0}));
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (m_pointer >= 0) return;
  const auto local = ScreenToLocal(GetScene(), Node(), e.position, e.window);
  if (!local) return;
  m_pointer = e.pointerId;
  // Taken once, before the ring is first moved, so later presses cannot replace home with a
  // displaced position.
  if (!m_homeKnown) {
    m_home = GetScene().LocalPosition(background);
    m_homeKnown = true;
  }
  if (dynamic) {
    m_centre = *local;
    placeAt(background, m_centre);
  } else {
    m_centre = GetScene().Alive(background) ? LocalOf(GetScene(), Node(), background) : Vec2{};
  }
  follow(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == m_pointer) follow(e);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId != m_pointer) return;
  m_pointer = -1;
  m_direction = {};
  // The ring goes home before the knob is placed, because the knob is centred on wherever the ring
  // now is.
  if (dynamic && GetScene().Alive(background)) GetScene().SetLocalPosition(background, m_home);
  placeAt(knob, GetScene().Alive(background) ? LocalOf(GetScene(), Node(), background) : m_centre);
}

void Joystick::follow(const PointerEvent& e) {
  const auto local = ScreenToLocal(GetScene(), Node(), e.position, e.window);
  if (!local || radius <= 0) return;
  Vec2 d = (*local - m_centre) * (1.0f / radius);
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // With radius 60, an offset of (90, 120) scales to (1.5, 2), length 2.5, and is cut to (0.6,
  // 0.8); the knob stops at (36, 48) from the centre.
  if (len > 1) d = d * (1.0f / len);
  m_direction = d;
  placeAt(knob, m_centre + d * radius);
}

}  // namespace view
