// A battle unit's frame step, its targets and its skills: delay and first
// frame, knock-back, the vision lock, the nearest unit with list-order ties,
// which skill is chosen, the release rules and the start of a skill.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/StateDigest.h"
#include "battle/UnitWidthUtils.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/UnitController.h"
#include "combat/Buff.h"
#include "combat/Halo.h"
#include "combat/SkillEffectData.h"
#include "pathfinding/AStarPath.h"
#include "tests/battle/UnitTestSupport.h"

namespace unittest {
namespace {

// Drives single units by hand, either through updateLogic or by calling the targeting and skill
// methods directly, and then reads their fields. A unit's first step after its delay only
// initialises it, so many tests spend one updateLogic call before the step they measure. Tests of
// the release rules skip the stepping and use ready to put the cool-down and the seen enemy in
// place. Units of p1 face those of p2 and p3, and the game clock moves only when a test sets it.
class UnitLogic : public UnitBattle {
 protected:
  // One is raw 4096, so raw 273 is about 0.0667, roughly a fifteenth of a second.
  static Fix64 dt() { return Fix64::FromRaw(273); }

  // Edge distance from a to b, as every range rule measures it.
  static Fix64 edge(const BattleUnitObject* a, const BattleUnitObject* b) {
    // Only b's width and type enter, so the order matters: the acting unit comes first and its
    // target second.
    return UnitWidthUtils::EdgeDistance(a->m_fixv3LogicPosition, b->m_fixv3LogicPosition, b->m_unitBase->m_unitWidth,
                                        b->m_unitBase->m_unitType);
  }

