/*
 * Flies a bullet in a straight line, one step per tick, until it hits an enemy or its time runs
 * out. Create sets up the flight and its length in time; OnLogic then advances the clock, tests
 * the nearest enemy against the coming step, and either delivers the hit or moves on. Both
 * outcomes finish in OnEnd, and VisitState reports the flight's state to a visitor.
 */
#include "combat/LineBulletObject.h"

#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/BulletView.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {
namespace {

// Strictly between a and b, in either order.
bool strictlyBetween(Fix64 v, Fix64 a, Fix64 b) { return a < b ? (a < v && v < b) : (b < v && v < a); }

}  // namespace

void LineBulletObject::Create(SkillTargetData* skillTargetData, BattleUnitObject* maker, const FixVector3& position,
                              const FixVector3& direction, Fix64 speed, const HurtObject& hurt,
                              BattleUnitObject* excludeUnit) {
  const SkillTargetData& rule = LockStep::deref(skillTargetData);
  m_bEnd = false;
  m_fixFlyTime = Fix64::Zero;
  m_skillTargetData = skillTargetData;
  m_bulletSkin = &rule.m_skillTargetBase->m_bulletSkin;
  m_maker = maker;
  m_target = TargetObject();
  m_fixSpeed = speed;
  // The hit rules' copy: a bullet's hit never splashes and removes no debuff.
  m_hurtObject = HurtObject::Copy(hurt);
  // The shooter's target must not travel along; OnLogic fills in the unit really hit.
  m_hurtObject.m_target = nullptr;
  m_fixv3LogicPosition = position;
  m_fixDirection = direction;
  if (excludeUnit) m_listExclude.push_back(excludeUnit);
  // The reach is kept as time: distance 10 at speed 4 gives 2.5. The speed must not be 0.
  m_fixTotalTime = rule.AttackDistance() / speed;
  ++m_nFlight;
  dropView();
  requestView();
}

void LineBulletObject::OnLogic(Fix64 dt) {
  m_fixFlyTime += dt;
  // Checked before moving, so the step that exceeds the time is neither flown nor tested. With
  // total time 1 and steps of 0.3, three steps are flown and the fourth, at 1.2, ends the bullet.
  if (m_fixFlyTime > m_fixTotalTime) {
    OnEnd(nullptr);
    return;
  }
  const FixVector3 current = m_fixv3LogicPosition;
  // The direction is not normalised here, so its length scales the speed.
  const FixVector3 next = current + (m_fixDirection * m_fixSpeed) * dt;
  Troop* troop = LockStep::deref(LockStep::deref(m_maker).m_player).m_troop;
  // One candidate is tested per step: the nearest to the position before the move, leaving out the
  // excluded units.
  const TargetObject nearest =
      LockStep::deref(GameData::g_troopManager).getNearestTarget(troop, current, &m_listExclude);
  if (BattleUnitObject* unit = nearest.m_target) {
    const FixVector3 at = unit->m_fixv3LogicPosition;
    // Passing on one axis is enough. A flight straight along x has equal z ends, so the z test
    // cannot succeed and x alone decides.
    if (strictlyBetween(at.x, current.x, next.x) || strictlyBetween(at.z, current.z, next.z)) {
      // The unit's point takes the bullet's y, so the unit's own height does not count as
      // distance.
      const Fix64 d = FixVector3::distancePoint2Line(FixVector3(at.x, current.y, at.z), current, next);
      if (d <= HitDistance + LockStep::deref(unit->m_unitBase).m_unitWidth) {
        // A copy delivers: the hit may set off anything, this bullet's
        // record stays as it is.
        m_hurtObject.m_target = unit;
        HurtObject hurt = m_hurtObject;
        hurt.start();
        OnEnd(unit);
        return;
      }
    }
  }
  m_fixv3LogicPosition = next;
  Scene& scene = Scene::Current();
  if (scene.Exists(m_sceneObject)) {
    const Vector3f here = scene.GetLocalPosition(m_sceneObject);
    // Only x and z follow the simulation; the scene object keeps its own height.
    scene.SetLocalPosition(m_sceneObject, {static_cast<float>(next.x), here.y, static_cast<float>(next.z)});
  }
}

void LineBulletObject::OnEnd(BattleUnitObject* target) {
  m_bEnd = true;
  if (m_bulletController) m_bulletController->OnEnd(target);
}

void LineBulletObject::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("lineBullet", m_skillTargetData && m_skillTargetData->m_skillTargetBase
                                        ? m_skillTargetData->m_skillTargetBase->m_nId
                                        : 0);
  visitor.Value("pos", m_fixv3LogicPosition);
  visitor.Value("dir", m_fixDirection);
  visitor.Value("speed", m_fixSpeed);
  visitor.Value("flyTime", m_fixFlyTime);
  visitor.Value("totalTime", m_fixTotalTime);
  visitor.Value("damage", m_hurtObject.m_fixDamage);
  visitor.Count("exclude", m_listExclude.size());
  // A null entry is reported as 0, which keeps the number of values equal to the count before
  // them.
  for (const BattleUnitObject* unit : m_listExclude) visitor.Value("exclude.unit", unit ? unit->unitId() : 0);
  visitor.Flag("splited", m_bSplited);
  visitor.Flag("end", m_bEnd);
  visitor.EndObject();
}

}  // namespace HotFix_Common
