/*
 * Keeps a look point on the ground and puts the node at that point plus the offset. Following,
 * dragging and SetLookPoint change m_look and then call place, which applies the bounds. Following
 * runs in the late update, after the nodes' OnUpdate calls.
 */
#include "view/scene/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "view/scene/Scene.h"

namespace view {

void FollowCamera::SetLookPoint(Vec3 point) {
  m_look = {point.x, groundY, point.z};
  place();
}

void FollowCamera::SnapToTarget() {
  m_following = true;
  if (GetScene().Alive(m_target)) SetLookPoint(GetScene().WorldPosition(m_target));
}

void FollowCamera::place() {
  if (bounds) {
    // std::clamp needs ordered limits, so an upper limit below the lower one is raised to it:
    // limits 5 and 3 pin x at 5.
    m_look.x = std::clamp(m_look.x, bounds->minX, std::max(bounds->minX, bounds->maxX));
    m_look.z = std::clamp(m_look.z, bounds->minZ, std::max(bounds->minZ, bounds->maxZ));
  }
  GetScene().SetWorldPosition(Node(), m_look + offset);
}

std::optional<Vec3> FollowCamera::groundUnder(Vec2 screen, WindowSize window) const {
  const Camera* camera = GetScene().Get<Camera>(Node());
  if (!camera) return std::nullopt;
  return RayToGround(camera->ScreenPointToRay(screen, window), groundY);
}

void FollowCamera::BeginDrag(Vec2 screen, WindowSize) {
  m_dragging = true;
  m_following = false;
  m_dragScreen = screen;
}

void FollowCamera::Drag(Vec2 screen, WindowSize window) {
  if (!m_dragging) return;
  const auto from = groundUnder(m_dragScreen, window);
  const auto to = groundUnder(screen, window);
  // Stored even when a ray misses, so the next move starts from here without a jump.
  m_dragScreen = screen;
  if (!from || !to) return;
  m_look = m_look + (*from - *to);
  place();
}

void FollowCamera::EndDrag() { m_dragging = false; }

void FollowCamera::OnLateUpdate(float seconds) {
  if (!m_following || m_dragging || !GetScene().Alive(m_target)) return;
  const Vec3 p = GetScene().WorldPosition(m_target);
  const Vec3 goal{p.x, groundY, p.z};
  if (followRate <= 0) {
    m_look = goal;
  } else {
    // Independent of frame rate: at rate 0.75, half a second gives 1 - 0.25^0.5 = 0.5, and two
    // such steps leave a quarter of the way, as one full second does.
    const float k = 1 - std::pow(std::max(0.0f, 1 - std::min(followRate, 1.0f)), seconds);
    m_look = m_look + (goal - m_look) * k;
  }
  place();
}

}  // namespace view
