// A skill at run time: cool-downs, the cast clock under attack speed, hit
// times, the card level's bonuses in their order, the rule tree, and a fight
// of two units on their per-frame steps.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/Troop.h"
#include "fixedpoint/Errors.h"
#include "tests/combat/SkillTestSupport.h"

namespace skilltest {
namespace {

class SkillCast : public SkillBattle {
 protected:
  void SetUp() override {
    SkillBattle::SetUp();
    caster = make(unittest::kFootman, p1);
    caster->m_fixAttackSpeed = Fix64::One;
    enemy = make(unittest::kFootman, p2, at(1, 0));
  }

  // The steps of the cast at which the rule acted (1 = the first step).
  static std::vector<int> actingSteps(SkillData* s, int steps) {
    std::vector<int> at;
    int acted = s->getMainTarget()->m_nHurtIndex;
    for (int i = 1; i <= steps; ++i) {
      s->updateLogic(dt());
      const int now = s->getMainTarget()->m_nHurtIndex;
      for (int k = acted; k < now; ++k) at.push_back(i);
      acted = now;
    }
    return at;
  }

  BattleUnitObject* caster = nullptr;
  BattleUnitObject* enemy = nullptr;
};

TEST_F(SkillCast, CoolDownOfEachType) {
  caster->m_fixDuration = Fix64(7);
  SkillData* delay = skill(caster, {ruleCells({})}, 900, 1.0f, 150, 1, 5, 0);
  SkillData* immediately = skill(caster, {ruleCells({})}, 901, 1.0f, 150, 1, 5, 1);
  SkillData* none = skill(caster, {ruleCells({})}, 902, 1.0f, 150, 1, 0, 0);
  // A delayed cool-down never started is never ready.
  EXPECT_FALSE(delay->canRelease());
  caster->m_fixDuration = Fix64(1000);
  EXPECT_FALSE(delay->canRelease());
  EXPECT_TRUE(immediately->canRelease());
  EXPECT_EQ(immediately->next(), Fix64(7));
  EXPECT_TRUE(none->canRelease());
  delay->StartCoolDown();
  EXPECT_EQ(delay->next(), Fix64(1005));
  EXPECT_FALSE(delay->canRelease());
  caster->m_fixDuration = Fix64(1005);
  EXPECT_TRUE(delay->canRelease());
  immediately->StartCoolDown();
  EXPECT_EQ(immediately->next(), Fix64(1005));
}

TEST_F(SkillCast, AttackSpeedShortensTheCastAndItsCoolDown) {
  caster->m_fixAttackSpeed = Fix64(2);
  caster->m_fixDuration = Fix64(10);
  SkillData* s = skill(caster, {ruleCells({})}, 900, 1.0f, 150, 1, 3);
  s->start(nullptr, nullptr);
  EXPECT_EQ(s->next(), Fix64(10) + Fix64(3) + Fix64::One / Fix64(2));
  int steps = 0;
  while (!s->m_bCompleted && steps < 100) {
    s->updateLogic(dt());
    ++steps;
  }
  // 2 x 273 raw a step against 4096: the eighth step reaches the end.
  EXPECT_EQ(steps, 8);
}

TEST_F(SkillCast, HitTimes) {
  struct Case {
    const char* name;
    float attackIndex;
    const char* hits;
    std::vector<int> steps;  // 0: at the start
  };
  const Case cases[] = {
      {"attack index 0 acts once at the start", 0.0f, "[0, 0.3]", {0}},
      // 0.2 is raw 819 = 3 steps of 273; 0.2 + 0.3 is raw 2047.
      {"each hit time after the attack index", 0.2f, "[0, 0.3]", {3, 8}},
      {"two hit times in one step are taken in two steps", 0.2f, "[0, 0.01]", {3, 4}},
      {"a hit time past the end never comes", 0.2f, "[0, 5]", {3}},
  };
  for (const Case& c : cases) {
    SetUp();
    SkillData* s = skill(caster, {ruleCells({{kAttackIndex, c.attackIndex}, {kHitIndex, Json::parse(c.hits)}})});
    s->start(nullptr, nullptr);
    std::vector<int> got;
    for (int k = 0; k < s->getMainTarget()->m_nHurtIndex; ++k) got.push_back(0);
    for (int step : actingSteps(s, 20)) got.push_back(step);
    EXPECT_EQ(got, c.steps) << c.name;
    EXPECT_TRUE(s->m_bCompleted) << c.name;
    EXPECT_TRUE(s->getMainTarget()->m_listHurt.empty()) << c.name;
  }
}

TEST_F(SkillCast, StopDropsThePendingHitsAndTellsTheView) {
  int ends = 0;
  caster->OnSkillEnd = [&ends] { ++ends; };
  SkillData* s = skill(caster, {ruleCells({{kAttackIndex, 0.5f}, {kHitIndex, Json::parse("[0, 0.1]")}})});
  s->start(nullptr, nullptr);
  ASSERT_EQ(s->getMainTarget()->m_listHurt.size(), 2u);
  s->Stop();
  EXPECT_TRUE(s->m_bCompleted);
  EXPECT_TRUE(s->getMainTarget()->m_listHurt.empty());
  EXPECT_EQ(ends, 1);
}

TEST_F(SkillCast, AWolfsTransformationWaitsWhileItCannotAttack) {
  SkillData* s = skill(caster, {ruleCells({{kAttackIndex, 0.2f}})}, 100);
  s->start(nullptr, nullptr);
  caster->m_dicStatus.set(Status::AttackDisabled, 1);  // without stopping the skill
  for (int i = 0; i < 5; ++i) s->updateLogic(dt());
  EXPECT_EQ(s->m_fixTotalTime, Fix64(1.0f) + dt() * 5);
  EXPECT_EQ(s->getMainTarget()->m_listHurt.front(), Fix64(0.2f) + dt() * 5);
  EXPECT_EQ(s->getMainTarget()->m_nHurtIndex, 0);
}

TEST_F(SkillCast, CardLevelBonusesInTheirOrder) {
  // Skill bonuses [type, rule id, effect id, amount]; only type 1 (the
  // skill's catalogue) counts.
  const CardLevelEffect level(R"([[],[[1,1,17,150],[1,1,1,-10],[1,1,56,4],[1,1,55,3],[1,1,1,-5],[1,1,22,2],)"
                              R"([1,1,20,1],[1,1,21,2],[1,1,28,1],[2,1,1,-99],[1,2,56,9]],[]])");
  SkillData* s = skill(caster,
                       {ruleCells({{kEffects, Json::parse("[[1,-55],[7,1]]")}, {kTargetDistance, 75}}),
                        ruleCells({{kTargetId, 2}, {kEffects, Json::parse("[[56,1]]")}})},
                       900, 1.0f, 150, 1, 5, 0, &level);
  SkillTargetData* r = s->getMainTarget();
  EXPECT_EQ(r->m_fixTargetDis, Fix64(1) + Fix64(2));  // 75 and 150 table units
  // Summed per effect id; ids the rule lacks are appended in the order the
  // bonuses came (22, the cool-down bonus, among them).
  EXPECT_EQ(r->m_listEffects,
            (std::vector<HitEffect>{HitEffect(1, Fix64(-70)), HitEffect(7, Fix64(1)), HitEffect(56, Fix64(4)),
                                    HitEffect(55, Fix64(3)), HitEffect(22, Fix64(2))}));
  EXPECT_EQ(r->m_fixAttackIdx, Fix64(1));
  EXPECT_EQ(r->m_fixDuration, Fix64(2));
  EXPECT_EQ(r->m_fixInterval, Fix64(1));
  EXPECT_EQ(s->cooldown(), 7);
  EXPECT_EQ(s->TotalTime(), Fix64(2));
  EXPECT_EQ(s->SkillBefore(), Fix64(-1));
  // The row's own records stay as they were.
  EXPECT_EQ(r->m_skillTargetBase->m_stHitEffects.front().m_value, Fix64(-55));
  // The other rule has its own bonuses.
  EXPECT_EQ(s->m_skillTargets.at(1)->m_listEffects, std::vector<HitEffect>{HitEffect(56, Fix64(10))});
}

TEST_F(SkillCast, RulesHangBelowTopLevelRulesOnly) {
  SkillData* s = skill(caster, {ruleCells({{kTargetId, 1}}), ruleCells({{kTargetId, 2}, {kParentId, 1}}),
                                ruleCells({{kTargetId, 3}, {kParentId, 2}}),  // parent is a child: dropped
                                ruleCells({{kTargetId, 4}, {kParentId, 9}}),  // no such parent: dropped
                                ruleCells({{kTargetId, 5}, {kParentId, 6}}),  // parent comes later: dropped
                                ruleCells({{kTargetId, 6}}), ruleCells({{kTargetId, 7}, {kParentId, 1}})});
  ASSERT_EQ(s->m_skillTargets.size(), 2u);
  EXPECT_EQ(s->m_skillTargets[0]->m_skillTargetBase->m_stTargetId, 1);
  EXPECT_EQ(s->m_skillTargets[1]->m_skillTargetBase->m_stTargetId, 6);
  const auto& children = s->m_skillTargets[0]->m_listChildren;
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->m_skillTargetBase->m_stTargetId, 2);
  EXPECT_EQ(children[1]->m_skillTargetBase->m_stTargetId, 7);
  EXPECT_TRUE(children[0]->m_listChildren.empty());
}

TEST_F(SkillCast, StartLocksTargetsUnlessTheCasterIsASpell) {
  SkillData* s = skill(caster, {ruleCells({{kAttackIndex, 0.5f}})});
  s->start(nullptr, nullptr);
  ASSERT_EQ(units(s->getMainTarget()->m_listLockedTargets), std::vector<BattleUnitObject*>{enemy});
  EXPECT_EQ(caster->lockedAttackUnit(), enemy);

  BattleUnitObject* spell = make(501, p1, at(1, 1));
  SkillData* cast = skill(spell, {ruleCells({{kAttackIndex, 0.5f}})});
  cast->start(nullptr, nullptr);
  EXPECT_TRUE(cast->getMainTarget()->m_listLockedTargets.empty());
  EXPECT_EQ(spell->lockedAttackUnit(), nullptr);
}

TEST_F(SkillCast, ALineCastWithoutAStartTargetFailsCatchably) {
  // A line rule acting at once on a cast that has no start target (as on
  // entering battle): the error the frame's guard catches.
  SkillData* s = skill(caster, {ruleCells({{kTargetPos, 2}, {kExplode, 50}})});
  EXPECT_THROW(s->start(nullptr, nullptr), LockStep::NullReferenceError);
}

// Two footmen placed from cards, each on its own side, left to the frame
// loop: they strike each other at the same steps, the first side's blow
// lands first in every frame, and the survivor's side is credited once.
TEST_F(SkillCast, AFightOnThePerFrameSteps) {
  caster->m_bKilled = true;  // the fixture's own units stay out of this
  enemy->m_bKilled = true;
  BattleUnitObject* a = cardUnit(unittest::kFootman, p1, at(0, 5));
  BattleUnitObject* b = cardUnit(unittest::kFootman, p2, at(1, 5));
  std::vector<Fix64> hpA{a->m_fixHp};
  std::vector<Fix64> hpB{b->m_fixHp};
  for (int frame = 0; frame < 400 && !b->m_bKilled; ++frame) {
    manager->updateLogic(GameData::g_fixFrameLen, nullptr);
    GameData::g_fixGameLogicTime += GameData::g_fixFrameLen;
    ++GameData::g_uGameLogicFrame;
    if (a->m_fixHp != hpA.back()) hpA.push_back(a->m_fixHp);
    if (b->m_fixHp != hpB.back()) hpB.push_back(b->m_fixHp);
  }
  ASSERT_TRUE(b->m_bKilled);
  EXPECT_FALSE(a->m_bKilled);
  // Every blow takes 55; the twelfth kills, so the loser struck eleven times.
  ASSERT_EQ(hpB.size(), 13u);
  for (std::size_t i = 1; i + 1 < hpB.size(); ++i) EXPECT_EQ(hpB[i - 1] - hpB[i], Fix64(55));
  EXPECT_EQ(hpB.back(), Fix64::Zero);
  EXPECT_EQ(a->m_fixHp, Fix64(620 - 11 * 55));
  EXPECT_EQ(p1->m_nKillUnitEnergyTotal, 2);
  EXPECT_EQ(p2->m_nKillUnitEnergyTotal, 0);
  EXPECT_EQ(troop1->TotalKillUnitEnergy(), 2);
}

}  // namespace
}  // namespace skilltest
