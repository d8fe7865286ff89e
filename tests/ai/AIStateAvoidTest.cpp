// The avoidance states: back inside the poison ring, out of the reach of an
// enemy spell, building or casting soldier, and away from many attackers
// after heavy hurt.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/AIAvoid.h"
#include "ai/states/AIStateAvoid_Building.h"
#include "ai/states/AIStateAvoid_Hurt2.h"
#include "ai/states/AIStateAvoid_Hurt3.h"
#include "ai/states/AIStateAvoid_Magic.h"
#include "ai/states/AIStateAvoid_PoisonRing.h"
#include "ai/states/AIStateAvoid_Soldier.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetData.h"
#include "tests/CaseNames.h"
#include "tests/ai/AIStatesTestSupport.h"

namespace aitest {
namespace {

using K = AIStateKind;

// Fixture for the avoidance tests. danger() puts a threat at a measured distance from the hero,
// and chosen() lets the machine pick the state itself, for the tests that go on to watch the state
// run frame by frame.
class Avoidance : public StatesBattle {
 public:
  void SetUp() override {
    StatesBattle::SetUp();
    openGrid();
    // A killed enemy hero cannot influence where the computer's hero flees to; the tests that need
    // enemy heroes make their own.
    humanHero->m_bKilled = true;  // out of the way of the flights
  }
  Fix64 heroWidth() const { return hero->m_unitBase->m_unitWidth; }
  // A unit of the human, `gap` beyond its reach from the hero's edge (a
  // negative gap: inside it).
  BattleUnitObject* danger(int unitId, Fix64 reach, Fix64 gap, CardType type) {
    BattleUnitObject* u = make(unitId, human, at(0, 0), type);
    u->m_fixAttackDistance = reach;
    // The distance is laid off from the origin along +x, so `gap` is right only while the hero
    // stands at the origin. With reach 3 and gap -1 the unit lands at x = 2 + hero width, one unit
    // inside its reach.
    u->SetLogicPosition(FixVector3(reach + heroWidth() + gap, Fix64::Zero, Fix64::Zero), false);
    return u;
  }
  // The state of the only builder, chosen in a frame of the machine.
  AIState* chosen(K kind) {
    // The machine has to be idle when this is called: in this room a running state is simply run
    // again and no builder is asked, so the old state would be returned instead of a new one.
    onlyBuilders({kind});
    GameData::g_GameType = Room3V3;  // no pre-emption: the state is kept
    frame();
    return machine->CurrentAiState();
  }
};

// ---- poison ring ----

struct RingCase {
  // heroX is the hero's place on the x axis and so its distance from the centre; ring is the
  // radius that distance is compared with.
  bool enabled;
  int heroX;
  int ring;
  bool flees;
};

// Every field goes into the name, because gtest demands unique names within a suite: two rows that
// differ in a single field must not collide.
std::string NameOf(const RingCase& c) {
  return std::string(c.enabled ? "" : "RingOff") + "HeroAt" + testnames::Number(c.heroX) + "Ring" +
         testnames::Number(c.ring) + (c.flees ? "Flees" : "Stays");
}
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of RingCase.
// Failures then show the case name instead of raw bytes.
void PrintTo(const RingCase& c, std::ostream* os) { *os << NameOf(c); }

class PoisonRing : public Avoidance, public ::testing::WithParamInterface<RingCase> {};

TEST_P(PoisonRing, FleesOnlyOutsideTheRingAndFarFromTheCentre) {
  GameData::g_bPosisionEnabled = GetParam().enabled;
  GameData::g_fixPoisonRing = Fix64(GetParam().ring);
  hero->SetLogicPosition(at(GetParam().heroX, 0), false);
  // Two conditions must hold together. The distance must exceed the ring: 12 against 12 stays, 13
  // flees. It must also exceed a minimum around the centre: with ring 0 the hero stays at 3 and
  // flees at 4.
  EXPECT_EQ(create(K::Avoid_PoisonRing) != nullptr, GetParam().flees);
}

// The rows come in pairs around each condition: ring on and off, on the ring and one beyond it,
// and just short of and just past the minimum distance from the centre.
INSTANTIATE_TEST_SUITE_P(Cases, PoisonRing,
                         ::testing::Values(RingCase{true, 20, 12, true}, RingCase{false, 20, 12, false},
                                           RingCase{true, 12, 12, false},  // on the ring
                                           RingCase{true, 13, 12, true},
                                           RingCase{true, 3, 0, false},   // near the centre, however small
                                           RingCase{true, 4, 0, true}),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return NameOf(info.param); });

// Candidate points lie 3 apart on the line from the hero to the centre. From x = 25 they are about
// 22, 19, 16 and 13, so with the first three blocked the fourth, near x = 13, is the answer.
TEST_F(Avoidance, TheRingEscapeIsTheFirstWalkablePointTowardsTheCentre) {
  GameData::g_bPosisionEnabled = true;
  GameData::g_fixPoisonRing = Fix64(5);
  hero->SetLogicPosition(at(25, 0), false);
  // The direction is worked out in fixed point from the hero's own position, so that the expected
  // points can be compared for equality and not just for nearness.
  const FixVector3 n = (FixVector3::Zero - hero->m_fixv3LogicPosition).GetNormalized();
  const auto point = [&](int i) { return FixVector3(Fix64(25) + n.x * 3 * i, Fix64::Zero, n.z * 3 * i); };
  for (int i = 1; i <= 3; ++i) block(point(i));
  auto* state = dynamic_cast<AIStateAvoid_PoisonRing*>(create(K::Avoid_PoisonRing));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->AvoidToPosition(), point(4));
  EXPECT_EQ(state->m_fixDistanceThreshold, Fix64::One);
  EXPECT_EQ(hero->m_moveTargetStartPosition, point(4)) << "the hero has its goal already";
  // At most nine points are tried.
  for (int i = 4; i <= 9; ++i) block(point(i));
  // Creating the first state already gave the hero a goal. It has to be dropped here, or the check
  // for an infinite goal below would see that old point.
  hero->ClearPath();
  EXPECT_EQ(create(K::Avoid_PoisonRing), nullptr);
  EXPECT_TRUE(FixVector3::IsInfinity(hero->m_moveTargetStartPosition)) << "no blocked point became a goal";
}

