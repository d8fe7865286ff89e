// The hurt record of a rule: damage terms, the caster's buff and effect
// bonuses in their operation order (a Fix64 quotient decides a flipped sign,
// with its truncation), the carried effects, the maker and the splash.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "combat/Buff.h"
#include "combat/SkillEffectData.h"
#include "tests/combat/SkillTestSupport.h"

namespace skilltest {
namespace {

class HurtRecord : public SkillBattle {
 protected:
  void SetUp() override {
    SkillBattle::SetUp();
    caster = make(unittest::kFootman, p1);
    target = make(unittest::kFootman, p2, at(1, 0));
    strike = rule(caster, {{kEffects, Json::parse("[[1,-55]]")}});
  }

  // A skill effect of the caster with exactly this stored value.
  void casterEffect(int id, Fix64 stored) {
    caster->m_dicEffects.set(id, std::make_shared<SkillEffectData>(stored, nullptr));
  }
  // A live buff on the caster carrying one effect.
  void casterBuff(int id, int value) {
    SkillTargetData* buffRule =
        rule(caster, {{kCatalog, 2}, {kEffects, Json::array({Json::array({id, value})})}, {kOverlayId, 70 + id}});
    caster->m_listBuff.push_back(GameData::Arena().make<Buff>(buffRule, caster));
  }

