#pragma once
// The motion of a shot's effect, on the root of its template
// ("ProjectileMover", "path": "straight" | "arc" | "beam"). It follows the
// simulation's bullet: every rendered frame the head stands between the
// bullet's last two logic positions by the interpolation factor, rising or
// falling from the launch height to its target's hit point as the flight
// goes (an arc adds a hump; a beam stretches its model from the launch point
// to the head). At the end it shows the shot's hit effect where it hit.
//
// It accepts what a projectile script is given: the bullet, a move target,
// a speed (the flight is the simulation's: the speed is kept, not used), a
// curve with its height and gravity, a start, an interpolation step, an end
// at a position and a removal.

#include <string>

#include "view/core/Math.h"
#include "view/scene/Component.h"

namespace view {
class TemplateComponents;
}

namespace HotFix_Common {
class BulletObject;
}

namespace view::battle {

class UnitViewContext;

enum class ShotPath { Straight, Arc, Beam };

class ProjectileMover : public Component {
 public:
  explicit ProjectileMover(ShotPath path) : path(path) {}

  ShotPath path;
  float speed = 0;
  bool useCurve = false;
  float curveHeight = 0, gravity = 0;

  void SetBullet(const HotFix_Common::BulletObject* bullet, UnitViewContext* context);
  void SetTarget(NodeHandle target) { m_target = target; }
  NodeHandle Target() const { return m_target; }
  // From the node's position now (the launch point) toward the target.
  void StartProjectile();
  bool Started() const { return m_started; }
  // The head for this rendered frame.
  void Step(float interpolation);
  // The hit at `position`: the shot's hit effect there.
  void End(Vec3 position);
  void Remove();
  // Where the head stands, and how far through the flight it is (0..1).
  Vec3 Head() const { return m_head; }
  float Progress() const { return m_progress; }

 private:
  const HotFix_Common::BulletObject* m_bullet = nullptr;
  UnitViewContext* m_context = nullptr;  // the views' context; outlives the effect node
  NodeHandle m_target;
  bool m_started = false;
  Vec3 m_launch, m_head;
  Vec3 m_prevLogic, m_lastLogic;
  float m_progress = 0;
};

// "ProjectileMover" for the templates.
void RegisterProjectileMover(TemplateComponents& components);

}  // namespace view::battle
