#include "combat/BulletFactory.h"

#include <cstdint>

#include "battle/GameData.h"
#include "battle/StateDigestVisitor.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/LogTools.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/BulletFactorySort.h"
#include "combat/BulletObject.h"
#include "combat/BulletSkin.h"
#include "combat/HurtObject.h"
#include "combat/LineBulletObject.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"
#include "fixedpoint/QuaternionUtils.h"

namespace HotFix_Common {
namespace {

// The rotation table holds whole turns of 0 to 360 degrees. A skin angle
// beyond a whole turn is reduced to the same direction before the table is
// read (it would read past the table otherwise); the sign is kept.
FixVector3 turnByUp(std::int64_t angle, const FixVector3& direction) {
  if (angle > 360 || angle < -360) angle %= 360;
  return LockStep::QuaternionUtils::AngleAxisByUp(Fix64(static_cast<int>(angle))) * direction;
}

// The launch point of a split on hit: half a unit above where it hit.
FixVector3 hitSplitLaunch(const FixVector3& position) {
  return FixVector3(position.x, position.y + Fix64(0.5f), position.z);
}

// A cached plain bullet of the rule that has ended, else a new one that the
// rule keeps from now on.
BulletObject* freeBullet(SkillTargetData& rule) {
  if (BulletObject* bullet = rule.GetFreeBullet()) return bullet;
  BulletObject* bullet = GameData::Arena().make<BulletObject>();
  rule.CacheBullet(bullet);
  return bullet;
}

LineBulletObject* freeLineBullet(SkillTargetData& rule) {
  if (LineBulletObject* bullet = rule.GetFreeLineBullet()) return bullet;
  LineBulletObject* bullet = GameData::Arena().make<LineBulletObject>();
  rule.CacheBullet(bullet);
  return bullet;
}

// The parent hit for a split child, the damage scaled (the bullet takes its
// own copy of it).
HurtObject splitHurt(const HurtObject& parent, Fix64 ratio) {
  HurtObject hurt = parent;
  hurt.m_fixDamage = hurt.m_fixDamage * ratio;
  return hurt;
}

bool makerAlive(const BattleUnitObject* maker) { return !LockStep::deref(maker).m_bKilled; }

}  // namespace

void BulletFactory::CreateBullet(SkillTargetData* skillTarget, BattleUnitObject* maker,
                                 const std::vector<TargetObject>& targets, const HurtObject& hurtObject) {
  if (targets.empty()) return;
  SkillTargetData& rule = LockStep::deref(skillTarget);
  const SkillTargetBase& row = LockStep::deref(rule.m_skillTargetBase);
  const BulletSkin& skin = row.m_bulletSkin;
  const Fix64 speed = row.m_stBulletSpeed;
  BattleUnitObject& from = LockStep::deref(maker);
  if (skin.m_type == BulletType::SPLIT) {
    // Headless there is no engine object: the launch height is the maker's
    // logic height, the skin's offset scaled by the model as on screen.
    const float scale = from.m_unitBase ? from.m_unitBase->m_unitScale : 0.0f;
    const FixVector3 launch(from.m_fixv3LogicPosition.x,
                            from.m_fixv3LogicPosition.y + Fix64(skin.m_offset.y * scale),
                            from.m_fixv3LogicPosition.z);
    const BattleUnitObject& first = LockStep::deref(targets.front().m_target);
    const FixVector3 base = (first.m_fixv3LogicPosition - from.m_fixv3LogicPosition).GetNormalized();
    for (int angle : skin.m_split) {
      LineBulletObject* bullet = freeLineBullet(rule);
      bullet->Create(skillTarget, maker, launch, turnByUp(angle, base), speed, hurtObject, nullptr);
      bullet->m_bSplited = false;
      g_listBullets.push_back(bullet);
    }
    return;
  }
  for (const TargetObject& target : targets) {
    BattleUnitObject* unit = target.m_target;
    if (!unit || unit->m_bKilled) continue;
    BulletObject* bullet = freeBullet(rule);
    bullet->Create(skillTarget, maker, target, speed, hurtObject);
    bullet->m_bSplited = false;
    unit->addAttackMeBulletObj(bullet);
    g_listBullets.push_back(bullet);
  }
}

void BulletFactory::CreateHitSplitBullet(SkillTargetData* skillTarget, const FixVector3& position,
                                         const FixVector3& direction, Fix64 speed, BattleUnitObject* maker,
                                         const HurtObject& hurt, BattleUnitObject* excludeUnit) {
  // Copies first: the arguments may belong to a bullet this split fires again.
  const HurtObject parent = hurt;
  const FixVector3 dir = direction;
  const FixVector3 launch = hitSplitLaunch(position);
  SkillTargetData& rule = LockStep::deref(skillTarget);
  const BulletSkin& skin = LockStep::deref(rule.m_skillTargetBase).m_bulletSkin;
  for (int angle : skin.m_hitSplit) {
    if (!makerAlive(maker)) break;
    LineBulletObject* bullet = freeLineBullet(rule);
    bullet->Create(skillTarget, maker, launch, turnByUp(angle, dir), speed, splitHurt(parent, skin.m_hitSplitHurt),
                   excludeUnit);
    bullet->m_bSplited = true;
    g_listBullets.push_back(bullet);
  }
}

void BulletFactory::CreateNearestHitSplitBullet(SkillTargetData* skillTarget, const FixVector3& position,
                                                const FixVector3& direction, Fix64 speed, BattleUnitObject* maker,
                                                const HurtObject& hurt, BattleUnitObject* excludeUnit) {
  SkillTargetData& rule = LockStep::deref(skillTarget);
  const SkillTargetBase& row = LockStep::deref(rule.m_skillTargetBase);
  const BulletSkin& skin = row.m_bulletSkin;
  if (skin.m_hitSplit.empty()) return;
  const HurtObject parent = hurt;
  const FixVector3 at = position;
  const FixVector3 dir = direction;
  const FixVector3 launch = hitSplitLaunch(at);
  BattleUnitObject& from = LockStep::deref(maker);
  const std::vector<BattleUnitObject*> exclude{excludeUnit};
  // A copy: the manager reuses its result list for every query.
  std::vector<TargetObject> targets = LockStep::deref(GameData::g_troopManager)
                                          .getTargetsInRange(nullptr, LockStep::deref(from.m_player).m_troop, at,
                                                             row.m_stTarget, rule.AttackDistance(), row.m_stTargetArmor,
                                                             row.m_stTargetRace,
                                                             from.m_unitBase && from.m_unitBase->m_unitAntiStealth,
                                                             &exclude);
  if (targets.size() >= 3)
    BulletFactorySort::Sort(targets, [](const TargetObject& a, const TargetObject& b) {
      return a.m_distance.CompareTo(b.m_distance);
    });
  for (std::size_t i = 0; i < skin.m_hitSplit.size(); ++i) {
    if (!makerAlive(maker)) break;
    if (i < targets.size()) {
      BulletObject* bullet = freeBullet(rule);
      bullet->Create_2(skillTarget, maker, launch, targets[i], speed, splitHurt(parent, skin.m_hitSplitHurt));
      bullet->m_bSplited = true;
      LockStep::deref(targets[i].m_target).addAttackMeBulletObj(bullet);
      g_listBullets.push_back(bullet);
    } else {
      LineBulletObject* bullet = freeLineBullet(rule);
      bullet->Create(skillTarget, maker, launch, turnByUp(-static_cast<std::int64_t>(skin.m_hitSplit[i]), dir), speed,
                     splitHurt(parent, skin.m_hitSplitHurt), excludeUnit);
      bullet->m_bSplited = true;
      g_listBullets.push_back(bullet);
    }
  }
}

void BulletFactory::Clear() { g_listBullets.clear(); }

void BulletFactory::updateLogic(Fix64 dt) {
  // By index, re-reading the length: splits made during the pass move in it.
  // The entries are plain references into the arena, so a bullet listed
  // twice is simply stepped twice.
  for (std::size_t i = 0; i < g_listBullets.size(); ++i) g_listBullets[i]->OnLogic(dt);
  for (std::size_t i = g_listBullets.size(); i-- > 0;)
    if (g_listBullets[i]->m_bEnd) g_listBullets.erase(g_listBullets.begin() + static_cast<std::ptrdiff_t>(i));
}

void BulletFactory::updateRenderPosition(float interpolation) {
  for (std::size_t i = 0; i < g_listBullets.size(); ++i) {
    LogTools::Log("bullet updateRenderPosition");
    g_listBullets[i]->updateRenderPosition(interpolation);
  }
}

void BulletFactory::VisitState(StateVisitor& visitor) const {
  visitor.BeginObject("bullets", 0);
  visitor.Count("count", g_listBullets.size());
  for (const BulletObject* bullet : g_listBullets) bullet->VisitState(visitor);
  visitor.EndObject();
}

}  // namespace HotFix_Common
