// Buffs on units: stacking by the rule's stacking mode, the status counters a
// buff raises and lowers, its clock and periodic hit, shields and values.

#include <gtest/gtest.h>

#include "battle/StateDigest.h"
#include "combat/Buff.h"
#include "tests/combat/CombatTestSupport.h"

namespace combattest {
namespace {

using BuffTest = CombatBattle;

// Each case adds the same rule twice to a new target, so no buff of an earlier case can stack with
// it. The mode decides whether the second addBuff lists another buff, changes the first one or
// does nothing.
TEST_F(BuffTest, StackingFollowsTheRulesMode) {
  struct Case {
    int overlay;
    std::size_t buffs;      // buffs on the unit after the second addBuff
    int value;              // effect 10 of the first buff
    int overlayTimes;       // refresh count of the first buff
  };
  const Case cases[] = {
      {0, 1, 20, 0},  // no stacking rule: the second changes nothing
      {1, 2, 20, 0},  // a second buff beside the first
      {2, 1, 20, 1},  // values reset to the row's, counted
      {3, 1, 40, 0},  // values added, not counted
      {4, 1, 20, 0},  // any other mode changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overlay);
    BattleUnitObject* caster = make(unittest::kFootman, p1);
    BattleUnitObject* target = make(unittest::kFootman, p2);
    SkillTargetData* r = buffRule(caster, Json::parse("[[10,20]]"), c.overlay);
    target->addBuff(r);
    ASSERT_EQ(target->m_listBuff.size(), 1u);
    Buff* first = target->m_listBuff[0];
    // A clock away from zero tells a restart apart from a clock that was left alone.
    first->m_fixTime = Fix64(3);
    target->addBuff(r);
    EXPECT_EQ(target->m_listBuff.size(), c.buffs);
    EXPECT_EQ(first->GetEffectValue(10), Fix64(c.value));
    EXPECT_EQ(first->OverlayTimes(), c.overlayTimes);
    // Refreshing restarts the clock; the other modes leave it.
    EXPECT_EQ(first->m_fixTime, c.overlay == 2 || c.overlay == 3 ? Fix64::Zero : Fix64(3));
  }
}

// The first of the three calls creates the buff and the other two stack on it: mode 2 keeps 20 and
// counts 2 refreshes, mode 3 reaches 20 + 20 + 20 = 60 and counts none.
TEST_F(BuffTest, RefreshTwiceKeepsTheRowsValueAddingTwiceSums) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* a = make(unittest::kFootman, p2);
  BattleUnitObject* b = make(unittest::kFootman, p2);
  SkillTargetData* refresh = buffRule(caster, Json::parse("[[10,20]]"), 2, 7);
  SkillTargetData* add = buffRule(caster, Json::parse("[[10,20]]"), 3, 8);
  for (int i = 0; i < 3; ++i) {
    a->addBuff(refresh);
    b->addBuff(add);
  }
  ASSERT_EQ(a->m_listBuff.size(), 1u);
  ASSERT_EQ(b->m_listBuff.size(), 1u);
  EXPECT_EQ(a->m_listBuff[0]->GetEffectValue(10), Fix64(20));
  EXPECT_EQ(a->m_listBuff[0]->OverlayTimes(), 2);
  EXPECT_EQ(b->m_listBuff[0]->GetEffectValue(10), Fix64(60));
  EXPECT_EQ(b->m_listBuff[0]->OverlayTimes(), 0);
}

TEST_F(BuffTest, GroupsStackApartAndEndedBuffsDoNotStack) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  SkillTargetData* seven = buffRule(caster, Json::parse("[[10,20]]"), 3, 7);
  SkillTargetData* eight = buffRule(caster, Json::parse("[[10,5]]"), 3, 8);
  target->addBuff(seven);
  target->addBuff(eight);
  ASSERT_EQ(target->m_listBuff.size(), 2u);
  EXPECT_EQ(target->getBuffByOverlayId(8), target->m_listBuff[1]);
  // Stop ends the buff but leaves it in the list, so every lookup has to pass over ended entries.
  target->m_listBuff[0]->Stop();
  EXPECT_EQ(target->getBuffByOverlayId(7), nullptr);
  target->addBuff(seven);  // a new buff, not a refresh of the ended one
  ASSERT_EQ(target->m_listBuff.size(), 3u);
  EXPECT_EQ(target->m_listBuff[2]->GetEffectValue(10), Fix64(20));
  // The new buff's 20 plus group 8's 5; with the ended buff included it would be 45.
  EXPECT_EQ(target->GetBuffEffectValue(10), Fix64(25));  // ended buffs count for nothing
}

TEST_F(BuffTest, KilledUnitTakesNoBuff) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  target->m_bKilled = true;
  target->addBuff(buffRule(caster, Json::parse("[[10,20]]")));
  EXPECT_TRUE(target->m_listBuff.empty());
}

