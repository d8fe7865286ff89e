/*
 * Flies a bullet from launch to impact in fixed-point steps. Create_2 settles the end point,
 * direction and flight time once; OnLogic then advances by them and calls OnEnd on arrival, which
 * splits if the skin asks, delivers the hit and runs the child rules. One object can carry several
 * flights, and each begins with Create_2. The view stands beside this: it is requested through a
 * port and matched to its flight by a counter, so a late one cannot attach to the wrong flight.
 */
#include "combat/BulletObject.h"

#include "battle/StateDigestVisitor.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/BulletFactory.h"
#include "combat/BulletSkin.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {
namespace {

// Flight time of the units and skills whose bullets always fly the same time,
// whatever the distance: the float 0.8 converted.
constexpr int kFixedFlightUnit = 310;
constexpr int kFixedFlightSkill = 75;

// A null unit or one without a view controller counts as out of render, so Create_2 needs no test
// of its own.
bool isInRender(const BattleUnitObject* unit) {
  return unit && unit->m_viewController && unit->m_viewController->IsUnitInRender();
}

}  // namespace

BulletObject::~BulletObject() = default;

void BulletObject::Create(SkillTargetData* skillTargetData, BattleUnitObject* maker, const TargetObject& target,
                          Fix64 speed, const HurtObject& hurt) {
  Create_2(skillTargetData, maker, LockStep::deref(maker).m_fixv3LogicPosition, target, speed, hurt);
}

void BulletObject::Create_2(SkillTargetData* skillTargetData, BattleUnitObject* maker, const FixVector3& start,
                            const TargetObject& target, Fix64 speed, const HurtObject& hurt) {
  const SkillTargetData& rule = LockStep::deref(skillTargetData);
  const BattleUnitObject& to = LockStep::deref(target.m_target);
  const BattleUnitObject& from = LockStep::deref(maker);
  m_bEnd = false;
  m_fixFlyTime = Fix64::Zero;
  m_skillTargetData = skillTargetData;
  m_bulletSkin = &rule.m_skillTargetBase->m_bulletSkin;
  m_maker = maker;
  m_target = target;
  m_fixSpeed = speed;
  // The hit rules' copy: a bullet's hit never splashes and removes no debuff.
  m_hurtObject = HurtObject::Copy(hurt);
  // The copy is pointed at this bullet's own target and maker, whatever units the record passed in
  // named.
  m_hurtObject.m_target = target.m_target;
  m_hurtObject.m_maker = maker;
  m_fixv3LogicPosition = FixVector3(start.x, Fix64::Zero, start.z);
  m_targetPosition = FixVector3(to.m_fixv3LogicPosition.x, Fix64::Zero, to.m_fixv3LogicPosition.z);
  m_fixDirection = (m_targetPosition - m_fixv3LogicPosition).GetNormalized();
  // The fixed time changes only when the bullet arrives, not its speed: at speed 10 the steps
  // cover about 8 units in 0.8 seconds, however far the target is. Otherwise a distance of 12 at
  // speed 4 gives 3 seconds.
  if (from.unitId() == kFixedFlightUnit || rule.m_skillTargetBase->m_nId == kFixedFlightSkill)
    m_fixTotalTime = Fix64(0.8f);
  else
    m_fixTotalTime = FixVector3::Distance(start, to.m_fixv3LogicPosition) / speed;
  // Counted before the new request, so a view still on its way for the earlier flight no longer
  // matches. The old view must go first too, because the callback overwrites m_bulletController
  // without removing what it held.
  ++m_nFlight;
  dropView();
  if (isInRender(maker) || isInRender(target.m_target)) requestView();
}

void BulletObject::OnLogic(Fix64 dt) {
  // Tested before moving, so the end falls on the call after the time is used up: with a total of
  // 0.8 and steps of 0.25, four calls move and the fifth ends. A total of zero ends on the first
  // call.
  if (m_fixFlyTime >= m_fixTotalTime) {
    // The summed steps may stop short of the point or pass it; the split in OnEnd starts from this
    // position, so it is set exactly.
    m_fixv3LogicPosition = m_targetPosition;
    OnEnd(nullptr);
    return;
  }
  m_fixv3LogicPosition = m_fixv3LogicPosition + (m_fixDirection * m_fixSpeed) * dt;
  m_fixFlyTime += dt;
}