TEST_F(Avoidance, EveryRingTryTakesItsEffectOnTheHeroInOrder) {
  GameData::g_bPosisionEnabled = true;
  GameData::g_fixPoisonRing = Fix64(5);
  hero->SetLogicPosition(at(25, 0), false);
  const FixVector3 n = (FixVector3::Zero - hero->m_fixv3LogicPosition).GetNormalized();
  const FixVector3 first(Fix64(25) + n.x * 3, Fix64::Zero, n.z * 3);
  // The hero already walks to the first point, but cannot step: that try
  // fails (and is a step attempt), the second point becomes its new goal.
  ASSERT_EQ(hero->MoveToPosition(first, Fix64::Zero), MoveResult::SUCCESS);
  // Without speed the hero can still accept a new goal but not take a step towards the one it has.
  // That is what makes the try at the first point fail and the try at the second succeed.
  hero->m_fixBaseMoveSpeed = Fix64::Zero;
  auto* state = dynamic_cast<AIStateAvoid_PoisonRing*>(create(K::Avoid_PoisonRing));
  ASSERT_NE(state, nullptr);
  // Two steps of 3 from x = 25, so about x = 19.
  const FixVector3 second(Fix64(25) + n.x * 6, Fix64::Zero, n.z * 6);
  EXPECT_EQ(state->AvoidToPosition(), second);
  EXPECT_EQ(hero->m_moveTargetStartPosition, second);
}

// On an open grid the first candidate wins, about x = 17 from a start at 20. That is still well
// outside the ring of 5: one state covers one step of the way back, not all of it.
TEST_F(Avoidance, TheHeroWalksBackInsideAndTheStateEndsNearThePoint) {
  GameData::g_bPosisionEnabled = true;
  GameData::g_fixPoisonRing = Fix64(5);
  hero->SetLogicPosition(at(20, 0), false);
  auto* state = dynamic_cast<AIStateAvoid_PoisonRing*>(chosen(K::Avoid_PoisonRing));
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->CanCancel());
  EXPECT_FALSE(machine->CanMove());
  const FixVector3 goal = state->AvoidToPosition();
  EXPECT_GT(runUntilIdle(200), 0);
  // The avoidance threshold is one unit, so the hero need not stand on the goal itself when the
  // state ends.
  EXPECT_LE(distance(*hero, goal), Fix64::One);
  EXPECT_LT(hero->m_fixv3LogicPosition.x, Fix64(20));
}

