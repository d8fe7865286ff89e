/*
 * Moves and redraws the tutorial's pointers from the current state of the battle. FollowUnit and
 * ArrowRenderer work in the late update and both take a unit's place from UnitViewPosition, so a
 * node on a unit and an arrow starting there agree. ArrowRenderer lays out an arc, has the pool
 * fit its segments and refills the node's QuadBatch. FingerUIAnimation leaves its motion to Pulse
 * components on its child nodes.
 */
#include "view/battle/navhelp/NavHelpPointers.h"

#include <cmath>
#include <numbers>

#include "battle/scene/Scene.h"
#include "battle/units/BattleUnitObject.h"
#include "view/battle/navhelp/Pulse.h"
#include "view/battle/world/BattleLayers.h"
#include "view/battle/world/QuadBatch.h"
#include "view/scene/Scene.h"

namespace view::battle {
namespace {

constexpr Color kSegment{0.35f, 0.75f, 1.0f, 0.9f};
constexpr Color kHead{0.35f, 0.75f, 1.0f, 1.0f};

// Degrees on the ground plane, from +z towards +x: (0,0,1) gives 0 and (1,0,0) gives 90. The
// height is ignored.
float yawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

Vec3 UnitViewPosition(const HotFix_Common::BattleUnitObject& unit) {
  const HotFix_Common::Scene& sim = HotFix_Common::Scene::Current();
  if (sim.Exists(unit.m_sceneObject)) {
    const auto p = sim.GetLocalPosition(unit.m_sceneObject);
    return {p.x, p.y, p.z};
  }
  const auto p = unit.m_fixv3LogicPosition.ToVector3();
  return {p.x, p.y, p.z};
}

void FollowUnit::OnLateUpdate(float) { GetScene().SetLocalPosition(Node(), UnitViewPosition(*m_unit) + m_local); }

void ArrowRenderer::OnLateUpdate(float seconds) {
  m_time += seconds;
  Scene& scene = GetScene();
  QuadBatch* batch = scene.Get<QuadBatch>(Node());
  // Returning before Clear leaves the quads of the last layout in the batch, while m_time has
  // already moved on.
  if (!batch || !m_start || !scene.Alive(m_end)) return;
  const Vec3 start = UnitViewPosition(*m_start);
  const Vec3 end = scene.WorldPosition(m_end);
  m_arc = ArrowArc::Layout(Length(end - start), height, segmentLength, m_time, speed);
  m_pool.CheckSegments(m_arc.segments);
  batch->Clear();
  for (int i = 0; i < m_pool.Made(); ++i) {
    // An inactive segment is skipped but still uses up its index, so segment i stays at offset + i
    // * segmentAngle.
    if (!m_pool.IsActive(i)) continue;
    Vec3 direction;
    const Vec3 p = ArrowArc::PointAt(start, end, upwards, m_arc, m_arc.offset + static_cast<float>(i) * m_arc.segmentAngle,
                                     &direction);
    batch->AddGround(p, {0.18f, segmentLength * 0.6f}, yawOf(direction), kSegment, kMarkOrder + 1);
  }
  // The head at the end, turned along the chord.
  batch->AddGround(end + Vec3{0, 0.05f, 0}, {0.5f, 0.5f}, yawOf(end - start), kHead, kMarkOrder + 2);
}

// The scale is stored before the node check, so OnStart can still build the pulse from it when
// none exists yet. With scale 2 the frame swings between 2 and 2.6.
void FingerUIAnimation::SetFrame(const std::string& frameName, float scale) {
  Scale = scale;
  frame = frameName;
  Scene& scene = GetScene();
  const NodeHandle frameNode = scene.Find(Node(), "Frame");
  if (!scene.Alive(frameNode)) return;
  // The frame picture itself is the template's; its pulse takes the scale.
  scene.SetLocalScale(frameNode, {scale, scale, scale});
  if (Pulse* pulse = scene.Get<Pulse>(frameNode))
    pulse->Restart({scale, scale, scale}, Vec3{scale, scale, scale} * 1.3f);
}

void FingerUIAnimation::OnStart() {
  Scene& scene = GetScene();
  if (const NodeHandle finger = scene.Find(Node(), "Finger"); scene.Alive(finger)) {
    scene.SetLocalPosition(finger, {0, 0, 0});
    if (!scene.Get<Pulse>(finger)) scene.Add<Pulse>(finger, Pulse::Kind::LocalMove, finger, Vec3{}, Vec3{0, -30, 0}, 0.7f);
  }
  if (const NodeHandle frameNode = scene.Find(Node(), "Frame"); scene.Alive(frameNode)) {
    scene.SetLocalScale(frameNode, {1, 1, 1});
    if (!scene.Get<Pulse>(frameNode))
      scene.Add<Pulse>(frameNode, Pulse::Kind::Scale, frameNode, Vec3{Scale, Scale, Scale},
                       Vec3{Scale, Scale, Scale} * 1.3f, 0.8f);
  }
}

}  // namespace view::battle