// A status is a counter, not a flag, because several sources can hold it at the same time. Each
// buff must therefore take back exactly what it raised: one too few leaves the unit invincible,
// one too many cancels another source's hold.
TEST_F(BuffTest, StatusCountersRiseOnceAndFallOnce) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  target->addBuff(buffRule(caster, Json::parse("[[99,4],[10,5]]"), 1));
  // The pair [99,4] raises the counter by 1, not by 4.
  EXPECT_EQ(target->statusCount(Status::Invincible), 1);
  Buff* buff = target->m_listBuff[0];
  // A refresh raises nothing more.
  target->addBuff(buffRule(caster, Json::parse("[[99,4]]"), 2));
  EXPECT_EQ(target->statusCount(Status::Invincible), 1);
  // One Stop brings the counter to zero, which also shows that the mode 2 rule refreshed the
  // listed buff and added no second holder.
  buff->Stop();
  EXPECT_EQ(target->statusCount(Status::Invincible), 0);
  // A stopped buff stopped again (a debuff removal, the unit's death before
  // the purge) lowers nothing: the counter cannot go below what was raised.
  buff->Stop();
  EXPECT_EQ(target->statusCount(Status::Invincible), 0);
  target->addBuff(buffRule(caster, Json::parse("[[99,4]]"), 0, 9));
  EXPECT_EQ(target->statusCount(Status::Invincible), 1);
  // Clears the status through the unit, without a Stop on the buff from here.
  target->RemoveAllEffect();
  EXPECT_EQ(target->statusCount(Status::Invincible), 0);
  EXPECT_FALSE(target->checkStatus(Status::Invincible));
}

TEST_F(BuffTest, DebuffRemovalAfterTheEndLowersNothing) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  // A short duration together with the removable flag: the buff runs out by itself and can still
  // be met by RemoveDebuff afterwards.
  SkillTargetData* r = rule(caster, {{kCatalog, 2},
                                     {kEffects, Json::parse("[[99,4]]")},
                                     {kOverlayId, 3},
                                     {kDuration, 0.5f},
                                     {kBuffCanRemove, 1}});
  target->addBuff(r);
  Buff* buff = target->m_listBuff[0];
  while (!buff->isEnd()) buff->updateLogic(dt());
  // Running out of time lowers the counter just as an explicit Stop does.
  EXPECT_EQ(target->statusCount(Status::Invincible), 0);
  target->RemoveDebuff();  // the ended buff is still listed
  EXPECT_EQ(target->statusCount(Status::Invincible), 0);
  // With a count of zero, a wrong second lowering could be hidden if the counter stopped at zero.
  // Raising it to 1 from elsewhere makes such a lowering visible.
  target->m_dicStatus.set(Status::Invincible, 0);
  target->setStatus(Status::Invincible, 1);  // another source
  target->RemoveDebuff();
  EXPECT_EQ(target->statusCount(Status::Invincible), 1);
}

// A step is raw 273 and the check sees the time of the steps before it. The interval of 0.5 is raw
// 2048: 7 steps give 1911 and 8 give 2184, so step 9 fires. The full second is raw 4096: 15 steps
// give 4095, one short, and 16 give 4368, so step 17 both fires and ends the buff. Changing the
// step length or the order of check and clock moves these numbers.
TEST_F(BuffTest, IntervalFiresOnTheNinthAndSeventeenthStepAndStopsOnTheSeventeenth) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  target->addBuff(buffRule(caster, Json::parse("[[1,-10]]"), 0, 7, 1.0f, 0.5f));
  Buff* buff = target->m_listBuff.at(0);
  const Fix64 half = Fix64(0.5f);
  std::vector<int> fired;
  std::vector<int> hurt;
  int stoppedAt = 0;
  for (int step = 1; step <= 20 && !buff->isEnd(); ++step) {
    // Firing is read from the next-hit time and damage from the health, so a hit without a firing,
    // or the reverse, would show.
    const Fix64 before = buff->m_fixIntervalNext;
    const Fix64 hp = target->m_fixHp;
    buff->updateLogic(dt());
    if (buff->m_fixIntervalNext != before) fired.push_back(step);
    if (target->m_fixHp != hp) hurt.push_back(step);
    if (buff->isEnd()) stoppedAt = step;
  }
  EXPECT_EQ(fired, (std::vector<int>{9, 17}));
  EXPECT_EQ(hurt, fired);
  EXPECT_EQ(target->m_fixHp, Fix64(600));  // two hits of 10
  EXPECT_EQ(stoppedAt, 17);
  // The next hit starts at one interval and moves on by one with each firing: 0.5, 1, 1.5.
  EXPECT_EQ(buff->m_fixIntervalNext, half * 3);
  // An ended buff does nothing more.
  const Fix64 time = buff->m_fixTime;
  buff->updateLogic(dt());
  EXPECT_EQ(buff->m_fixTime, time);
}

