#pragma once
// The unit battle of the battle tests, plus target rules made from cell
// texts for the buff, halo and bullet tests. Rules belong to a unit's first
// skill, so the unit is their caster.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/GameData.h"
#include "battle/defs/JsonCells.h"
#include "combat/BulletFactory.h"
#include "combat/BulletObject.h"
#include "combat/LineBulletObject.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetBase.h"
#include "combat/SkillTargetData.h"
#include "tests/battle/UnitTestSupport.h"

namespace combattest {

using namespace HotFix_Common;

// Rule cells by index (see SkillTargetBase).
enum Cell : std::size_t {
  kCatalog = 0,
  kTarget = 1,
  kEffects = 5,
  kBulletSpeed = 8,
  kBulletSkin = 9,
  kTargetPos = 10,
  kTargetDistance = 11,
  kTargetArmor = 13,
  kOverlay = 17,
  kDuration = 18,
  kInterval = 19,
  kOverlayId = 22,
  kBuffCanRemove = 25,
};

class CombatBattle : public unittest::UnitBattle {
 protected:
  using Cells = std::vector<std::pair<std::size_t, Json>>;

  // A target rule of `caster`'s first skill: an enemy single-target skill
  // rule with no effects, changed by `cells`.
  SkillTargetData* rule(BattleUnitObject* caster, const Cells& cells, int skillId = 900) {
    Json r = Json::parse(R"([1,2,0,0,"",[],[],0,0,"",1,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,"null"])");
    for (const auto& [cell, value] : cells) r[cell] = value;
    rows.push_back(std::make_unique<SkillTargetBase>(skillId, r.dump()));
    rules.push_back(
        std::make_unique<SkillTargetData>(caster->m_listSkills.at(0).get(), rows.back().get(), nullptr));
    return rules.back().get();
  }

  // A buff rule with the given effects, stacking rule and group.
  SkillTargetData* buffRule(BattleUnitObject* caster, Json effects, int overlay = 0, int overlayId = 7,
                            float duration = 0.0f, float interval = 0.0f) {
    return rule(caster, {{kCatalog, 2},
                         {kEffects, std::move(effects)},
                         {kOverlay, overlay},
                         {kOverlayId, overlayId},
                         {kDuration, duration},
                         {kInterval, interval}});
  }

  static Fix64 dt() { return GameData::g_fixFrameLen; }
  static std::vector<BulletObject*>& bullets() { return BulletFactory::g_listBullets; }
  static void stepBullets(int frames = 1) {
    for (int i = 0; i < frames; ++i) GameData::g_bulletFactory->updateLogic(dt());
  }

  std::vector<std::unique_ptr<SkillTargetBase>> rows;
  std::vector<std::unique_ptr<SkillTargetData>> rules;
};

}  // namespace combattest