// ---- magic ----

TEST_F(Avoidance, ASpellToAvoidWithTheHeroInReach) {
  // The heal stays on the field for the whole test, so each later expectation also shows that it
  // is passed over.
  BattleUnitObject* heal = danger(503, Fix64(3), Fix64::Zero, CardType::Magic);  // not avoided
  EXPECT_EQ(create(K::Avoid_Magic), nullptr);
  BattleUnitObject* fire = danger(501, Fix64(3), Fix64(0.01f), CardType::Magic);
  EXPECT_EQ(create(K::Avoid_Magic), nullptr) << "just out of reach";
  // From 0.01 outside the reach the spell moves 0.02 closer and ends 0.01 inside. Nothing else
  // changes, so the distance alone decides.
  fire->SetLogicPosition(fire->m_fixv3LogicPosition - FixVector3(Fix64(0.02f), Fix64::Zero, Fix64::Zero), false);
  auto* state = dynamic_cast<AIStateAvoid_Magic*>(create(K::Avoid_Magic));
  ASSERT_NE(state, nullptr) << "just inside it";
  EXPECT_EQ(state->m_lockMagic, fire);
  EXPECT_EQ(state->m_fixDistanceThreshold, Fix64::Zero);
  EXPECT_GT(FixVector3::Distance(state->AvoidToPosition(), fire->m_fixv3LogicPosition), Fix64(3));
  fire->m_bKilled = true;
  EXPECT_EQ(create(K::Avoid_Magic), nullptr);
  (void)heal;
}

// A threat without an escape point must be skipped rather than end the loop over the spells,
// otherwise one walled-in spell would hide another the hero could still get away from.
TEST_F(Avoidance, ASpellWithNoWayOutDoesNotEndTheSearch) {
  // The first spell's ring of escape points (radius 13.2 to 14.2 around
  // it) is all blocked; the second spell, near the hero, is avoided.
  BattleUnitObject* walled = make(501, human, at(-10, 0), CardType::Magic);
  // The hero stands 10 from this spell, inside its reach of 12, so the spell is a real threat and
  // is not passed over for its distance.
  walled->m_fixAttackDistance = Fix64(12);
  for (int x = -30; x <= 30; ++x)
    for (int z = -30; z <= 30; ++z) {
      const Fix64 d = FixVector3::Distance(at(x, z), at(-10, 0));
      // The blocked band is 0.8 wider than the ring on both sides. A point that falls between
      // whole positions is at most about 0.71 from the nearest one, so that one is blocked too.
      if (d >= Fix64(12.4f) && d <= Fix64(15)) block(at(x, z));
    }
  // Escape points are drawn at random; a fixed seed makes the draw repeatable.
  SRandom::seed(4);
  // Checks the setup: an infinite vector is the answer when no point was found. If this failed,
  // the test below would prove nothing about skipping.
  EXPECT_TRUE(FixVector3::IsInfinity(AIAvoid::GetAvoidPoint(*computer, *walled, Fix64(12))));
  BattleUnitObject* frost = make(502, human, at(0, 3), CardType::Magic);
  frost->m_fixAttackDistance = Fix64(3);
  auto* state = dynamic_cast<AIStateAvoid_Magic*>(create(K::Avoid_Magic));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->m_lockMagic, frost);
}

