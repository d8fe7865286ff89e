// How units walk and part: the speed floor, when a moving target is searched
// for again, the exact landing of a threshold-0 walk, walls, lanes, following
// the hero, and the push-apart step of units standing on each other.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/UnitWidthUtils.h"
#include "battle/units/UnitSoldier.h"
#include "maps/MapPath.h"
#include "pathfinding/AStarPath.h"
#include "tests/battle/KindsTestSupport.h"

namespace unittest {
namespace {

class UnitMovement : public KindsBattle {
 protected:
  // Walks until arrival; false when it takes more than `frames` steps.
  static bool walk(BattleUnitObject* unit, FixVector3 goal, Fix64 threshold, int frames = 400) {
    for (int i = 0; i < frames; ++i)
      if (unit->MoveToPosition(goal, threshold) == MoveResult::ARRIVED) return true;
    return false;
  }

  static Fix64 bodyWidth(const BattleUnitObject* u) { return u->m_unitBase->m_unitBodyWidth; }

  // What two units need between them along the bearing from o to u.
  static Fix64 need(const BattleUnitObject* o, const BattleUnitObject* u) {
    const FixVector2 polar = UnitWidthUtils::PolarCoordinate(o->m_fixv3LogicPosition, u->m_fixv3LogicPosition);
    return bodyWidth(o) * UnitWidthUtils::WidthScale(polar, o->m_unitBase->m_unitType) +
           bodyWidth(u) * UnitWidthUtils::WidthScale(polar, u->m_unitBase->m_unitType);
  }
};

TEST_F(UnitMovement, ASpeedBelowNothingStillCreepsAtOneTenth) {
  openGrid(20, 20);
  BattleUnitObject* slowed = make(kFootman, p1, pt(0.5f, 0.5f));
  BattleUnitObject* crawler = make(kFootman, p1, pt(0.5f, 0.5f));
  slowed->m_fixBaseMoveSpeed = Fix64(-3);
  crawler->m_fixBaseMoveSpeed = Fix64::FromRaw(409);
  EXPECT_EQ(slowed->getMoveSpeed(), Fix64::FromRaw(409));
  for (int i = 0; i < 5; ++i) {
    slowed->MoveToPosition(pt(6.5f, 0.5f), Fix64::Zero);
    crawler->MoveToPosition(pt(6.5f, 0.5f), Fix64::Zero);
  }
  EXPECT_GT(slowed->m_fixv3LogicPosition.x, Fix64(0.5f));
  EXPECT_EQ(slowed->m_fixv3LogicPosition, crawler->m_fixv3LogicPosition);
  EXPECT_EQ(slowed->m_fixCurrentMoveSpeed, Fix64::FromRaw(409));
}

TEST_F(UnitMovement, ATargetThatShiftsByOneKeepsThePathAndFurtherSearchesAgain) {
  openGrid(20, 20);
  BattleUnitObject* walker = make(kFootman, p1, pt(-5.5f, 0.5f));
  BattleUnitObject* target = make(kFootman, p2, pt(5.5f, 0.5f));
  const Fix64 threshold = GameData::g_fixMoveCompletedThreshold;
  const FixVector3 start = walker->m_fixv3LogicPosition;

  // The first call only searches.
  EXPECT_EQ(walker->MoveToTarget(target, threshold, false), MoveResult::SUCCESS);
  ASSERT_NE(walker->m_path, nullptr);
  EXPECT_EQ(walker->m_fixv3LogicPosition, start);
  EXPECT_EQ(walker->m_path->lookPoints.back(), target->m_fixv3LogicPosition);
  EXPECT_EQ(walker->MoveToTarget(target, threshold, false), MoveResult::SUCCESS);
  EXPECT_GT(walker->m_fixv3LogicPosition.x, start.x);

  const FixVector3 goal = target->m_fixv3LogicPosition;
  target->SetLogicPosition(goal + FixVector3(0, 0, 1), false);
  walker->MoveToTarget(target, threshold, false);
  EXPECT_EQ(walker->m_moveTargetStartPosition, goal);
  EXPECT_EQ(walker->m_path->lookPoints.back(), goal);

  target->SetLogicPosition(goal + FixVector3(Fix64::Zero, Fix64::Zero, Fix64(2.5f)), false);
  const FixVector3 before = walker->m_fixv3LogicPosition;
  EXPECT_EQ(walker->MoveToTarget(target, threshold, false), MoveResult::SUCCESS);
  EXPECT_EQ(walker->m_moveTargetStartPosition, target->m_fixv3LogicPosition);
  EXPECT_EQ(walker->m_path->lookPoints.back(), target->m_fixv3LogicPosition);
  // A new search and its first step in the same call.
  EXPECT_NE(walker->m_fixv3LogicPosition, before);
}

TEST_F(UnitMovement, WithThresholdZeroTheLastStepLandsExactlyOnTheGoal) {
  openGrid(20, 20);
  BattleUnitObject* unit = make(kFootman, p1, pt(0.5f, 0.5f));
  const FixVector3 goal = pt(3.3f, 1.7f);
  ASSERT_TRUE(walk(unit, goal, Fix64::Zero));
  EXPECT_EQ(unit->m_fixv3LogicPosition, goal);
  EXPECT_EQ(unit->m_path, nullptr);
  EXPECT_EQ(unit->m_fixCurrentMoveSpeed, Fix64::Zero);
  EXPECT_TRUE(FixVector3::IsInfinity(unit->m_moveTargetStartPosition));
}

TEST_F(UnitMovement, AWithinThresholdGoalArrivesWithoutWalking) {
  openGrid(20, 20);
  BattleUnitObject* unit = make(kFootman, p1, pt(0.5f, 0.5f));
  EXPECT_EQ(unit->MoveToPosition(pt(0.6f, 0.5f), Fix64::One), MoveResult::ARRIVED);
  EXPECT_EQ(unit->m_fixv3LogicPosition, pt(0.5f, 0.5f));
  EXPECT_EQ(unit->m_path, nullptr);
}

TEST_F(UnitMovement, AWallAheadAndOnBothAxesStopsTheStep) {
  // Row y = 0 first; the unit stands in node (1, 1) by its corner towards
  // the blocked nodes (2, 1), (1, 2) and (2, 2).
  useGrid({".....", "..#..", ".##..", ".....", "....."});
  BattleUnitObject* unit = make(kFootman, p1, pt(-0.51f, -0.51f));
  const FixVector3 start = unit->m_fixv3LogicPosition;
  unit->m_moveTargetStartPosition = pt(1.0f, 1.0f);
  unit->m_path = std::make_unique<AStarPath>(std::vector<FixVector3>{pt(1.0f, 1.0f)}, pt(1.0f, 1.0f), Fix64::One);
  EXPECT_EQ(unit->FollowPath(Fix64::One), MoveResult::FAILURE);
  EXPECT_EQ(unit->m_fixv3LogicPosition, start);

  // With the node along x open it slides along x instead.
  useGrid({".....", ".....", ".##..", ".....", "....."});
  EXPECT_EQ(unit->FollowPath(Fix64::One), MoveResult::SUCCESS);
  EXPECT_GT(unit->m_fixv3LogicPosition.x, start.x);
  EXPECT_EQ(unit->m_fixv3LogicPosition.z, start.z);
}

TEST_F(UnitMovement, ALaneIsWalkedPointByPoint) {
  openGrid(20, 20);
  auto* unit = dynamic_cast<UnitSoldier*>(make(kFootman, p1, pt(0.5f, 0.5f)));
  ASSERT_NE(unit, nullptr);
  const std::vector<FixVector3> lane{pt(3.5f, 0.5f), pt(3.5f, 3.5f)};
  unit->m_mapPath = std::make_unique<MapPath>(lane);
  int reached = 0;
  for (int i = 0; i < 300 && unit->m_mapPath->index < 2; ++i) {
    const int before = unit->m_mapPath->index;
    unit->doAttackOrMove(dt());
    if (unit->m_mapPath->index != before) {
      EXPECT_EQ(unit->m_fixv3LogicPosition, lane[static_cast<std::size_t>(before)]) << before;
      EXPECT_TRUE(FixVector3::IsInfinity(unit->m_lockPathPoint));
      ++reached;
    } else if (unit->m_mapPath->index == before && !FixVector3::IsInfinity(unit->m_lockPathPoint)) {
      EXPECT_EQ(unit->m_lockPathPoint, lane[static_cast<std::size_t>(before)]);
    }
  }
  EXPECT_EQ(reached, 2);
}

TEST_F(UnitMovement, ASoldierFollowsItsHeroAndStandsNearIt) {
  openGrid(20, 20);
  UnitHero* hero = makeHero(p1, pt(0.5f, 0.5f));
  auto* unit = dynamic_cast<UnitSoldier*>(make(kFootman, p1, pt(5.5f, 0.5f)));
  ASSERT_NE(unit, nullptr);
  // The first call only searches; then it walks until it is near.
  unit->doAttackOrMove(dt());
  for (int i = 0; i < 400; ++i) {
    unit->doAttackOrMove(dt());
    if (unit->m_fixCurrentMoveSpeed == Fix64::Zero) break;
  }
  const Fix64 d = FixVector3::Distance(unit->m_fixv3LogicPosition, hero->m_fixv3LogicPosition);
  EXPECT_LE(d, GameData::g_fixFollowCompleteDistance);
  EXPECT_EQ(unit->m_path, nullptr);

  // A standing soldier stays while its hero is within 2.
  hero->SetLogicPosition(hero->m_fixv3LogicPosition + FixVector3(Fix64(1.5f), Fix64::Zero, Fix64::Zero), false);
  const FixVector3 standing = unit->m_fixv3LogicPosition;
  unit->doAttackOrMove(dt());
  EXPECT_EQ(unit->m_fixv3LogicPosition, standing);
  EXPECT_EQ(unit->m_path, nullptr);

  // With the hero dead it stands still.
  hero->SetLogicPosition(pt(-6.5f, 0.5f), false);
  hero->killSelf();
  unit->doAttackOrMove(dt());
  EXPECT_EQ(unit->m_fixv3LogicPosition, standing);
  EXPECT_EQ(unit->m_fixCurrentMoveSpeed, Fix64::Zero);
}

TEST_F(UnitMovement, TwoSoldiersOnOneSpotPartAlongTheDiagonal) {
  openGrid(20, 20);
  BattleUnitObject* u = make(kFootman, p1, pt(0.5f, 0.5f));
  BattleUnitObject* o = make(kFootman, p2, pt(0.5f, 0.5f));
  const FixVector3 spot = u->m_fixv3LogicPosition;
  const Fix64 overlap = need(o, u);
  // Half the overlap each way along (1, 0, 1): the unit steps back by it,
  // the other is pushed as far as it walks in a frame.
  const Fix64 half = Fix64::One * overlap / 2;
  const Fix64 m = o->getMoveSpeed() * GameData::g_fixFrameLen;
  ASSERT_GT(half, m);
  u->AdjustPosition();
  EXPECT_EQ(u->m_fixv3LogicPosition, FixVector3(spot.x - half, spot.y, spot.z - half));
  EXPECT_EQ(o->m_fixv3LogicPosition, FixVector3(spot.x + m, spot.y, spot.z + m));
  EXPECT_TRUE(u->m_bAdjusted);
  EXPECT_TRUE(o->m_bAdjusted);

  // Adjusted units push no more this frame.
  const FixVector3 after = o->m_fixv3LogicPosition;
  o->AdjustPosition();
  EXPECT_EQ(o->m_fixv3LogicPosition, after);
}

// The base crystal pushes although it has no speed of its own: it never
// steps back, and the soldier takes the whole push, doubled, but never more
// than it walks in a frame.
TEST_F(UnitMovement, AUnitThatCannotWalkNeverStepsBackAndTheOtherTakesThePushCapped) {
  openGrid(20, 20);
  BattleUnitObject* crystal = make(2001, p1, pt(0.5f, 0.5f));
  ASSERT_EQ(crystal->m_unitBase->m_unitMoveSpeed, Fix64::Zero);
  BattleUnitObject* soldier = make(kFootman, p2, pt(0.8f, 0.5f));
  const FixVector3 home = crystal->m_fixv3LogicPosition;
  const FixVector3 start = soldier->m_fixv3LogicPosition;
  const Fix64 m = soldier->getMoveSpeed() * GameData::g_fixFrameLen;
  const FixVector3 dir = (start - home).GetNormalized();
  ASSERT_GT((need(soldier, crystal) - UnitWidthUtils::PolarCoordinate(start, home).x) / 2, m);
  crystal->AdjustPosition();
  EXPECT_EQ(crystal->m_fixv3LogicPosition, home);
  EXPECT_FALSE(crystal->m_bAdjusted);
  EXPECT_TRUE(soldier->m_bAdjusted);
  EXPECT_EQ(soldier->m_fixv3LogicPosition, start + FixVector3(dir.x * m, Fix64::Zero, dir.z * m));
}

TEST_F(UnitMovement, AUnitThatCannotWalkNeverStepsBackAndTheOtherTakesTheWholePush) {
  openGrid(20, 20);
  BattleUnitObject* crystal = make(2001, p1, pt(0.5f, 0.5f));
  BattleUnitObject* soldier = make(kFootman, p2, pt(0.5f, 0.5f));
  const FixVector3 home = crystal->m_fixv3LogicPosition;
  const Fix64 m = soldier->getMoveSpeed() * GameData::g_fixFrameLen;
  // Just inside: an overlap of one frame's walk.
  soldier->SetLogicPosition(home + FixVector3(need(soldier, crystal) - m, Fix64::Zero, Fix64::Zero), false);
  const FixVector3 start = soldier->m_fixv3LogicPosition;
  const FixVector3 dir = (start - home).GetNormalized();
  const Fix64 overlap = need(soldier, crystal) - UnitWidthUtils::PolarCoordinate(start, home).x;
  ASSERT_GT(overlap, Fix64::Zero);
  ASSERT_LE(overlap / 2, m);
  crystal->AdjustPosition();
  EXPECT_EQ(crystal->m_fixv3LogicPosition, home);
  EXPECT_EQ(soldier->m_fixv3LogicPosition,
            start + FixVector3(dir.x * overlap / 2 * 2, Fix64::Zero, dir.z * overlap / 2 * 2));
}

TEST_F(UnitMovement, AHeroPushesOnlyOtherPlayersUnits) {
  openGrid(20, 20);
  UnitHero* hero = makeHero(p1, pt(0.5f, 0.5f));
  BattleUnitObject* own = make(kFootman, p1, pt(0.6f, 0.5f));
  BattleUnitObject* ally = make(kFootman, p3, pt(0.4f, 0.5f));
  const FixVector3 ownStart = own->m_fixv3LogicPosition;
  hero->AdjustPosition();
  EXPECT_EQ(own->m_fixv3LogicPosition, ownStart);
  EXPECT_FALSE(own->m_bAdjusted);
  EXPECT_TRUE(ally->m_bAdjusted);

  // A unit that walked this frame pushes nobody.
  BattleUnitObject* walker = make(kFootman, p2, pt(-4.5f, -4.5f));
  BattleUnitObject* other = make(kFootman, p3, pt(-4.5f, -4.5f));
  walker->m_fixCurrentMoveSpeed = Fix64::One;
  walker->AdjustPosition();
  EXPECT_FALSE(other->m_bAdjusted);
  EXPECT_EQ(other->m_fixv3LogicPosition, pt(-4.5f, -4.5f));
}

}  // namespace
}  // namespace unittest
