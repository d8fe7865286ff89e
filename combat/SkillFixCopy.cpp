// Skills that take units over: the copy of a target (effect 29), the change
// of owner (effect 31) and the conversion of skill 138.

#include <memory>
#include <vector>

#include "battle/UnitCreateParams.h"
#include "battle/defs/SkillBase.h"
#include "battle/players/Player.h"
#include "battle/ports/AssetLoader.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/UnitController.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitArsenalTower.h"
#include "combat/Buff.h"
#include "combat/HurtObject.h"
#include "combat/SkillData.h"
#include "combat/SkillFixSteps.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"
#include "maps/MapPath.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace skillfix {

namespace {

// Caster ids with a copy rule of their own.
constexpr int kMimic = 631;       // turns into the target
constexpr int kSoulSplit = 17;    // takes part of the target's life for the copy
constexpr int kMirrorImage = 16;  // a copy with the value as its life
constexpr int kCrystal = 2001;    // never copied
constexpr int kTurncoat = 636;    // changes sides with its own rule

// The arsenal tower a unit belongs to, or none.
UnitArsenalTower* towerOf(const BattleUnitObject& unit) { return dynamic_cast<UnitArsenalTower*>(unit.m_beckonUnit); }

// The buff rule of the first rule of the unit's main attack skill.
SkillTargetData* mainSkillBuffRule(const BattleUnitObject& unit) {
  return LockStep::deref(unit.getMainAttackSkill()).getMainTarget();
}

void giveActiveBuffs(BattleUnitObject& to, const BattleUnitObject& from) {
  // A copy of the list: handing buffs to another unit never changes it, but
  // the copy keeps the walk safe whatever addBuff does.
  const std::vector<Buff*> buffs = from.m_listBuff;
  for (Buff* buff : buffs)
    if (!buff->isEnd()) to.addBuff(buff->m_skillTarget);
}

}  // namespace

bool Copy(BattleUnitObject& caster, BattleUnitObject& target, Fix64 value) {
  if (target.m_type != CardType::Soldier && target.m_type != CardType::Building && target.m_type != CardType::Hero)
    return true;
  const int casterId = caster.unitId();
  const int targetId = target.unitId();
  if ((casterId == kMimic && targetId == kMimic) || targetId == kCrystal) return false;

  UnitCreateParams ucp(targetId, CardType::none);
  ucp.BaseDuration = caster.m_fixBaseDuration;
  ucp.ActuallyDuration = caster.m_fixActuallyDuration;
  ucp.Duration = caster.m_fixDuration;
  FixVector3 base = caster.m_fixv3LogicPosition;
  Fix64 offset;
  switch (casterId) {
    case kMimic:
      ucp.UnitCreateType = UnitCreateType::Transform;
      ucp.maxHp = target.m_fixOrignalHp;
      ucp.hp = Fix64::Min(caster.m_fixHp, target.m_fixOrignalHp);
      break;
    case kSoulSplit: {
      const Fix64 taken = target.m_fixHp * value / Fix64(100);
      // A plain record: no maker and no rule, straight to the unit's hit
      // resolution (delivering it would do nothing without a rule).
      HurtObject plain;
      plain.m_fixDamage = -taken;
      plain.m_target = &target;
      target.doHurt(plain);
      ucp.hp = taken;
      base = target.m_fixv3LogicPosition;
      offset = LockStep::deref(target.m_unitBase).m_unitWidth;
      break;
    }
    case kMirrorImage:
      ucp.maxHp = Fix64(LockStep::deref(target.m_unitBase).m_unitHp);
      ucp.hp = value;
      base = target.m_fixv3LogicPosition;
      offset = LockStep::deref(target.m_unitBase).m_unitWidth;
      break;
    default:
      break;
  }

  const FixVector3 candidates[4] = {
      FixVector3(base.x + offset, Fix64::Zero, base.z + offset),
      FixVector3(base.x - offset, Fix64::Zero, base.z - offset),
      FixVector3(base.x + offset, Fix64::Zero, base.z - offset),
      FixVector3(base.x - offset, Fix64::Zero, base.z + offset),
  };
  ucp.position = base;
  for (const FixVector3& candidate : candidates) {
    if (PathRequestManager::CheckWalkable(candidate)) {
      ucp.position = candidate;
      break;
    }
  }

  if (caster.m_mapPath)
    ucp.mapPath = std::make_shared<MapPath>(caster.m_mapPath->Clone());
  else if (target.m_mapPath)
    ucp.mapPath = std::make_shared<MapPath>(*target.m_mapPath);
  ucp.moveToEmenyHero = target.m_bMoveToEmenyHero;

  CardLevelEffectPtr effect = target.m_cardLevelEffect ? target.m_cardLevelEffect->Clone() : nullptr;
  const std::vector<BattleUnitObject*> made = LockStep::deref(caster.m_player).createUnit(ucp, 1, effect, false);
  if (made.size() != 1) return true;

  BattleUnitObject& copy = *made.front();
  giveActiveBuffs(copy, caster);
  giveActiveBuffs(copy, target);
  if (casterId == kMirrorImage || casterId == kSoulSplit) copy.addBuff(mainSkillBuffRule(caster));
  if (casterId == kMimic)
    if (UnitArsenalTower* tower = towerOf(caster); tower && !tower->m_bKilled) {
      tower->AddUnit(&copy);
      tower->RemoveUnit(&caster);
      caster.m_beckonUnit = nullptr;
    }
  if (UnitController* view = caster.m_viewController.get())
    view->ShowAnimation(BattleServices::Current().assets->BundleName(AssetBundle::EffectAnimation),
                        casterId == kMirrorImage ? "copy1" : "copy2", 0.2f, 0.0f, 0.2f, "die1", 1.0f, {},
                        view->ScaleX());
  return true;
}

void ChangeOwner(BattleUnitObject& caster, BattleUnitObject& target) {
  if (target.unitId() == kTurncoat) {
    target.SetPlayer(caster.m_player, false, true);
  } else {
    const SkillData* main = target.getMainAttackSkill();
    const bool changeEnter =
        main && LockStep::deref(main->m_basicData).getMainTarget().m_stCatalog == SkillTargetCatalog::Halo;
    target.SetPlayer(caster.m_player, changeEnter, false);
  }
  if (caster.m_mapPath) target.m_mapPath = std::make_unique<MapPath>(caster.m_mapPath->Clone());
}

void Enthrall(SkillTargetData& rule, BattleUnitObject& caster, const std::vector<TargetObject>& targets) {
  bool found = false;
  for (const HitEffect& effect : rule.m_listEffects)
    if (effect.m_id == 34) {
      found = true;
      break;
    }
  if (!found) return;
  for (const TargetObject& targetObject : targets) {
    BattleUnitObject& target = LockStep::deref(targetObject.m_target);
    if (target.m_type != CardType::Soldier) continue;
    // A soldier without a card has no cost and is not taken over.
    const UnitBase& base = LockStep::deref(target.m_unitBase);
    if (!base.m_cardBase || base.m_cardBase->m_nCardEnergy > 2) continue;
    target.addBuff(mainSkillBuffRule(caster));
    target.SetPlayer(caster.m_player, false, false);
    if (UnitArsenalTower* tower = towerOf(target)) {
      tower->RemoveUnit(&target);
      target.m_beckonUnit = nullptr;
    }
    if (target.m_mapPath) {
      target.m_mapPath->Invert();
      target.ClearPath();
    }
  }
}

}  // namespace skillfix
}  // namespace HotFix_Common