// Two ways out of the same state: first the hero gets there, then, from a fresh start, the spell
// dies while the hero is still on its way.
TEST_F(Avoidance, TheMagicWalkEndsOnArrivalOrWhenTheSpellIsOver) {
  BattleUnitObject* fire = danger(501, Fix64(3), -Fix64::One, CardType::Magic);
  auto* state = dynamic_cast<AIStateAvoid_Magic*>(chosen(K::Avoid_Magic));
  ASSERT_NE(state, nullptr);
  const FixVector3 goal = state->AvoidToPosition();
  EXPECT_GT(runUntilIdle(200), 0);
  EXPECT_EQ(hero->m_fixv3LogicPosition, goal) << "threshold 0: right on the point";
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  // Back at the origin the hero is once more inside the reach of the spell, which is still alive,
  // so the machine has a reason to choose the state again.
  hero->SetLogicPosition(at(0, 0), false);
  state = dynamic_cast<AIStateAvoid_Magic*>(chosen(K::Avoid_Magic));
  ASSERT_NE(state, nullptr);
  fire->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

// ---- buildings ----

TEST_F(Avoidance, ABuildingShootingAtTheHero) {
  BattleUnitObject* tower = danger(305, Fix64(5), -Fix64::One, CardType::Building);
  // The test leans on the unit data: if unit 305 were not marked for avoidance, the null results
  // below would come about for the wrong reason.
  ASSERT_EQ(tower->m_unitBase->m_bAIAvoid, 1);
  EXPECT_EQ(create(K::Avoid_Building), nullptr) << "it does not shoot at the hero";
  // A tower busy with another unit is no threat, even with the hero in its reach; only the lock on
  // the hero changes between this null and the state below.
  BattleUnitObject* footman = make(101, computer, at(3, 3));
  tower->setLockedAttackUnit(footman);
  EXPECT_EQ(create(K::Avoid_Building), nullptr);
  tower->setLockedAttackUnit(hero);
  auto* state = dynamic_cast<AIStateAvoid_Building*>(chosen(K::Avoid_Building));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->m_lockBuilding, tower);
  EXPECT_GT(runUntilIdle(200), 0);
  // Reach is measured to the hero's edge, so its width comes off the distance between the centres,
  // just as danger() adds it.
  EXPECT_GT(distance(*hero, *tower) - heroWidth(), Fix64(5)) << "out of its reach";
}

TEST_F(Avoidance, TheBuildingWalkEndsWhenTheBuildingFallsOrTheWayIsBlocked) {
  BattleUnitObject* tower = danger(305, Fix64(5), -Fix64::One, CardType::Building);
  tower->setLockedAttackUnit(hero);
  ASSERT_NE(chosen(K::Avoid_Building), nullptr);
  tower->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
  // The tower stands again and still has its lock on the hero, and the machine is idle, so the
  // same threat leads to a second state.
  tower->m_bKilled = false;
  ASSERT_NE(chosen(K::Avoid_Building), nullptr);
  // The speed is taken away only after the state has been chosen, so it is the running walk that
  // fails and not the choice.
  hero->m_fixBaseMoveSpeed = Fix64::Zero;  // every step fails
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

// ---- soldiers ----

class SoldierAvoidance : public Avoidance {
 public:
  // A failed ASSERT here makes gtest skip the test body, so the tests can use the witch's skill
  // and its main target without checking them again.
  void SetUp() override {
    Avoidance::SetUp();
    witch = make(640, human, at(0, 0), CardType::Soldier);  // Frost Witch, avoided
    ASSERT_EQ(witch->m_unitBase->m_bAIAvoid, 1);
    // The skill is put in place by hand, with no cast started. The avoidance state looks at the
    // current skill, so this is enough to make the witch count as casting.
    witch->m_currentSkill = witch->m_normalAttack;
    ASSERT_NE(witch->m_currentSkill, nullptr);
    ASSERT_NE(witch->m_currentSkill->getMainTarget(), nullptr);
    // The reach comes from the main target rule of the skill being cast, not from the unit's own
    // attack distance as in danger().
    reach = witch->m_currentSkill->getMainTarget()->AttackDistance();
    witch->SetLogicPosition(FixVector3(reach + heroWidth() - Fix64::One, Fix64::Zero, Fix64::Zero), false);
    witch->setLockedAttackUnit(hero);
  }
  void TearDown() override {
    // Takes out the skill that was set by hand before the base fixture ends the battle.
    witch->m_currentSkill = nullptr;
    Avoidance::TearDown();
  }
  BattleUnitObject* witch = nullptr;
  Fix64 reach;
};

TEST_F(SoldierAvoidance, ASoldierCastingAtTheHeroWithItInReach) {
  // The same seed is set before the direct call and before the state is created, so both draw the
  // same random point and can be compared exactly. Any extra draw in between would break the
  // match.
  SRandom::seed(3);
  const FixVector3 expected =
      AIAvoid::GetAvoidPoint(*computer, *witch, reach + 2 * heroWidth());
  SRandom::seed(3);
  auto* state = dynamic_cast<AIStateAvoid_Soldier*>(create(K::Avoid_Soldier));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->AvoidSolider(), witch);
  EXPECT_EQ(state->AvoidToPosition(), expected) << "beyond the reach by twice the hero's width";
  witch->m_currentSkill = nullptr;
  EXPECT_EQ(create(K::Avoid_Soldier), nullptr) << "not casting";
  // From here each condition is broken alone and put back before the next, so every null has a
  // single cause.
  witch->m_currentSkill = witch->m_normalAttack;
  witch->setLockedAttackUnit(humanHero);
  EXPECT_EQ(create(K::Avoid_Soldier), nullptr) << "casting at somebody else";
  witch->setLockedAttackUnit(hero);
  witch->SetLogicPosition(FixVector3(reach + heroWidth() + Fix64::One, Fix64::Zero, Fix64::Zero), false);
  EXPECT_EQ(create(K::Avoid_Soldier), nullptr) << "out of reach";
}

