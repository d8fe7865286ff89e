// One action of a target rule and the hurt records it makes. The order of
// targets, effects and generator draws here is part of the lockstep
// contract: every client walks them alike.

#include "combat/SkillFix.h"

#include "ai/AIAgainstCard.h"
#include "battle/UnitWidthUtils.h"
#include "battle/defs/SkillBase.h"
#include "battle/players/Player.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "combat/BulletFactory.h"
#include "combat/SkillData.h"
#include "combat/SkillFixSteps.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

namespace {

bool isDamageEffect(int id) { return id == 1 || id == 2 || id == 37 || id == 42; }

// A soldier's locked targets are checked again before each action that
// fires no bullet: a target that stepped beyond the reach since the lock
// leaves the list.
void recheckLockedTargets(SkillTargetData& rule, const BattleUnitObject& caster) {
  const SkillTargetBase& row = *rule.m_skillTargetBase;
  const UnitBase& casterBase = LockStep::deref(caster.m_unitBase);
  const Fix64 allowed =
      row.m_stTargetPos == TargetPosType::Circle ? rule.m_fixTargetDis : casterBase.m_unitExtraAtkDistance;
  std::vector<TargetObject>& locked = rule.m_listLockedTargets;
  for (std::size_t i = locked.size(); i-- > 0;) {
    const BattleUnitObject& unit = LockStep::deref(locked[i].m_target);
    const UnitBase& base = LockStep::deref(unit.m_unitBase);
    const FixVector2 polar = UnitWidthUtils::PolarCoordinate(caster.m_fixv3LogicPosition, unit.m_fixv3LogicPosition);
    const Fix64 d =
        polar.x - caster.m_fixAttackDistance - base.m_unitWidth * UnitWidthUtils::WidthScale(polar, base.m_unitType);
    if (!(d <= allowed)) locked.erase(locked.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Effects of a rule on one target, in order, up to the first damage
// effect, which carries every effect of the rule in its hurt record. False
// when the whole action ends (a copy that may not be made).
bool applyEffects(SkillTargetData& rule, BattleUnitObject& caster, const TargetObject& targetObject,
                  Player* replaceMaker) {
  BattleUnitObject& target = LockStep::deref(targetObject.m_target);
  const SkillTargetBase& row = *rule.m_skillTargetBase;
  if (UnitController* view = target.m_viewController.get()) view->ShowHitSkin(row.m_hitSkin, view->ScaleX());
  const std::vector<HitEffect>& effects = rule.m_listEffects;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const HitEffect& effect = effects[i];
    if (isDamageEffect(effect.m_id)) {
      HurtObject hurt = SkillFix::makeHurtObject(&rule, effects, &target);
      hurt.start();
      break;
    }
    switch (effect.m_id) {
      case 15:
        caster.DoAddHp(effect.m_value);
        break;
      case 27:
        skillfix::Move(caster, target, effect.m_value);
        break;
      case 29:
        if (!skillfix::Copy(caster, target, effect.m_value)) return false;
        break;
      case 31:
        skillfix::ChangeOwner(caster, target);
        break;
      case 40:
        if (replaceMaker) replaceMaker->addEnergy(static_cast<int>(effect.m_value), true);
        break;
      default:
        target.reckonEffect(effect, &rule);
        break;
    }
  }
  return true;
}

}  // namespace

void SkillFix::doAction(SkillTargetData* skillTargetData, const TargetObject* targetObject, Player* replaceMaker) {
  SkillTargetData& rule = LockStep::deref(skillTargetData);
  const SkillTargetBase& row = LockStep::deref(rule.m_skillTargetBase);
  SkillData& skill = LockStep::deref(rule.m_skill);
  BattleUnitObject& caster = LockStep::deref(skill.m_unit);

  // A halo is made once per cast; its later hit times do nothing.
  if (row.m_stCatalog == SkillTargetCatalog::Halo) {
    if (rule.m_nHurtIndex == 0) {
      caster.MakeHalo(&rule);
      rule.m_nHurtIndex = 1;
      if (caster.OnSkillAttack) caster.OnSkillAttack({});
    }
    return;
  }

  ++rule.m_nHurtIndex;
  std::vector<TargetObject> targets;
  if (targetObject) {
    // A given target must suit the rule, or the action does nothing at all.
    BattleUnitObject& target = LockStep::deref(targetObject->m_target);
    const UnitBase& base = LockStep::deref(target.m_unitBase);
    if (!rule.checkTargetArmor(base.m_unitArmor) || !rule.checkRace(base.m_unitRace) || !target.canBeAttacked()) return;
    targets.push_back(*targetObject);
  } else if (!rule.m_listLockedTargets.empty()) {
    const UnitBase& casterBase = LockStep::deref(caster.m_unitBase);
    if (!(row.m_stBulletSpeed > Fix64::Zero) && caster.m_type == CardType::Soldier &&
        casterBase.m_unitAtkDistance > Fix64::Zero && LockStep::deref(skill.m_basicData).m_skillCatalog == 1)
      recheckLockedTargets(rule, caster);
    targets = rule.m_listLockedTargets;
  } else {
    targets = rule.getTargets();
  }

  if (caster.OnSkillAttack) caster.OnSkillAttack(targets);

  // A bullet carries the hit; its landing delivers it and runs the children.
  if (row.m_stBulletSpeed > Fix64::Zero) {
    BulletFactory::CreateBullet(&rule, &caster, targets, makeHurtObject(&rule, rule.m_listEffects, nullptr));
    return;
  }

  // A computer player's counter spell records whom it has passed.
  if (caster.m_type == CardType::Magic)
    if (AIAgainstCard* against = caster.AgainstCardData())
      if (caster.m_unitBase && caster.m_unitBase->m_cardBase && (caster.m_unitBase->m_cardBase->m_nAISort & 4) != 0)
        for (const TargetObject& target : targets) against->AddAgainstPassUnit(target.m_target);

  if (!rule.m_listEffects.empty()) {
    if (row.m_stCatalog == SkillTargetCatalog::Buff) {
      for (const TargetObject& target : targets) LockStep::deref(target.m_target).addBuff(&rule);
    } else if (LockStep::deref(skill.m_basicData).m_skillId == 138) {
      skillfix::Enthrall(rule, caster, targets);
    } else {
      for (const TargetObject& target : targets)
        if (!applyEffects(rule, caster, target, replaceMaker)) return;
    }
  }

  if (!row.m_stMakeUnits.empty() && !targets.empty()) skillfix::MakeUnits(rule, caster, targets, replaceMaker);

  if (targets.empty()) {
    rule.DoChildAction(nullptr, &rule);
  } else {
    for (const TargetObject& target : targets) rule.DoChildAction(&target, &rule);
  }
}

HurtObject SkillFix::makeHurtObject(SkillTargetData* skillTargetData, const std::vector<HitEffect>& effects,
                                    BattleUnitObject* target) {
  SkillTargetData& rule = LockStep::deref(skillTargetData);
  const SkillTargetBase& row = LockStep::deref(rule.m_skillTargetBase);
  BattleUnitObject& caster = LockStep::deref(LockStep::deref(rule.m_skill).m_unit);

  HurtObject hurt;
  hurt.m_target = target;
  if (row.m_stCatalog == SkillTargetCatalog::Skill) hurt.m_maker = &caster;
  hurt.m_skillTarget = &rule;
  hurt.m_hurtType = row.m_stHurtType;

  Fix64 damage;
  for (const HitEffect& effect : effects) {
    switch (effect.m_id) {
      case 1:
      case 42:
        damage += effect.m_value;
        break;
      case 2:
        // Shares of the target's hit points need a target; without one they
        // add nothing and are dropped.
        if (target) {
          const Fix64 hp(LockStep::deref(target->m_unitBase).m_unitHp);
          damage += Fix64::Floor(Fix64(static_cast<int>(effect.m_value)) * hp / Fix64(100));
        }
        break;
      case 37:
        if (target) damage += Fix64::Floor(Fix64(static_cast<int>(effect.m_value)) * target->m_fixHp / Fix64(100));
        break;
      default:
        hurt.m_listEffect.push_back(effect);
        if (effect.m_id == 44) hurt.m_bCanRemoveDebuff = true;
        break;
    }
  }

  if (damage != Fix64::Zero) {
    damage -= caster.GetBuffEffectValue(3);
    const Fix64 percent = caster.GetBuffEffectValue(4);
    if (percent != Fix64::Zero) damage = damage * (Fix64(100) + percent) / Fix64(100);
  }

  if (Fix64::Abs(damage) > Fix64::One) {
    Fix64 v = damage;
    const Fix64 flat = caster.getEffect(3);
    if (flat != Fix64::NegativeInfinity) v = damage > Fix64::Zero ? v + flat : v - flat;
    const Fix64 factor = caster.getEffect(4);
    if (factor != Fix64::NegativeInfinity) v = v * factor;
    const Fix64 f = Fix64::Floor(v);
    // A quotient, not a sign test: a result far smaller than the damage
    // truncates to 0 and counts as flipped, as on every client.
    if (f / damage <= Fix64::Zero)
      damage = damage < Fix64::Zero ? -Fix64::One : Fix64::One;
    else
      damage = f;
  }
  hurt.m_fixDamage = damage;

  if (row.m_stTargetPos == TargetPosType::Single) hurt.m_nExplode = row.m_stTargetExplode;
  return hurt;
}

}  // namespace HotFix_Common
