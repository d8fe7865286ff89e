// The move and attack states: a move order walks the hero and lets it strike
// on the way (a forced move only an arsenal tower it has locked); the attack
// on an enemy arsenal tower and on the unit most worth attacking.

#include <gtest/gtest.h>

#include "ai/AIAgainstCard.h"
#include "ai/AIExcludeUnitsManager.h"
#include "ai/states/AIStateAttack_ArsenalTower.h"
#include "ai/states/AIStateAttack_LongestUnit.h"
#include "ai/states/AIStateMoveTo.h"
#include "battle/units/UnitArsenalTower.h"
#include "combat/SkillData.h"
#include "tests/ai/AIStatesTestSupport.h"

namespace aitest {
namespace {

using K = AIStateKind;

// Shared by the move tests and, through AttackTower, the tower attack tests. The move tests enter
// a hand-made state with run(), while AttackTower leaves one builder in the machine and lets it
// choose.
class MoveTo : public StatesBattle {
 public:
  AIStateMoveTo* run(AIStateMoveTo* state) {
    machine->builders.clear();
    machine->SetCurrentAiState(state);
    return state;
  }
  // Forwards to the constructors of AIStateMoveTo, which the tests call with a point, with a unit,
  // or with a unit, a threshold and the forced flag.
  template <class... Args>
  AIStateMoveTo* moveTo(Args&&... args) {
    return run(GameData::Arena().make<AIStateMoveTo>(computer, std::forward<Args>(args)...));
  }
  // The hero's skills are off cool-down and it has seen `target`.
  void readyToStrike(BattleUnitObject* target) {
    // Zero puts the time of the next use in the past for each skill, so a missing strike cannot be
    // blamed on cool-down.
    for (auto& skill : hero->m_listSkills) skill->m_fixNext = Fix64::Zero;
    hero->m_toNearstInVision = TargetObject(static_cast<const BattleUnitObject*>(hero), target);
  }
  // An enemy arsenal tower that the human has captured (so it can be hit).
  UnitArsenalTower* enemyTower(FixVector3 position) {
    auto* tower = dynamic_cast<UnitArsenalTower*>(make(2003, human, position, CardType::ArsenalTower));
    // EXPECT_ is used because the fatal ASSERT_ form returns without a value and does not compile
    // in a function that returns a pointer.
    EXPECT_NE(tower, nullptr);
    tower->m_currentPlayer = human;
    return tower;
  }
};

TEST_F(MoveTo, WalksToThePointAndStopsThereReadyForTheNextCard) {
  openGrid();
  // Set far ahead of the clock, so the last check can tell that the arrival itself brought the
  // time of the next card forward.
  computer->m_fixNextPlaceCard = Fix64(99);
  AIStateMoveTo* move = moveTo(at(6, 0));
  EXPECT_FALSE(machine->CanMove());
  EXPECT_TRUE(move->CanCancel());
  Fix64 last = distance(*hero, at(6, 0));
  int frames = 0;
  // The cap of 200 frames keeps a walk that does not end from hanging the test; the null check
  // after the loop then reports it.
  while (machine->CurrentAiState() && frames < 200) {
    frame();
    ++frames;
    // Equality is allowed: a frame may bring no progress, but it must not take the hero away from
    // the point.
    EXPECT_LE(distance(*hero, at(6, 0)), last) << "frame " << frames;
    last = distance(*hero, at(6, 0));
  }
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_TRUE(move->m_bMoveCompleted);
  EXPECT_TRUE(move->m_bMoveStop);
  EXPECT_LE(distance(*hero, at(6, 0)), GameData::g_fixMoveCompletedThreshold);
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64::Zero);
  EXPECT_LT(computer->m_fixNextPlaceCard, GameData::g_fixGameLogicTime) << "the card step may decide at once";
}

TEST_F(MoveTo, AMoveToAKilledUnitStopsButTakesThatFramesStep) {
  openGrid();
  BattleUnitObject* target = make(101, human, at(12, 0));
  moveTo(target);
  for (int i = 0; i < 5; ++i) frame();
  ASSERT_NE(machine->CurrentAiState(), nullptr);
  const FixVector3 before = hero->m_fixv3LogicPosition;
  // Killed between two frames, so the next one finds the target dead. The state ends in that
  // frame, yet the position must still change, unlike in the map box walks, where the hero stays
  // put.
  target->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  EXPECT_NE(hero->m_fixv3LogicPosition, before) << "the step of the frame is still taken";
}

TEST_F(MoveTo, AForcedMoveStrikesOnlyALockedArsenalTower) {
  openGrid();
  // The tower stands 1 away and the goal 20 away, so the hero can strike long before the move
  // could complete.
  UnitArsenalTower* tower = enemyTower(at(1, 0));
  BattleUnitObject* goal = make(101, human, at(20, 0));
  AIStateMoveTo* move = moveTo(goal, GameData::g_fixMoveCompletedThreshold, true);
  EXPECT_FALSE(move->CanCancel()) << "a move made with a threshold is not cancellable";
  // The lock is set on the same tower the hero has in vision. The next test has an enemy just as
  // near, but neither locked nor a tower, and there the hero walks on.
  hero->setLockedAttackUnit(tower);
  readyToStrike(tower);
  frame();
  EXPECT_NE(hero->m_currentSkill, nullptr) << "the tower is struck";
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64::Zero);
  EXPECT_EQ(hero->m_moveTarget, nullptr) << "no step towards the goal in that frame";
}

