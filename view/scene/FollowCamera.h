#pragma once
// The battle camera's behaviour, on a node with a Camera: it looks at a
// point of the ground from a fixed offset (the node's own rotation gives the
// tilt), follows a target node, keeps the look point inside a rectangle of
// the ground, and can be dragged to look around: while a drag lasts, and
// after it until ResumeFollow, the target is not followed.

#include <optional>

#include "view/scene/Camera.h"
#include "view/scene/Component.h"

namespace view {

struct GroundRect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

class FollowCamera : public Component {
 public:
  // Camera position minus look point.
  Vec3 offset{0, 14, -12};
  float groundY = 0;
  // Fraction of the remaining way covered per second while following; 0
  // (or less) jumps at once.
  float followRate = 0;
  std::optional<GroundRect> bounds;

  void SetTarget(NodeHandle target) { m_target = target; }
  NodeHandle Target() const { return m_target; }
  void SetLookPoint(Vec3 point);
  Vec3 LookPoint() const { return m_look; }
  // Jumps to the target (when it is alive) and follows it again.
  void SnapToTarget();
  void ResumeFollow() { m_following = true; }
  bool Following() const { return m_following; }

  // A drag in screen pixels: the ground point under the finger stays under
  // it. Points whose ray misses the ground are ignored.
  void BeginDrag(Vec2 screen, WindowSize window);
  void Drag(Vec2 screen, WindowSize window);
  void EndDrag();
  bool Dragging() const { return m_dragging; }

 protected:
  void OnLateUpdate(float seconds) override;

 private:
  std::optional<Vec3> groundUnder(Vec2 screen, WindowSize window) const;
  void place();

  NodeHandle m_target;
  Vec3 m_look;
  bool m_following = true;
  bool m_dragging = false;
  Vec2 m_dragScreen;
};

}  // namespace view