  // Ready to cast: the skill's cool-down has passed, an enemy is in vision.
  static void ready(BattleUnitObject* unit, SkillData* skill, BattleUnitObject* seen) {
    // Zero marks a cool-down that has run out. NegativeInfinity would mean it never started, and a
    // later time such as 100 that it is still running.
    skill->m_fixNext = Fix64::Zero;
    // The stored distance is only a filler. The release test measures for itself, so a test may
    // move the enemy afterwards without calling ready again.
    unit->m_toNearstInVision = TargetObject(seen, Fix64::Zero);
  }
};

TEST_F(UnitLogic, DelayThenOneFrameToInitialise) {
  BattleUnitObject* unit = make(kFootman, p1);
  // Three steps count the delay down to 0 without initialising, the fourth initialises with the
  // clocks still at zero, and the fifth is the first to add time.
  unit->m_nDelayInBattle = 3;
  for (int frame = 1; frame <= 3; ++frame) {
    unit->updateLogic(dt());
    EXPECT_EQ(unit->m_nDelayInBattle, 3 - frame);
    EXPECT_FALSE(unit->m_bInited);
  }
  unit->updateLogic(dt());
  EXPECT_TRUE(unit->m_bInited);
  EXPECT_EQ(unit->m_fixActuallyDuration, Fix64::Zero);
  unit->updateLogic(dt());
  EXPECT_EQ(unit->m_fixActuallyDuration, dt());
  EXPECT_EQ(unit->m_fixDuration, dt());
}

TEST_F(UnitLogic, TreasuresDoNothing) {
  BattleUnitObject* crate = make(kCrate, p1);
  // A delay of 2 would drop to 1 on any ordinary unit, so an unchanged value shows that the step
  // returns before the countdown.
  crate->m_nDelayInBattle = 2;
  crate->updateLogic(dt());
  EXPECT_EQ(crate->m_nDelayInBattle, 2);
  EXPECT_FALSE(crate->m_bInited);
}

TEST_F(UnitLogic, KnockBackHalvesUntilSpent) {
  BattleUnitObject* unit = make(kFootman, p1);
  // The speed starts at raw 4096 and is halved each step, the initialising one included: 2048,
  // 1024, 512, then 256. The limit of 0.1 is about raw 410, so 512 goes on and 256 ends the push.
  unit->m_beatBackData.emplace(FixVector3(1, 0, 0), Fix64::One);
  unit->m_path = std::make_unique<AStarPath>(std::vector<FixVector3>{at(3, 3)}, at(3, 3), Fix64::Zero);
  // The unit itself serves as a non-null target, just to show that the field is cleared when the
  // push ends.
  unit->m_moveTarget = unit;
  const std::int64_t halves[] = {2048, 1024, 512};
  for (std::int64_t raw : halves) {
    unit->updateLogic(dt());
    ASSERT_TRUE(unit->m_beatBackData);
    EXPECT_EQ(unit->m_beatBackData->m_speed, Fix64::FromRaw(raw));
    EXPECT_NE(unit->m_path, nullptr);
  }
  // 0.0625 is below 0.1: the knock-back ends and the walk is dropped.
  unit->updateLogic(dt());
  EXPECT_FALSE(unit->m_beatBackData);
  EXPECT_EQ(unit->m_path, nullptr);
  EXPECT_EQ(unit->m_moveTarget, nullptr);
  // The unit's clock stood still while it was pushed (frame 1 only initialised).
  EXPECT_EQ(unit->m_fixDuration, dt());
  // Of four steps the first initialises and the other three all add to this clock. m_fixDuration
  // gains only the last one, the step in which the push ended.
  EXPECT_EQ(unit->m_fixActuallyDuration, dt() * 3);
}

TEST_F(UnitLogic, EnemyAtVisionRangeIsLocked) {
  BattleUnitObject* unit = make(kFootman, p1);
  BattleUnitObject* enemy = make(kFootman, p2, at(8, 0));  // vision 8
  unit->updateLogic(dt());  // initialises
  // The time at which an enemy comes into vision is stored, and the vision time is counted from
  // it: seen at 5 and asked at 6 gives 1.
  GameData::g_fixGameLogicTime = Fix64(5);
  unit->updateLogic(dt());
  EXPECT_EQ(unit->m_toNearstInVision.m_target, enemy);
  EXPECT_EQ(unit->lockedAttackUnit(), enemy);
  EXPECT_EQ(unit->m_fixTargetInVisionLogicTime, Fix64(5));
  GameData::g_fixGameLogicTime = Fix64(6);
  unit->updateLogic(dt());
  EXPECT_EQ(unit->TargetInVisionTime(), Fix64(1));

  // Out of sight: no target this frame and no vision time; the lock stays.
  enemy->SetLogicPosition(at(9, 0), false);
  // The vision target is worked out anew in the step, while the lock is kept from before, so the
  // two may disagree.
  unit->updateLogic(dt());
  EXPECT_EQ(unit->m_toNearstInVision.m_target, nullptr);
  EXPECT_EQ(unit->TargetInVisionTime(), Fix64::Zero);
  EXPECT_EQ(unit->lockedAttackUnit(), enemy);
}

TEST_F(UnitLogic, NoLockWhileASkillRuns) {
  BattleUnitObject* unit = make(kFootman, p1);
  BattleUnitObject* enemy = make(kFootman, p2, at(3, 0));
  unit->updateLogic(dt());
  unit->m_fixAttackSpeed = Fix64::One;
  // A running skill is started by hand, without a target, so that the next step finds the unit
  // busy.
  unit->doSkill(unit->m_normalAttack, nullptr, nullptr);
  unit->updateLogic(dt());
  // Vision is still updated while the skill runs; only the lock is held back.
  EXPECT_EQ(unit->m_toNearstInVision.m_target, enemy);
  EXPECT_EQ(unit->lockedAttackUnit(), nullptr);
}

TEST_F(UnitLogic, KilledUnitOnlyFinishesItsSkill) {
  BattleUnitObject* unit = makePlain(kFootman, p1);
  unit->updateLogic(dt());
  unit->m_fixAttackSpeed = Fix64::One;
  unit->doSkill(unit->m_normalAttack, nullptr, nullptr);
  unit->killSelf();
  unit->updateLogic(dt());
  // The running skill gains one frame of time although the unit is dead, while the unit's own age
  // below stays at zero.
  EXPECT_EQ(unit->m_normalAttack->m_fixAccumilatedTime, dt());
  EXPECT_EQ(unit->m_fixActuallyDuration, Fix64::Zero);
}

TEST_F(UnitLogic, BuffsStepThenEndedOnesGo) {
  BattleUnitObject* unit = make(kFootman, p1);
  BattleUnitObject* drum = make(kWarDrum, p1);
  Buff* buff = GameData::Arena().make<Buff>(drum->m_listSkills[0]->getMainTarget(), unit);
  // Two steps make raw 546, already more than 300, yet the buff is still listed after two buff
  // steps and leaves on the third.
  buff->m_fixTotalTime = Fix64::FromRaw(300);  // ends on its third step
  unit->m_listBuff.push_back(buff);
  unit->updateLogic(dt());  // initialises: buffs wait
  unit->updateLogic(dt());
  unit->updateLogic(dt());
  EXPECT_EQ(unit->m_listBuff.size(), 1u);
  unit->updateLogic(dt());
  // The buff is read after it has left the list, so removing it there must not destroy the object.
  EXPECT_TRUE(buff->isEnd());
  EXPECT_TRUE(unit->m_listBuff.empty());
}

TEST_F(UnitLogic, AttackDisabledHoldsTheCoolDownClock) {
  BattleUnitObject* unit = make(kFootman, p1);
  unit->updateLogic(dt());
  unit->setStatus(Status::AttackDisabled, 1);
  unit->updateLogic(dt());
  EXPECT_EQ(unit->m_fixDuration, Fix64::Zero);
  // Only m_fixDuration stands still; the unit's actual age goes on, so a disabled attack does not
  // lengthen its life.
  EXPECT_EQ(unit->m_fixActuallyDuration, dt());
}

TEST_F(UnitLogic, DyingOfAgeInTheStep) {
  BattleUnitObject* sapling = make(kSapling, p1);
  sapling->updateLogic(dt());
  // The age is set directly, as reaching 16 would take 241 steps of raw 273.
  sapling->m_fixActuallyDuration = Fix64(16);
  sapling->updateLogic(dt());
  EXPECT_TRUE(sapling->m_bKilled);
  EXPECT_EQ(sapling->m_fixActuallyDuration, Fix64(16));  // stopped at the death test
}

TEST_F(UnitLogic, HaloThatPurifiesRemovesDebuffs) {
  BattleUnitObject* unit = make(kFootman, p1);
  BattleUnitObject* rain = make(kHealingRain, p1);
  unit->setEffect(HitEffect(3, Fix64(-5)));
  unit->AddHalo(GameData::Arena().make<Halo>(rain->m_listSkills[0]->getMainTarget(), rain));
  // One step is enough, and it is the initialising one: unlike buffs, halos do not wait for the
  // step after it.
  unit->updateLogic(dt());
  EXPECT_FALSE(unit->m_dicEffects.contains(3));
}

TEST_F(UnitLogic, NearestUnitKeepsTheFirstOnTies) {
  BattleUnitObject* unit = make(kFootman, p1);
  // Both enemies stand 2 away. This one is created first but belongs to p3, so creation order and
  // list order point to different winners.
  BattleUnitObject* later = make(kFootman, p3, at(2, 0));
  BattleUnitObject* first = make(kFootman, p2, at(0, 2));  // troop 2 lists p2 before p3
  const std::vector<Troop*>& enemies = manager->getEnemyTroop(troop1);
  EXPECT_EQ(unit->getNearestUnit(enemies, Fix64(8)).m_target, first);
  EXPECT_EQ(unit->getNearestUnit(enemies, Fix64(8)).m_distance, Fix64(2));

  // Within one player the unit added first wins.
  BattleUnitObject* again = make(kFootman, p2, at(0, -2));
  EXPECT_EQ(unit->getNearestUnit(enemies, Fix64(8)).m_target, first);
  first->setStatus(Status::Invisible, 1);
  // With the first unit hidden, the next one of the same player wins, still ahead of p3's unit at
  // the same distance.
  EXPECT_EQ(unit->getNearestUnit(enemies, Fix64(8)).m_target, again);
  again->m_nDelayInBattle = 2;  // not attackable yet
  EXPECT_EQ(unit->getNearestUnit(enemies, Fix64(8)).m_target, later);
  EXPECT_EQ(unit->getNearestUnit(enemies, Fix64(1)).m_target, nullptr);
  // A search that finds nothing also reports distance 0, so the target must be checked before the
  // distance is used.
  EXPECT_EQ(unit->getNearestUnit(enemies, Fix64(1)).m_distance, Fix64::Zero);

  // A unit that sees invisible units finds the invisible one.
  BattleUnitObject* seer = make(kVeshra, p1, at(0, 0), nullptr, CardType::Hero);
  EXPECT_EQ(seer->getNearestUnit(enemies, Fix64(8)).m_target, first);
  // Armour 0 is never a target.
  make(kCrate, p2, at(0, 1));
  EXPECT_EQ(seer->getNearestUnit(enemies, Fix64(8)).m_target, first);
}

TEST_F(UnitLogic, NearestUnitNeedsANormalAttack) {
  BattleUnitObject* tower = make(2003, p1);  // the arsenal tower has no skill
  make(kFootman, p2, at(1, 0));
  // The footman stands 1 away with a range of 8, so the missing normal attack alone explains the
  // empty result.
  EXPECT_EQ(tower->getNearestUnit(manager->getEnemyTroop(troop1), Fix64(8)).m_target, nullptr);
}

TEST_F(UnitLogic, WhichSkill) {
  BattleUnitObject* footman = make(kFootman, p1);
  BattleUnitObject* berserker = make(kBerserker, p1);
  BattleUnitObject* wolf = make(kWolfRider, p1);
  EXPECT_EQ(footman->getAttackSkill(), footman->m_listSkills[0].get());
  EXPECT_EQ(footman->getMainAttackSkill(), nullptr);
  EXPECT_EQ(wolf->getAttackSkill(), wolf->m_listSkills[0].get());
  // The wolf rider has further skills behind its normal attack, but having more than one skill
  // does not make one of them the main attack skill.
  EXPECT_EQ(wolf->getMainAttackSkill(), nullptr);
  EXPECT_EQ(berserker->getMainAttackSkill(), berserker->m_listSkills[1].get());
  EXPECT_EQ(berserker->getAttackSkill(), berserker->m_listSkills[1].get());
  // The main skill is preferred while it may be used. With skills disabled the choice falls back
  // to the normal attack, and with attacks disabled as well nothing is left.
  berserker->setStatus(Status::SkillDisabled, 1);
  EXPECT_EQ(berserker->getAttackSkill(), berserker->m_listSkills[0].get());
  berserker->setStatus(Status::AttackDisabled, 1);
  EXPECT_EQ(berserker->getAttackSkill(), nullptr);
  EXPECT_EQ(make(2003, p1)->getAttackSkill(), nullptr);
}

TEST_F(UnitLogic, SkillNinetyStrikesOnlyFromClose) {
  BattleUnitObject* shadow = make(kShadow, p1);
  SkillData* strike = shadow->m_listSkills[1].get();
  // The tests rely on the skill's place in the unit's list; if the tables change that order, the
  // test stops here instead of checking another skill.
  ASSERT_EQ(strike->m_basicData->m_skillId, 90);
  BattleUnitObject* enemy = make(kFootman, p2, at(3, 0));
  ready(shadow, strike, enemy);
  const Fix64 far = edge(shadow, enemy);
  ASSERT_GT(far, Fix64(2));
  // A reach of 5 covers the enemy, so the refusal comes from the skill's own limit of 2.
  strike->m_fixAttackDistance = Fix64(5);
  EXPECT_FALSE(shadow->checkSkillCanRelease(strike));

  enemy->SetLogicPosition(at(2, 0), false);
  const Fix64 near = edge(shadow, enemy);
  ASSERT_LE(near, Fix64(2));
  strike->m_fixAttackDistance = near;  // reach must exceed the distance
  EXPECT_FALSE(shadow->checkSkillCanRelease(strike));
  strike->m_fixAttackDistance = Fix64(3);
  EXPECT_TRUE(shadow->checkSkillCanRelease(strike));
  // The release test is not a pure query: when it succeeds it stores the target in the skill and
  // turns the unit towards it, here along +x.
  EXPECT_EQ(strike->m_startTarget, enemy);
  EXPECT_EQ(shadow->m_v3CurrentFaceDirection, FixVector3(1, 0, 0));
}

TEST_F(UnitLogic, SkillsSixtyNineAndThirtyFiveFireBeyondNormalReach) {
  int lane = 0;
  for (int unitId : {kChainWarden, kWolfRider}) {
    lane += 50;  // far from the other lane's units
    BattleUnitObject* unit = make(unitId, p1, at(0, lane));
    SkillData* shot = unit->m_listSkills[1].get();
    ASSERT_TRUE(shot->m_basicData->m_skillId == 69 || shot->m_basicData->m_skillId == 35);
    BattleUnitObject* enemy = make(kFootman, p2, at(1, lane));
    ready(unit, shot, enemy);
    // This skill is refused while the enemy is within normal reach and allowed once it has moved
    // beyond it, from 1 to 4.
    ASSERT_LT(edge(unit, enemy), unit->m_fixAttackDistance);
    EXPECT_FALSE(unit->checkSkillCanRelease(shot)) << unitId;
    enemy->SetLogicPosition(at(4, lane), false);
    EXPECT_TRUE(unit->checkSkillCanRelease(shot)) << unitId;
  }
}

TEST_F(UnitLogic, OtherSkillsNeedReachBeyondTheDistance) {
  BattleUnitObject* footman = make(kFootman, p1);
  SkillData* slash = footman->m_normalAttack;
  BattleUnitObject* enemy = make(kFootman, p2, at(1, 0));
  ready(footman, slash, enemy);
  const Fix64 d = edge(footman, enemy);
  slash->m_fixAttackDistance = d;
  EXPECT_FALSE(footman->checkSkillCanRelease(slash));
  // The smallest possible step, 1/4096, above the distance is enough; equal is not.
  slash->m_fixAttackDistance = d + Fix64::FromRaw(1);
  EXPECT_TRUE(footman->checkSkillCanRelease(slash));
  // Nobody in reach.
  enemy->SetLogicPosition(at(5, 0), false);
  EXPECT_FALSE(footman->checkSkillCanRelease(slash));
  // A failed test leaves no start target, so the enemy found by the earlier success is not used by
  // mistake.
  EXPECT_EQ(slash->m_startTarget, nullptr);
}

TEST_F(UnitLogic, ReleaseByTriggerCoolDownAndKind) {
  BattleUnitObject* berserker = make(kBerserker, p1);
  SkillData* rage = berserker->m_listSkills[1].get();  // aims at itself, cool-down 12
  EXPECT_FALSE(berserker->checkSkillCanRelease(rage));  // a delayed cool-down never started
  rage->m_fixNext = Fix64::Zero;
  EXPECT_FALSE(berserker->checkSkillCanRelease(rage));  // in battle, but nobody in vision
  BattleUnitObject* enemy = make(kFootman, p2, at(7, 0));
  ready(berserker, rage, enemy);
  // The enemy at 7 only has to be in vision. For a skill aimed at the unit itself no start target
  // is stored, as the next check shows.
  EXPECT_TRUE(berserker->checkSkillCanRelease(rage));  // a self skill needs no target in reach
  EXPECT_EQ(rage->m_startTarget, nullptr);

  BattleUnitObject* wolf = make(kWolfRider, p1);
  SkillData* howl = wolf->m_listSkills[2].get();  // triggered on entering battle
  ready(wolf, howl, enemy);
  // Cool-down and vision are both in order; the skill is refused because its trigger is entering
  // battle, not the ordinary attack choice.
  EXPECT_FALSE(wolf->checkSkillCanRelease(howl));
  EXPECT_FALSE(wolf->checkSkillCanRelease(nullptr));

  // A magic unit may always release.
  BattleUnitObject* rain = make(kHealingRain, p1);
  // Neither the cool-down nor a seen enemy was prepared for this unit, so its kind alone decides.
  EXPECT_TRUE(rain->checkSkillCanRelease(rain->m_normalAttack));
}

TEST_F(UnitLogic, DoSkillWhileBusyStopsTheWalkOnly) {
  BattleUnitObject* berserker = make(kBerserker, p1);
  berserker->m_fixAttackSpeed = Fix64::One;
  SkillData* slash = berserker->m_listSkills[0].get();
  SkillData* rage = berserker->m_listSkills[1].get();
  int notices = 0;
  // The notice carries a null name and the skill's own start target. Counting the calls shows that
  // the refused second skill sends none.
  berserker->OnSkillStart = [&](const char* name, BattleUnitObject* target, SkillData* skill) {
    ++notices;
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(target, skill->m_startTarget);
    EXPECT_EQ(skill, slash);
  };
  berserker->doSkill(slash, nullptr, nullptr);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(berserker->m_currentSkill, slash);

  berserker->m_path = std::make_unique<AStarPath>(std::vector<FixVector3>{at(3, 3)}, at(3, 3), Fix64::Zero);
  berserker->m_fixCurrentMoveSpeed = Fix64::One;
  // The refused call still has an effect: the path is dropped and the speed set to zero, while the
  // running skill and the new one's cool-down are left alone.
  berserker->doSkill(rage, nullptr, nullptr);
  EXPECT_EQ(berserker->m_path, nullptr);
  EXPECT_EQ(berserker->m_fixCurrentMoveSpeed, Fix64::Zero);
  EXPECT_EQ(berserker->m_currentSkill, slash);
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(rage->m_bCompleted);
  EXPECT_EQ(rage->m_fixNext, Fix64::NegativeInfinity);  // never started
}

TEST_F(UnitLogic, UnboundSkillNoticeIsAnErrorOnlyWithAView) {
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view text) { errors.emplace_back(text); });
  BattleUnitObject* unit = make(kFootman, p1);
  unit->m_fixAttackSpeed = Fix64::One;
  unit->doSkill(unit->m_normalAttack, nullptr, nullptr);
  EXPECT_TRUE(errors.empty());  // headless: no view to tell