TEST_F(MoveTo, AForcedMoveWalksPastOtherEnemies) {
  openGrid();
  BattleUnitObject* footman = make(101, human, at(1, 0));  // in reach
  BattleUnitObject* goal = make(102, human, at(20, 0));
  moveTo(goal, GameData::g_fixMoveCompletedThreshold, true);
  readyToStrike(footman);
  // Several frames, so that a strike started late would be noticed as well. The hero is ready to
  // strike from the first of them.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(hero->m_currentSkill, nullptr);
  EXPECT_EQ(hero->m_moveTarget, goal);
}

TEST_F(MoveTo, AnOrdinaryMoveStrikesWhatItReaches) {
  openGrid();
  readyToStrike(make(101, human, at(1, 0)));
  // The footman stands at the same distance as in the forced test, but this move is given neither
  // threshold nor forced flag, so here the strike is expected.
  moveTo(at(20, 0));
  frame();
  EXPECT_NE(hero->m_currentSkill, nullptr);
  EXPECT_EQ(hero->m_fixCurrentMoveSpeed, Fix64::Zero);
}

TEST_F(MoveTo, NamesItsTargetAndOnlyAMoveToALockUnitSurvivesTheLock) {
  // Both units stand on the same point, so the different answers to CancelForLockedByUnit come
  // from the kind of unit and not from the distance. The three states are questioned without being
  // entered.
  BattleUnitObject* warden = make(608, human, at(3, 0));  // a lock unit
  BattleUnitObject* footman = make(101, human, at(3, 0));
  auto* toWarden = GameData::Arena().make<AIStateMoveTo>(computer, warden);
  auto* toFootman = GameData::Arena().make<AIStateMoveTo>(computer, footman);
  auto* toPoint = GameData::Arena().make<AIStateMoveTo>(computer, at(2, 5));
  EXPECT_EQ(toWarden->ToString(), "AIStateMoveTo, m_lockUnit: " + warden->m_unitBase->m_unitName);
  EXPECT_EQ(toPoint->ToString(), "AIStateMoveTo, m_lockPosition: " + at(2, 5).ToString());
  EXPECT_FALSE(toWarden->CancelForLockedByUnit());
  EXPECT_TRUE(toFootman->CancelForLockedByUnit());
  EXPECT_TRUE(toPoint->CancelForLockedByUnit());
  EXPECT_TRUE(toWarden->SameTarget(warden));
  // A move to a point has no unit, and null must not count as a match for that missing unit.
  EXPECT_FALSE(toPoint->SameTarget(nullptr));
  EXPECT_EQ(toPoint->LockPosition(), at(2, 5));
  EXPECT_EQ(toWarden->LockPosition(), warden->m_fixv3LogicPosition);
}

