#pragma once
// Skills made from row texts on the units of the sample tables, for the
// target search, hit execution and damage tests. A skill built here belongs
// to the fixture (its row and its run-time state), and its caster is a unit
// of the unit battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/GameData.h"
#include "battle/defs/JsonCells.h"
#include "battle/defs/SkillBase.h"
#include "combat/HurtObject.h"
#include "combat/SkillData.h"
#include "combat/SkillFix.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"
#include "tests/battle/UnitTestSupport.h"

namespace skilltest {

using namespace HotFix_Common;

// Cells of a target rule by index (see SkillTargetBase).
enum Cell : std::size_t {
  kCatalog = 0,
  kTarget = 1,
  kAttackIndex = 2,
  kHitIndex = 3,
  kEffects = 5,
  kMakeUnits = 6,
  kBeatBack = 7,
  kBulletSpeed = 8,
  kTargetPos = 10,
  kTargetDistance = 11,
  kExplode = 12,
  kTargetArmor = 13,
  kTargetRace = 14,
  kEffectiveArmor = 15,
  kEffectiveRace = 16,
  kOverlay = 17,
  kDuration = 18,
  kTargetId = 20,
  kParentId = 21,
  kOverlayId = 22,
  kHurtType = 23,
  kForceOnParent = 24,
};

using Cells = std::vector<std::pair<std::size_t, Json>>;

// An enemy single-target skill rule that acts at once, no effects, rule id 1,
// changed by `cells`.
inline Json ruleCells(const Cells& cells) {
  Json r = Json::parse(R"([1,2,0,0,"",[],[],0,0,"",1,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,"null"])");
  for (const auto& [cell, value] : cells) r[cell] = value;
  return r;
}

class SkillBattle : public unittest::UnitBattle {
 protected:
  static Fix64 dt() { return Fix64::FromRaw(273); }

  // A skill of `caster` (id, catalogue, cast time, reach in table units,
  // cool-down) with the given rules; the card level effect may be none.
  SkillData* skill(BattleUnitObject* caster, std::vector<Json> rules, int skillId = 900, float total = 1.0f,
                   int reach = 150, int catalog = 1, int cooldown = 0, int cdType = 0,
                   const CardLevelEffect* level = nullptr) {
    Json row = Json::array({skillId, "test", catalog, 2, "", total, "", cooldown, cdType, reach, 0, 0, rules});
    rows.push_back(std::make_unique<SkillBase>(row.dump()));
    skills.push_back(std::make_unique<SkillData>(caster, rows.back().get(), level));
    return skills.back().get();
  }

  // The first rule of a one-rule skill.
  SkillTargetData* rule(BattleUnitObject* caster, const Cells& cells, int skillId = 900, int reach = 150) {
    return skill(caster, {ruleCells(cells)}, skillId, 1.0f, reach)->getMainTarget();
  }

  // The rule's row, which the fixture owns and a test may tune.
  static SkillTargetBase& rowOf(SkillTargetData* rule) {
    return const_cast<SkillTargetBase&>(*rule->m_skillTargetBase);
  }

  // A unit placed from a card: killing it credits kill energy.
  BattleUnitObject* cardUnit(int unitId, Player* player, FixVector3 position = FixVector3::Zero) {
    UnitCreateParams ucp(unitId, CardType::none);
    ucp.position = position;
    ucp.UnitCreateType = UnitCreateType::Card;
    BattleUnitObject* unit = UnitFactory::make(&ucp, player, nullptr);
    if (unit && player) player->AddUnit(unit);
    return unit;
  }

  static FixVector3 atf(double x, double z) {
    return FixVector3(Fix64(static_cast<float>(x)), Fix64::Zero, Fix64(static_cast<float>(z)));
  }

  // A plain hit record of `amount` on `target`, dealt by `maker` through
  // `rule` (both may be none).
  static HurtObject hit(Fix64 amount, BattleUnitObject* target, BattleUnitObject* maker = nullptr,
                        SkillTargetData* rule = nullptr, int hurtType = 0) {
    HurtObject h;
    h.m_fixDamage = amount;
    h.m_target = target;
    h.m_maker = maker;
    h.m_skillTarget = rule;
    h.m_hurtType = hurtType;
    return h;
  }

  static std::vector<BattleUnitObject*> units(const std::vector<TargetObject>& targets) {
    std::vector<BattleUnitObject*> v;
    for (const TargetObject& t : targets) v.push_back(t.m_target);
    return v;
  }

  std::vector<std::unique_ptr<SkillBase>> rows;
  std::vector<std::unique_ptr<SkillData>> skills;
};

}  // namespace skilltest