TEST_F(BuffTest, BuffWithoutDurationNeverEndsByTime) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  target->addBuff(buffRule(caster, Json::parse("[[10,5]]")));
  Buff* buff = target->m_listBuff[0];
  for (int i = 0; i < 2000; ++i) buff->updateLogic(dt());
  EXPECT_FALSE(buff->isEnd());
  // Exact equality holds because fixed-point steps add up without rounding, even over 2000 of
  // them.
  EXPECT_EQ(buff->m_fixTime, dt() * 2000);
}

// The effect's value of 2 counts hits, not damage: each hit of 50 is swallowed whole. Damage is
// negative, and the return value is what still reaches the unit.
TEST_F(BuffTest, ShieldAbsorbsTwoHitsWholeThenEnds) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  target->addBuff(buffRule(caster, Json::parse("[[25,2]]")));
  Buff* shield = target->m_listBuff[0];
  EXPECT_EQ(shield->negativeHurt(Fix64(-50)), Fix64::Zero);
  EXPECT_FALSE(shield->isEnd());
  EXPECT_EQ(shield->negativeHurt(Fix64(-50)), Fix64::Zero);
  // The buff ends within the call that uses up the last charge, so the next hit passes in full.
  EXPECT_TRUE(shield->isEnd());
  EXPECT_EQ(shield->negativeHurt(Fix64(-50)), Fix64(-50));
  target->addBuff(buffRule(caster, Json::parse("[[10,5]]"), 0, 8));
  EXPECT_EQ(target->m_listBuff[1]->negativeHurt(Fix64(-7)), Fix64(-7));  // no shield: passed on
}

TEST_F(BuffTest, AttackBonusIncludesEffect41) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  target->addBuff(buffRule(caster, Json::parse("[[3,5],[41,7]]"), 0, 1));
  target->addBuff(buffRule(caster, Json::parse("[[41,7]]"), 0, 2));
  target->addBuff(buffRule(caster, Json::parse("[[10,1],[10,4]]"), 0, 3));
  // Asking for effect 3 adds effect 41 on top: 5 + 7 = 12. The next buff has only effect 41 and
  // still answers 7, while 41 asked for by itself stays 7.
  EXPECT_EQ(target->m_listBuff[0]->GetEffectValue(3), Fix64(12));
  EXPECT_EQ(target->m_listBuff[1]->GetEffectValue(3), Fix64(7));
  EXPECT_EQ(target->m_listBuff[1]->GetEffectValue(41), Fix64(7));
  EXPECT_EQ(target->m_listBuff[1]->GetEffectValue(10), Fix64::Zero);
  // The two values are not summed, which would give 5.
  EXPECT_EQ(target->m_listBuff[2]->GetEffectValue(10), Fix64(4));  // a later effect of one id wins
  EXPECT_TRUE(target->m_listBuff[0]->ContainEffect(41));
  EXPECT_FALSE(target->m_listBuff[0]->ContainEffect(10));
}

TEST_F(BuffTest, DebuffRemovingBuffCarriesTheFlag) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p1);
  target->addBuff(buffRule(caster, Json::parse("[[1,60],[44,1]]"), 0, 1));
  target->addBuff(buffRule(caster, Json::parse("[[1,60]]"), 0, 2));
  // Effect 44 makes the difference, since both buffs carry the same effect 1.
  EXPECT_TRUE(target->m_listBuff[0]->CanRemoveDebuff());
  EXPECT_FALSE(target->m_listBuff[1]->CanRemoveDebuff());
}

TEST_F(BuffTest, DigestSeesBuffsAndTheirClocks) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  const std::uint64_t none = StateDigest::Compute();
  target->addBuff(buffRule(caster, Json::parse("[[10,5]]")));
  const std::uint64_t one = StateDigest::Compute();
  EXPECT_NE(one, none);
  // The step changes no effect value, only the clock, so the digest has to include the clock for
  // two battles that differ only there to be told apart.
  target->m_listBuff[0]->updateLogic(dt());
  EXPECT_NE(StateDigest::Compute(), one);
}

TEST_F(BuffTest, NoPicturesHeadless) {
  BattleUnitObject* caster = make(unittest::kFootman, p1);
  BattleUnitObject* target = make(unittest::kFootman, p2);
  target->addBuff(buffRule(caster, Json::parse("[[10,5]]")));
  Buff* buff = target->m_listBuff[0];
  HitSkin skin(HitType::Buff);
  skin.m_skin = "fx";
  // The named skin shows that the null does not come from a missing name; the unnamed one below
  // must give null as well.
  EXPECT_EQ(buff->CreateView(skin, target), nullptr);
  EXPECT_EQ(buff->CreateView(HitSkin(HitType::Buff), target), nullptr);
}

}  // namespace
}  // namespace combattest