// Sets the required standing time to 5 and leaves the tower attack as the sole builder, so what
// the machine enters can come from nowhere else.
class AttackTower : public MoveTo {
 public:
  void SetUp() override {
    MoveTo::SetUp();
    computer->m_bAIAttackArsenalTower = true;
    computer->m_nAiAttackArsenalTowerTime = Fix64(5);
    onlyBuilders({K::Attack_ArsenalTower});
  }
};

TEST_F(AttackTower, OnlyAnEnemysTowerThatHasStoodLongEnough) {
  openGrid();
  auto* free = dynamic_cast<UnitArsenalTower*>(make(2003, keeper, at(4, 0), CardType::ArsenalTower));
  // Far more than the 5 required, so this tower can be refused only for the side it belongs to.
  free->m_fixActuallyDuration = Fix64(60);
  UnitArsenalTower* young = enemyTower(at(8, 0));
  young->m_fixActuallyDuration = Fix64(4);
  EXPECT_EQ(create(K::Attack_ArsenalTower), nullptr) << "the treasure side's tower and a young one";
  // The bound is inclusive: with a required time of 5, a tower that has stood 4 is refused and one
  // that has stood exactly 5 is taken.
  young->m_fixActuallyDuration = Fix64(5);
  auto* state = dynamic_cast<AIStateAttack_ArsenalTower*>(create(K::Attack_ArsenalTower));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->m_lockArsenalTower, young);
  EXPECT_FALSE(state->CanCancel());
  // The walk's stopping distance comes from the tower's width, so the hero halts at its edge
  // instead of trying to reach its centre.
  EXPECT_EQ(state->m_fixDistanceThreshold, young->m_unitBase->m_unitWidth);
  computer->m_bAIAttackArsenalTower = false;
  EXPECT_EQ(create(K::Attack_ArsenalTower), nullptr) << "a player that never attacks towers";
  // Switched back on before the tower is killed, so the last refusal is due to the dead tower
  // alone.
  computer->m_bAIAttackArsenalTower = true;
  young->m_bKilled = true;
  EXPECT_EQ(create(K::Attack_ArsenalTower), nullptr);
}

TEST_F(AttackTower, WalksThereThenLetsTheHeroFightUntilTheTowerFalls) {
  openGrid();
  UnitArsenalTower* tower = enemyTower(at(10, 0));
  tower->m_fixActuallyDuration = Fix64(30);
  frame();
  auto* state = dynamic_cast<AIStateAttack_ArsenalTower*>(machine->CurrentAiState());
  ASSERT_NE(state, nullptr);
  int frames = 0;
  while (!state->m_bMoveSuccessed && frames++ < 300) frame();
  ASSERT_TRUE(state->m_bMoveSuccessed);
  // On arrival the two answers part: the hero may strike, but the decision cycle still must not
  // walk it away from the tower.
  EXPECT_TRUE(machine->CanAttack());
  EXPECT_FALSE(machine->CanMove());
  const FixVector3 there = hero->m_fixv3LogicPosition;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(hero->m_fixv3LogicPosition, there) << "no more walking once there";
  // Arrival does not end this state, in contrast to AIStateMoveTo; the tower's death does.
  EXPECT_EQ(machine->CurrentAiState(), state);
  tower->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

TEST_F(AttackTower, ALockUnitHoldingTheHeroEndsIt) {
  openGrid();
  UnitArsenalTower* tower = enemyTower(at(10, 0));
  tower->m_fixActuallyDuration = Fix64(30);
  frame();
  auto* state = machine->CurrentAiState();
  ASSERT_NE(state, nullptr);
  // The warden stands on the far side of the hero from the tower. It has the hero locked and
  // carries an against-card entry with m_bFixOnTop set, and both are in place before the state
  // runs again.
  BattleUnitObject* warden = make(608, human, at(-2, 0));
  warden->setLockedAttackUnit(hero);
  auto* entry = GameData::Arena().make<AIAgainstCard>(nullptr, nullptr, 0, 0, AIPlaceType::None);
  entry->m_bFixOnTop = 1;
  warden->AddAgainstCardData(entry);
  // Called directly instead of through frame(), so the stop is read from the state before the
  // machine can react to it.
  state->execute();
  EXPECT_TRUE(state->m_bStopped);
}

class AttackLongest : public StatesBattle {
 public:
  void SetUp() override {
    StatesBattle::SetUp();
    GameData::g_listAILongestLimit = {402, 404, 305, 406};
    onlyBuilders({K::Attack_LongestUnit});
  }
};

// The pause is kept in m_fixCheckUnitLongestTime: an ask is answered when the clock has passed it,
// and then m_fixAiTime is added to the old value, not to the clock. Here it goes from 0 to
// m_fixAiTime although the clock shows 10, and later from 10 to 10 + m_fixAiTime.
TEST_F(AttackLongest, AskedAtMostOncePerDecisionPause) {
  openGrid();
  computer->m_fixCheckUnitLongestTime = Fix64::Zero;
  GameData::g_fixGameLogicTime = Fix64(10);
  EXPECT_EQ(create(K::Attack_LongestUnit), nullptr) << "nothing worth attacking";
  // An ask that finds nothing uses up the pause as well.
  EXPECT_EQ(computer->m_fixCheckUnitLongestTime, computer->m_fixAiTime);
  make(404, human, at(10, 0));
  computer->m_fixCheckUnitLongestTime = Fix64(10);
  EXPECT_EQ(create(K::Attack_LongestUnit), nullptr) << "not yet: the time must be passed";
  // A refused ask leaves the time alone, so asking too early does not push the next chance further
  // away.
  EXPECT_EQ(computer->m_fixCheckUnitLongestTime, Fix64(10));
  // The smallest step a Fix64 can take above 10. With the clock at exactly 10 the builder refused,
  // so the comparison is strict.
  GameData::g_fixGameLogicTime = Fix64(10) + Fix64::FromRaw(1);
  auto* state = dynamic_cast<AIStateAttack_LongestUnit*>(create(K::Attack_LongestUnit));
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->CanCancel());
  EXPECT_EQ(computer->m_fixCheckUnitLongestTime, Fix64(10) + computer->m_fixAiTime);
}