TEST_F(SoldierAvoidance, ASkillWithoutAMainTargetRuleIsNoDanger) {
  std::vector<std::unique_ptr<SkillTargetData>> rules;
  // The rules are held by unique_ptr and cannot be copied, so they are swapped out and back. The
  // state that appears after the second swap shows that the missing rule alone kept it away.
  std::swap(rules, witch->m_currentSkill->m_skillTargets);
  EXPECT_EQ(create(K::Avoid_Soldier), nullptr);
  std::swap(rules, witch->m_currentSkill->m_skillTargets);
  EXPECT_NE(create(K::Avoid_Soldier), nullptr);
}

TEST_F(SoldierAvoidance, AfterArrivingItKeepsAwayFifteenFramesMore) {
  auto* state = dynamic_cast<AIStateAvoid_Soldier*>(chosen(K::Avoid_Soldier));
  ASSERT_NE(state, nullptr);
  // Starts at 1 because chosen() has already run a frame with the state; 200 only keeps a hero
  // that never arrives from looping forever.
  int frames = 1;
  while (!state->m_bStopping && frames++ < 200) frame();
  ASSERT_TRUE(state->m_bStopping);
  EXPECT_EQ(hero->m_fixv3LogicPosition, state->AvoidToPosition());
  int more = 0;
  // Compared with the state itself and not with null, so the count also ends where another state
  // takes over at once. The flag says the hero has arrived; the state stays current for 15 frames
  // after that.
  while (machine->CurrentAiState() == state && more < 50) {
    frame();
    ++more;
  }
  EXPECT_EQ(more, 15);
}

