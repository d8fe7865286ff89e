/*
 * Moves a shot's effect along the path of the simulated bullet. Only the ground position comes
 * from the simulation; the height is worked out here from the launch point, the target and the
 * progress made. SetBullet and then StartProjectile must run before Step has any effect, and
 * Remove ends the motion. The hit effect is a separate object that does not depend on the mover
 * once its load is asked for.
 */
#include "view/battle/bullets/ProjectileMover.h"

#include <algorithm>

#include "combat/BulletObject.h"
#include "combat/BulletSkin.h"
#include "view/assets/ObjectTemplate.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/units/LookAt.h"
#include "view/battle/units/UnitViewContext.h"
#include "view/scene/Scene.h"

namespace view::battle {

namespace {

// Drops the height, so distances and progress are measured on the ground.
Vec3 Ground(const HotFix_Common::FixVector3& v) { return {static_cast<float>(v.x), 0, static_cast<float>(v.z)}; }
Vec3 Lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// How high an arc rises over a flight of this length.
float Hump(float length) { return std::clamp(length * 0.25f, 0.5f, 3.0f); }

}  // namespace

void ProjectileMover::SetBullet(const HotFix_Common::BulletObject* bullet, UnitViewContext* context) {
  m_bullet = bullet;
  m_context = context;
}

// Both logic positions start out equal, so the head rests at the bullet's position until the
// simulation moves it, with no slide from an earlier flight.
void ProjectileMover::StartProjectile() {
  m_started = true;
  m_launch = GetScene().WorldPosition(Node());
  m_head = m_launch;
  m_progress = 0;
  if (m_bullet) m_prevLogic = m_lastLogic = Ground(m_bullet->m_fixv3LogicPosition);
}

void ProjectileMover::Step(float interpolation) {
  if (!m_started || !m_bullet) return;
  Scene& scene = GetScene();
  const Vec3 logic = Ground(m_bullet->m_fixv3LogicPosition);
  // The pair shifts only when the bullet has moved, as several frames can fall within one logic
  // step. From x 0 to 2, a factor of 0.25 puts the head at 0.5.
  if (!(logic == m_lastLogic)) {
    m_prevLogic = m_lastLogic;
    m_lastLogic = logic;
  }
  const Vec3 ground = Lerp3(m_prevLogic, m_lastLogic, std::clamp(interpolation, 0.0f, 1.0f));
  // Through the flight by the way gone, toward the point the target stood at.
  const Vec3 start{m_launch.x, 0, m_launch.z};
  // Without a target the end is the present position, so the progress is 1 and an arc gets no
  // hump.
  const Vec3 end = m_bullet->m_target.m_target ? Ground(m_bullet->m_targetPosition) : ground;
  const float total = Length(end - start);
  // The small limit avoids dividing by zero when the target stands at the launch point.
  m_progress = total > 1e-4f ? std::clamp(Length(ground - start) / total, 0.0f, 1.0f) : 1.0f;
  float endY = m_launch.y;
  // Aims half a unit above the target's node; once that node is gone the end height falls back to
  // the launch height.
  if (scene.Alive(m_target)) endY = scene.WorldPosition(m_target).y + 0.5f;
  float y = m_launch.y + (endY - m_launch.y) * m_progress;
  // Zero at both ends and highest halfway: a flight of 8 has a hump of 2, and at progress 0.5 the
  // term is 4 * 2 * 0.25 = 2.
  if (path == ShotPath::Arc) y += 4 * Hump(total) * m_progress * (1 - m_progress);
  const Vec3 head{ground.x, y, ground.z};
  const Vec3 travel = head - m_head;
  m_head = head;
  const NodeHandle model = scene.Find(Node(), "model");
  if (path == ShotPath::Beam) {
    // From the launch point to the head, lying along the way.
    scene.SetWorldPosition(Node(), (m_launch + head) * 0.5f);
    if (const auto look = LookRotation(head - m_launch)) scene.SetWorldRotation(Node(), FromEuler(*look));
    // The node sits at the midpoint, so the model is stretched evenly to both sides. The lower
    // bound keeps the scale from reaching zero right after the launch.
    scene.SetLocalScale(model, {std::max(Length(head - m_launch), 0.01f), 1, 1});
    return;
  }
  scene.SetWorldPosition(Node(), head);
  // A shot on its target does not move: it keeps its last turn.
  if (const auto look = LookRotation(travel)) scene.SetWorldRotation(Node(), FromEuler(*look));
}

// Does nothing for a skin without a hit effect.
void ProjectileMover::End(Vec3 position) {
  if (!m_context || !m_bullet || !m_bullet->m_bulletSkin || m_bullet->m_bulletSkin->m_hit.empty()) return;
  UnitViewContext* ctx = m_context;
  // The callback takes the context and position by value and not `this`, since the mover may be
  // gone when the effect arrives. The effect removes itself after a delay of 1.0.
  ctx->Instantiate(BattleBundles::kAniBullets, m_bullet->m_bulletSkin->m_hit, ctx->effects, {},
                   [ctx, position](NodeHandle hit) {
                     if (!hit) return;
                     ctx->scene.SetWorldPosition(hit, position);
                     ctx->scene.Destroy(hit, 1.0f);
                   });
}

// Clearing the bullet turns later calls of Step and End into nothing.
void ProjectileMover::Remove() {
  m_started = false;
  m_bullet = nullptr;
}

// Reads the path once from the template; the returned builder carries it and adds a mover to each
// node built. A missing "path" means straight, and an unknown name is reported as an error.
void RegisterProjectileMover(TemplateComponents& components) {
  components.Register("ProjectileMover", [](const JsonAt& at, TemplateResources&) -> ComponentBuilder {
    at.OnlyMembers({"type", "path"});
    const std::string name = at.String("path", "straight");
    ShotPath path = ShotPath::Straight;
    if (name == "arc")
      path = ShotPath::Arc;
    else if (name == "beam")
      path = ShotPath::Beam;
    else if (name != "straight")
      at.Required("path").Fail("expected one of straight, arc, beam");
    return [path](TemplateBuild& b, NodeHandle n) { b.scene.Add<ProjectileMover>(n, path); };
  });
}

}  // namespace view::battle