void BulletObject::OnEnd(BattleUnitObject* /*target*/) {
  // The split may fire this very bullet again (it can be ended and still
  // listed); what follows then reads the new flight, as every client does.
  const BulletSkin& skin = LockStep::deref(m_bulletSkin);
  // Bullets made by a split carry m_bSplited, which stops a chain after one generation. A split
  // type that is neither Nearest nor Angle matches no branch, and the bullet just hits.
  if (!m_bSplited && !skin.m_hitSplit.empty()) {
    BattleUnitObject* hit = m_target.m_target;
    if (skin.m_hitSplitType == SplitType::Nearest)
      BulletFactory::CreateNearestHitSplitBullet(m_skillTargetData, m_fixv3LogicPosition, m_fixDirection, m_fixSpeed,
                                                 m_maker, m_hurtObject, hit);
    else if (skin.m_hitSplitType == SplitType::Angle)
      BulletFactory::CreateHitSplitBullet(m_skillTargetData, m_fixv3LogicPosition, m_fixDirection, m_fixSpeed,
                                          m_maker, m_hurtObject, hit);
  }
  // The hit and the child rules work on copies of this flight's record and
  // target: whatever they set off cannot change them under their feet.
  HurtObject hurt = m_hurtObject;
  const TargetObject target = m_target;
  SkillTargetData* rule = m_skillTargetData;
  hurt.start();
  LockStep::deref(rule).DoChildAction(&target, rule);
  if (m_bulletController) m_bulletController->OnEnd(target.m_target);
  // Raised after the hit and the child rules have run; from here on requestView's callback turns
  // away a view that is still coming.
  m_bEnd = true;
}

bool BulletObject::CanShowAnimation() const {
  const BattleUnitObject* target = m_target.m_target;
  return target && target->m_viewController && target->m_viewController->HitPoint();
}

SceneObjectHandle BulletObject::GetMoveTarget() const {
  const BattleUnitObject* target = m_target.m_target;
  if (!target || !target->m_viewController) return {};
  return target->m_viewController->HitPoint();
}

void BulletObject::updateRenderPosition(float interpolation) {
  if (m_bulletController) m_bulletController->updateRenderPosition(interpolation);
}

void BulletObject::Clear() { dropView(); }

void BulletObject::requestView() {
  std::weak_ptr<int> alive = m_viewAlive;
  const std::uint64_t flight = m_nFlight;
  BattleServices::Current().bulletViews->Create(
      *this, [this, alive, flight](std::shared_ptr<BulletController> view) {
        if (!view) return;
        // The callback may outlive the bullet, so the token is tested first: once it has expired,
        // the members read after it are gone.
        if (alive.expired() || flight != m_nFlight || m_bEnd) {
          view->Remove();
          return;
        }
        m_bulletController = std::move(view);
        m_bulletController->BulletStart();
      });
}

void BulletObject::dropView() {
  if (!m_bulletController) return;
  // Moved out before the call, so m_bulletController is already null if Remove leads back here.
  std::shared_ptr<BulletController> view = std::move(m_bulletController);
  view->Remove();
}

// The view is left out, since having one depends on what is in render. A missing rule or target is
// written as 0.
void BulletObject::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("bullet", m_skillTargetData && m_skillTargetData->m_skillTargetBase
                                    ? m_skillTargetData->m_skillTargetBase->m_nId
                                    : 0);
  visitor.Value("pos", m_fixv3LogicPosition);
  visitor.Value("targetPos", m_targetPosition);
  visitor.Value("dir", m_fixDirection);
  visitor.Value("speed", m_fixSpeed);
  visitor.Value("flyTime", m_fixFlyTime);
  visitor.Value("totalTime", m_fixTotalTime);
  visitor.Value("damage", m_hurtObject.m_fixDamage);
  visitor.Value("target", m_target.m_target ? m_target.m_target->unitId() : 0);
  visitor.Flag("splited", m_bSplited);
  visitor.Flag("end", m_bEnd);
  visitor.EndObject();
}

}  // namespace HotFix_Common