TEST_F(AttackLongest, WalksToTheUnitAndStopsThere) {
  openGrid();
  BattleUnitObject* drum = make(404, human, at(10, 0));
  frame();
  auto* state = dynamic_cast<AIStateAttack_LongestUnit*>(machine->CurrentAiState());
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->m_lockUnit, drum);
  EXPECT_GT(runUntilIdle(300), 0);
  // One unit of slack on top of the threshold, since the hero moves in steps and both bodies may
  // shift in the last frame.
  EXPECT_LE(distance(*hero, *drum), state->m_fixDistanceThreshold + Fix64::One);
}

TEST_F(AttackLongest, AnUnreachableUnitIsLeftAloneFor75Frames) {
  openGrid();
  BattleUnitObject* drum = make(404, human, at(10, 0));
  hero->m_fixBaseMoveSpeed = Fix64::Zero;  // the hero cannot get any closer
  frame();  // chosen; the path is searched
  ASSERT_NE(machine->CurrentAiState(), nullptr);
  frame();  // the step fails
  ASSERT_EQ(machine->CurrentAiState(), nullptr);
  // The frame counter has already moved on when frame() returns, so the failing step belongs to
  // the number before it.
  const int excludedAt = GameData::g_uGameLogicFrame - 1;
  ASSERT_EQ(AIExcludeUnitsManager::List().size(), 1u);
  EXPECT_EQ(AIExcludeUnitsManager::List()[0].Unit, drum);
  // The entry stores the frame at which the exclusion ends, not the one at which it began. At +74
  // the unit is still passed over, at +75 it may be chosen again.
  EXPECT_EQ(AIExcludeUnitsManager::List()[0].Frame, excludedAt + 75);
  GameData::g_uGameLogicFrame = excludedAt + 74;
  // Reset before each ask, so that the decision pause cannot be the reason for a refusal and the
  // exclusion alone is measured.
  computer->m_fixCheckUnitLongestTime = Fix64::Zero;
  EXPECT_EQ(create(K::Attack_LongestUnit), nullptr);
  GameData::g_uGameLogicFrame = excludedAt + 75;
  computer->m_fixCheckUnitLongestTime = Fix64::Zero;
  EXPECT_NE(create(K::Attack_LongestUnit), nullptr);
}

}  // namespace
}  // namespace aitest