  BattleUnitObject* shown = make(kFootman, p1);
  shown->m_fixAttackSpeed = Fix64::One;
  shown->m_viewController = std::make_unique<UnitController>();
  shown->doSkill(shown->m_normalAttack, nullptr, nullptr);
  // The sink holds a reference to the local vector, so it is removed before the vector goes out of
  // scope.
  LogTools::SetErrorSink({});
  // Exactly one line is expected, so the headless unit before it added nothing.
  EXPECT_EQ(errors, std::vector<std::string>{"OnSkillStart is null " + shown->m_strUniqueId});
}

TEST_F(UnitLogic, AttackChoosesTheMainSkillFirst) {
  BattleUnitObject* berserker = make(kBerserker, p1);
  berserker->m_fixAttackSpeed = Fix64::One;
  SkillData* slash = berserker->m_listSkills[0].get();
  SkillData* rage = berserker->m_listSkills[1].get();
  BattleUnitObject* enemy = make(kFootman, p2, at(1, 0));
  ready(berserker, rage, enemy);

  // Knocked back: the main skill is refused after its release test ran.
  berserker->m_beatBackData.emplace(FixVector3::Zero, Fix64::One);
  // Attack does not give up when the main skill is refused; it goes on to the normal attack and
  // returns true.
  EXPECT_TRUE(berserker->Attack(true));
  EXPECT_EQ(berserker->m_currentSkill, slash);
  // True also means that a skill is already running, so the result does not prove that a new one
  // was started.
  EXPECT_TRUE(berserker->Attack(true));  // busy
  EXPECT_EQ(berserker->m_currentSkill, slash);

  // Without clearing the running skill, the following calls would return at the busy test and
  // choose nothing.
  berserker->m_currentSkill->Stop();
  berserker->m_currentSkill = nullptr;
  berserker->m_beatBackData.reset();
  EXPECT_TRUE(berserker->Attack(false));  // the main skill not allowed
  EXPECT_EQ(berserker->m_currentSkill, slash);
  berserker->m_currentSkill = nullptr;
  EXPECT_TRUE(berserker->Attack(true));
  EXPECT_EQ(berserker->m_currentSkill, rage);

  berserker->m_currentSkill = nullptr;
  enemy->SetLogicPosition(at(7, 0), false);
  // Moving the enemy to 7 only rules out the normal attack. The main skill is aimed at the unit
  // itself and needs no reach, so its cool-down has to block it.
  rage->m_fixNext = Fix64(100);
  EXPECT_FALSE(berserker->Attack(true));  // the main skill cools down, the enemy is out of reach
  EXPECT_EQ(berserker->m_currentSkill, nullptr);
}

TEST_F(UnitLogic, DigestSeesUnits) {
  BattleUnitObject* unit = make(kFootman, p1);
  const std::uint64_t before = StateDigest::Compute();
  // Computing the digest must not change the state it describes; a second call gives the same
  // value.
  EXPECT_EQ(StateDigest::Compute(), before);
  // The smallest change of hit points, 1/4096, must already show.
  unit->m_fixHp -= Fix64::FromRaw(1);
  const std::uint64_t hurt = StateDigest::Compute();
  EXPECT_NE(hurt, before);
  unit->setStatus(Status::Frozen, 1);
  const std::uint64_t frozen = StateDigest::Compute();
  EXPECT_NE(frozen, hurt);
  unit->setStatus(Status::Frozen, -1);  // the counter stays listed at 0
  // A status that was raised and lowered again differs from one never set, so the digest reflects
  // the listed counters and not just the active effects.
  EXPECT_NE(StateDigest::Compute(), hurt);
  unit->SetLogicPosition(at(0, 1), false);
  EXPECT_NE(StateDigest::Compute(), frozen);
}

}  // namespace
}  // namespace unittest
