/*
 * Turns the simulation's state of a unit into what its view shows, without changing the unit.
 * `PoseOf` picks the loop and the facing, the bar functions return fill fractions, and the rest
 * map amounts and effect ids to asset names or coloured text. Comparisons are made in `Fix64`,
 * with conversion to float or int left to the result.
 */
#include "view/battle/units/UnitViewRules.h"

#include "battle/GameData.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "combat/HitEffect.h"

namespace view::battle {

using HotFix_Common::BattleUnitObject;
using HotFix_Common::CardType;
using HotFix_Common::Fix64;
using HotFix_Common::Status;

namespace {

// A unit without a definition counts as `none`, so it is not treated as a building below.
CardType DefinitionType(const BattleUnitObject& unit) {
  return unit.m_unitBase ? unit.m_unitBase->m_unitType : CardType::none;
}

}  // namespace

bool IsLocalHero(const BattleUnitObject& unit) {
  return !HotFix_Common::GameData::g_bRplayMode && unit.m_type == CardType::Hero && unit.m_player &&
         unit.m_player->IsLocal();
}

UnitPose PoseOf(const BattleUnitObject& unit) {
  // Null for every other unit, and also if the cast fails; the logic facing and speed are then
  // used.
  const auto* hero = IsLocalHero(unit) ? dynamic_cast<const HotFix_Common::UnitHero*>(&unit) : nullptr;
  Fix64 x = hero ? hero->m_v3RenderFaceDirection.x : unit.m_v3CurrentFaceDirection.x;
  const BattleUnitObject* target = unit.m_lockedAttackUnit;
  // Dereferences `target` unchecked, so each use below is guarded by a test of it.
  const auto towardTarget = [&] { return target->m_fixv3LogicPosition.x - unit.m_fixv3LogicPosition.x; };
  UnitPose pose;
  // The order of the branches is the priority: a running skill wins over a disabled attack, which
  // wins over moving or standing. With a skill, `loop` stays null and the unit turns to its target
  // even while it moves.
  if (unit.m_currentSkill) {
    if (target) x = towardTarget();
  } else if (unit.checkStatus(Status::AttackDisabled)) {
    if (DefinitionType(unit) != CardType::Building) pose.loop = "yun";
    // A dazed unit still in motion keeps its movement facing; only one at rest looks at its
    // target.
    if (unit.m_fixCurrentMoveSpeed == Fix64::Zero && target) x = towardTarget();
  } else {
    const Fix64 speed = hero ? hero->m_fixRenderMoveSpeed : unit.m_fixCurrentMoveSpeed;
    if (speed > Fix64::Zero) {
      pose.loop = "run";
    } else {
      pose.loop = "stand";
      if (target) x = towardTarget();
    }
  }
  // Buildings turn only when they shoot.
  const bool turns = DefinitionType(unit) != CardType::Building ||
                     (unit.m_unitBase && unit.m_unitBase->m_unitAtkDistance > Fix64::Zero);
  // Only the sign of x counts: a target at x 2 seen from x 5 gives -3 and so facing -1. Zero gives
  // no facing, which keeps a unit from flipping when its target is straight ahead in z.
  if (!unit.m_bKilled && x != Fix64::Zero && turns) pose.facing = x > Fix64::Zero ? 1.0f : -1.0f;
  return pose;
}

Color PlaceTint(HotFix_Common::InPlaceZone zone, float alpha) {
  switch (zone) {
    case HotFix_Common::InPlaceZone::FriendIn: return {0, 1, 0, alpha};
    case HotFix_Common::InPlaceZone::Enemery: return {1, 0, 0, alpha};
    default: return {1, 1, 1, alpha};
  }
}

float HpBarValue(const BattleUnitObject& unit) {
  if (unit.m_bKilled || unit.m_fixOrignalHp <= Fix64::Zero) return 0;
  // 30 of 120 hit points give 0.25. The quotient is not clamped here.
  return static_cast<float>(unit.m_fixHp / unit.m_fixOrignalHp);
}

std::optional<float> DurationBarValue(const BattleUnitObject& unit) {
  if (unit.m_fixBaseDuration <= Fix64::Zero) return std::nullopt;
  // A unit that has lived 3 of 12 has 0.75 left. The guard above also keeps the divisor from being
  // zero.
  return 1.0f - static_cast<float>(unit.m_fixActuallyDuration / unit.m_fixBaseDuration);
}

// 10 steps at a unit scale of 2 give (0.5 + 1) * 2 = 3. The step limit is not applied here, so
// callers must pass a count already capped.
float GrowthScale(int steps, float unitScale) { return (static_cast<float>(steps) / 20.0f + 1.0f) * unitScale; }

const char* HurtTextStyle(Fix64 amount) { return amount > Fix64::Zero ? "FloatText1" : "FloatTextDamage"; }

int HurtTextValue(Fix64 amount) { return static_cast<int>(amount); }

const char* HealBurst(int hp) {
  if (hp >= 300) return "huixue-3";
  if (hp <= 50) return "huixue-1";
  return "huixue-2";
}

const char* AttributeIcon(const HotFix_Common::HitEffect& effect) {
  // Ids 3 and 4 choose by the sign of the value, with zero counted as down; 8 and 18 have one icon
  // whatever the value. A caller must expect null for other ids.
  switch (effect.m_id) {
    case 3:
    case 4: return effect.m_value > Fix64::Zero ? "atk_damage_up" : "atk_damage_down";
    case 8: return "defence_down";
    case 18: return "move_up";
    default: return nullptr;
  }
}

std::string AttributeText(Fix64 value) {
  // Zero takes the darker colour along with losses. No plus sign is added to a gain, unlike in
  // `EnergyText`.
  return std::string(value > Fix64::Zero ? "<color=white>" : "<color=#6f3607>") + value.ToString() + "</color>";
}

std::string EnergyText(int value) {
  // Zero belongs here, so it shows as a blue 0 without a sign, while 5 shows as a green +5.
  if (value <= 0) return "<color=blue>" + std::to_string(value) + "</color>";
  return "<color=green>+" + std::to_string(value) + "</color>";
}

}  // namespace view::battle