TEST_F(SoldierAvoidance, TheSoldiersDeathEndsIt) {
  ASSERT_NE(chosen(K::Avoid_Soldier), nullptr);
  witch->m_bKilled = true;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

// ---- heavy hurt ----

TEST_F(Avoidance, HeavyHurtSendsTheHeroAwayFromItsAttackers) {
  // Each hurt below equals the second number of its entry, 500 and 400, so a limit counts as
  // reached when it is met exactly. Without any hurt neither state is created.
  GameData::g_listAIHeroHurt2 = {{Fix64(50), Fix64(500)}};
  GameData::g_listAIHeroHurt3 = {{Fix64(50), Fix64(400)}};
  hero->m_fixOrignalHp = Fix64(1000);
  hero->m_fixHp = Fix64(900);
  EXPECT_EQ(create(K::Avoid_Hurt2), nullptr);
  EXPECT_EQ(create(K::Avoid_Hurt3), nullptr);
  // Attackers of kind 2 (Captain Arlen) towards +x +z, of kind 3 (Korga) towards -x +z.
  make(3001, human, at(4, 4), CardType::Hero);
  // This hero stands in the quarter that the kind 2 flight is expected to choose: only attackers
  // of the matching kind weigh there, so it does not block the way.
  make(3002, human, at(-4, 4), CardType::Hero);
  // With this one the quarters +x +z, -x +z and -x -z are all taken for the kind 3 flight, which
  // leaves only +x -z.
  make(3002, human, at(-4, -4), CardType::Hero);
  hero->m_fixCumulativeHurtInLimit2 = Fix64(500);
  hero->m_fixCumulativeHurtInLimit3 = Fix64(400);
  auto* two = dynamic_cast<AIStateAvoid_Hurt2*>(create(K::Avoid_Hurt2));
  ASSERT_NE(two, nullptr);
  EXPECT_LT(two->AvoidToPosition().x, Fix64::Zero) << "kind 2 alone: away from +x +z, to quarter 1";
  EXPECT_GT(two->AvoidToPosition().z, Fix64::Zero);
  auto* three = dynamic_cast<AIStateAvoid_Hurt3*>(create(K::Avoid_Hurt3));
  ASSERT_NE(three, nullptr);
  EXPECT_GT(three->AvoidToPosition().x, Fix64::Zero) << "kinds 2 and 3: quarter 3 is empty";
  EXPECT_LT(three->AvoidToPosition().z, Fix64::Zero);
}

TEST_F(Avoidance, TheHurtFlightEndsOnArrivalOrAFailedStep) {
  GameData::g_listAIHeroHurt2 = {{Fix64(50), Fix64(500)}};
  hero->m_fixOrignalHp = Fix64(1000);
  hero->m_fixHp = Fix64(900);
  hero->m_fixCumulativeHurtInLimit2 = Fix64(600);
  auto* state = dynamic_cast<AIStateAvoid_Hurt2*>(chosen(K::Avoid_Hurt2));
  ASSERT_NE(state, nullptr);
  // With the hurt gone no second flight is chosen after the first, so the machine can become idle.
  // It also shows that a flight once begun goes on to its goal without the hurt.
  hero->m_fixCumulativeHurtInLimit2 = Fix64::Zero;
  const FixVector3 goal = state->AvoidToPosition();
  EXPECT_GT(runUntilIdle(100), 0);
  // There, or a hair short of it where the last step is too small to take.
  EXPECT_LE(distance(*hero, goal), Fix64(0.01f));
  hero->m_fixCumulativeHurtInLimit2 = Fix64(600);
  ASSERT_NE(chosen(K::Avoid_Hurt2), nullptr);
  hero->m_fixBaseMoveSpeed = Fix64::Zero;
  frame();
  EXPECT_EQ(machine->CurrentAiState(), nullptr);
}

// ---- priority ----

TEST_F(Avoidance, TheBaseMapsOrderPutsTheRingBeforeSpellsAndSpellsBeforeHurt) {
  GameData::g_GameType = Room3V3;
  machine->builders.clear();
  AIStateBuilders::Fill(*machine, AIBuilderTable::MapObject);
  GameData::g_listAIHeroHurt2 = {{Fix64(0), Fix64(1)}};
  hero->m_fixCumulativeHurtInLimit2 = Fix64(10);
  danger(501, Fix64(3), -Fix64::One, CardType::Magic);
  GameData::g_bPosisionEnabled = true;
  GameData::g_fixPoisonRing = Fix64(2);
  // At 6 the hero is outside the ring of 2 and also past the minimum distance from the centre that
  // the ring escape asks for.
  hero->SetLogicPosition(at(6, 0), false);
  frame();
  ASSERT_NE(machine->CurrentAiState(), nullptr);
  EXPECT_EQ(machine->CurrentAiState()->Kind(), K::Avoid_PoisonRing);
  // No pre-emption happens in this room, so the ring state has to be cleared before the next frame
  // can choose again.
  machine->ClearCurrentAiState();
  GameData::g_bPosisionEnabled = false;
  frame();
  EXPECT_EQ(machine->CurrentAiState()->Kind(), K::Avoid_Magic);
}

}  // namespace
}  // namespace aitest