  BattleUnitObject* caster = nullptr;
  BattleUnitObject* target = nullptr;
  SkillTargetData* strike = nullptr;
};

// Raw results of the damage steps: buff sums first (3 subtracted, 4 as a
// percentage), then for more than 1 either way the caster's flat effect 3
// (widening heals and hits alike) and multiplier 4, floored; a result whose
// Fix64 quotient by the damage is 0 or less becomes -1 or +1.
TEST_F(HurtRecord, DamageStepsInTheirOperationOrder) {
  struct Case {
    const char* name;
    Fix64 damage;
    std::optional<Fix64> flat;    // caster effect 3 as stored
    std::optional<Fix64> factor;  // caster effect 4 as stored (a multiplier)
    int buff3;
    int buff4;
    Fix64 expected;
  };
  const Case cases[] = {
      {"plain", Fix64(-55), {}, {}, 0, 0, Fix64(-55)},
      {"flat bonus widens a hit", Fix64(-10), Fix64(20), {}, 0, 0, Fix64(-30)},
      {"flat malus flips the hit: -1", Fix64(-10), Fix64(-20), {}, 0, 0, Fix64(-1)},
      {"flat bonus widens a heal", Fix64(10), Fix64(20), {}, 0, 0, Fix64(30)},
      {"negative factor flips: -1", Fix64(-10000), {}, Fix64(-2), 0, 0, Fix64(-1)},
      // -2 / -10000 truncates to raw 0 as a Fix64 quotient: counted as flipped.
      {"tiny result of the same sign: -1", Fix64(-10000), Fix64(-9998), {}, 0, 0, Fix64(-1)},
      // -3 / -10000 is raw 1: kept.
      {"small result kept", Fix64(-10000), Fix64::FromRaw(-40949760), {}, 0, 0, Fix64(-3)},
      {"tiny heal: +1", Fix64(10000), Fix64(-9998), {}, 0, 0, Fix64(1)},
      {"zero result: -1", Fix64(-10), Fix64(-10), {}, 0, 0, Fix64(-1)},
      {"product then floor", Fix64(-7), {}, Fix64::FromRaw(6144), 0, 0, Fix64(-11)},
      {"floor goes down", Fix64(-7), Fix64::FromRaw(1024), {}, 0, 0, Fix64(-8)},
      {"at most 1 skips the effects", Fix64(-1), Fix64(20), Fix64(-2), 0, 0, Fix64(-1)},
      {"below 1 skips them too", Fix64::FromRaw(-2048), Fix64(20), {}, 0, 0, Fix64::FromRaw(-2048)},
      {"buff attack is subtracted", Fix64(-10), {}, {}, 5, 0, Fix64(-15)},
      {"buff percent", Fix64(-10), {}, {}, 0, 50, Fix64(-15)},
      {"buff percent truncates the product", Fix64(-10), {}, {}, 0, 33, Fix64(-14)},
      {"buff attack cancels a heal", Fix64(10), Fix64(20), {}, 10, 0, Fix64(0)},
      {"buffs then effects", Fix64(-10), Fix64(2), Fix64(2), 5, 100, Fix64(-64)},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.flat) casterEffect(3, *c.flat);
    if (c.factor) casterEffect(4, *c.factor);
    if (c.buff3) casterBuff(3, c.buff3);
    if (c.buff4) casterBuff(4, c.buff4);
    const HurtObject h = SkillFix::makeHurtObject(strike, {HitEffect(1, c.damage)}, target);
    EXPECT_EQ(h.m_fixDamage.m_rawValue, c.expected.m_rawValue) << c.name;
  }
}

TEST_F(HurtRecord, SharesOfHitPointsNeedATarget) {
  target->m_fixHp = Fix64(333);
  // [2, v]: the int part of v times the template's 620 hit points; [37, v]
  // the same of the current hit points; each floored on its own.
  const std::vector<HitEffect> effects{HitEffect(2, Fix64::FromRaw(-10 * 4096 - 3000)), HitEffect(37, Fix64(-10)),
                                       HitEffect(42, Fix64(-1))};
  EXPECT_EQ(SkillFix::makeHurtObject(strike, effects, target).m_fixDamage, Fix64(-62 - 34 - 1));
  const HurtObject none = SkillFix::makeHurtObject(strike, effects, nullptr);
  EXPECT_EQ(none.m_fixDamage, Fix64(-1));
  EXPECT_TRUE(none.m_listEffect.empty());  // dropped, not carried
}

TEST_F(HurtRecord, OtherEffectsTravelInOrderAndIdFortyFourMarksTheRecord) {
  const std::vector<HitEffect> effects{HitEffect(15, Fix64(60)), HitEffect(1, Fix64(-10)), HitEffect(7, Fix64(5)),
                                       HitEffect(44, Fix64(1))};
  const HurtObject h = SkillFix::makeHurtObject(strike, effects, target);
  EXPECT_EQ(h.m_listEffect,
            (std::vector<HitEffect>{HitEffect(15, Fix64(60)), HitEffect(7, Fix64(5)), HitEffect(44, Fix64(1))}));
  EXPECT_TRUE(h.m_bCanRemoveDebuff);
  EXPECT_EQ(h.m_target, target);
  EXPECT_EQ(h.m_skillTarget, strike);
  EXPECT_EQ(h.m_hurtType, 0);
}

TEST_F(HurtRecord, MakerOnlyForSkillRulesSplashOnlyForSingleRules) {
  SkillTargetData* single = rule(caster, {{kExplode, 150}, {kHurtType, 5}});
  SkillTargetData* circle = rule(caster, {{kTargetPos, 4}, {kExplode, 150}});
  SkillTargetData* buff = rule(caster, {{kCatalog, 2}, {kExplode, 150}});
  const HurtObject s = single->makeHurtObject({}, target);
  EXPECT_EQ(s.m_maker, caster);
  EXPECT_EQ(s.m_nExplode, Fix64(2));
  EXPECT_EQ(s.m_hurtType, 5);
  EXPECT_EQ(circle->makeHurtObject({}, target).m_nExplode, Fix64::Zero);
  const HurtObject b = buff->makeHurtObject({}, target);
  EXPECT_EQ(b.m_maker, nullptr);
  EXPECT_EQ(b.m_nExplode, Fix64(2));
}

TEST_F(HurtRecord, TheHitRulesCopyDropsSplashAndDebuffFlag) {
  SkillTargetData* single = rule(caster, {{kExplode, 150}});
  HurtObject h = single->makeHurtObject({HitEffect(1, Fix64(-9)), HitEffect(44, Fix64(1))}, target);
  h.m_strAudio = "thud";
  const HurtObject copy = HurtObject::Copy(h);
  EXPECT_EQ(copy.m_fixDamage, Fix64(-9));
  EXPECT_EQ(copy.m_maker, caster);
  EXPECT_EQ(copy.m_target, target);
  EXPECT_EQ(copy.m_skillTarget, single);
  EXPECT_EQ(copy.m_listEffect, h.m_listEffect);
  EXPECT_EQ(copy.m_strAudio, "thud");
  EXPECT_EQ(copy.m_nExplode, Fix64::Zero);
  EXPECT_FALSE(copy.m_bCanRemoveDebuff);
}

TEST_F(HurtRecord, Text) {
  HurtObject h =
      rule(caster, {{kHurtType, 4}})->makeHurtObject({HitEffect(1, Fix64(-5)), HitEffect(7, Fix64(2))}, target);
  EXPECT_EQ(h.ToString(), "damage: " + Fix64(-5).ToString() + ", maker: " + caster->UniqueId() + ", target: " +
                              target->UniqueId() + ", skill: 900, hurtType: 4, Explode: " + Fix64::Zero.ToString() +
                              ", listEffect: [7:" + Fix64(2).ToString() + "]");
  EXPECT_EQ(HurtObject().ToString().rfind("damage: ", 0), 0u);
}

}  // namespace
}  // namespace skilltest
