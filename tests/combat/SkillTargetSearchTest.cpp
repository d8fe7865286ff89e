// The skill target search: the reach, each shape at its edges (the width
// factor included), the effective filters, the list-order ties and the
// shapes that need a target the cast may not have.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/UnitWidthUtils.h"
#include "fixedpoint/Errors.h"
#include "tests/combat/SkillTestSupport.h"

namespace skilltest {
namespace {

using Units = std::vector<BattleUnitObject*>;

class TargetSearch : public SkillBattle {
 protected:
  void SetUp() override {
    SkillBattle::SetUp();
    caster = make(unittest::kFootman, p1);
  }

  static Fix64 edge(const BattleUnitObject* from, const BattleUnitObject* to) {
    return UnitWidthUtils::EdgeDistance(from->m_fixv3LogicPosition, to->m_fixv3LogicPosition,
                                        to->m_unitBase->m_unitWidth, to->m_unitBase->m_unitType);
  }
  static Fix64 bearing(const BattleUnitObject* from, FixVector3 to) {
    return UnitWidthUtils::PolarCoordinate(from->m_fixv3LogicPosition, to).y;
  }
  static FixVector3 polar(double degrees, double distance) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return atf(distance * std::cos(r), distance * std::sin(r));
  }

  BattleUnitObject* caster = nullptr;
};

// A circle takes every candidate whose edge distance (centre distance less
// the width times its bearing's width factor) is within the reach.
TEST_F(TargetSearch, CircleByEdgeDistanceWithTheWidthFactor) {
  SkillTargetData* circle = rule(caster, {{kTargetPos, 4}});  // reach 150: 2 world units
  struct Case {
    const char* name;
    double x, z;
    bool in;
  };
  const Case cases[] = {
      {"well inside", 1.0, 0.0, true},
      {"inside by its width along x", 2.4, 0.0, true},
      {"outside along x", 2.5, 0.0, false},
      // Seen along z a unit counts as narrow: the same centre distance is out.
      {"outside along z", 0.0, 2.4, false},
      {"inside along z", 0.0, 2.1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    circle = rule(caster, {{kTargetPos, 4}});
    BattleUnitObject* enemy = make(unittest::kFootman, p2, atf(c.x, c.z));
    EXPECT_EQ(units(circle->getTargets()) == Units{enemy}, c.in) << c.name;
  }
}

TEST_F(TargetSearch, CircleEdgeIsInclusive) {
  SkillTargetData* circle = rule(caster, {{kTargetPos, 4}});
  BattleUnitObject* enemy = make(unittest::kFootman, p2, atf(1.3, 1.1));
  circle->m_skill->m_fixAttackDistance = edge(caster, enemy);
  EXPECT_EQ(units(circle->getTargets()), Units{enemy});
  circle->m_skill->m_fixAttackDistance = edge(caster, enemy) - Fix64::FromRaw(1);
  EXPECT_TRUE(circle->getTargets().empty());
}

TEST_F(TargetSearch, CircleAndFanUseTheirOwnDistanceElseTheSkillsReach) {
  // Target distance 75 (1 world unit) against a skill reach of 300.
  SkillTargetData* own =
      skill(caster, {ruleCells({{kTargetPos, 4}, {kTargetDistance, 75}})}, 900, 1.0f, 300)->getMainTarget();
  SkillTargetData* fallback = skill(caster, {ruleCells({{kTargetPos, 4}})}, 901, 1.0f, 300)->getMainTarget();
  // Other shapes always take the skill's reach.
  SkillTargetData* single =
      skill(caster, {ruleCells({{kTargetPos, 1}, {kTargetDistance, 75}})}, 902, 1.0f, 300)->getMainTarget();
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(3, 0));
  EXPECT_TRUE(own->getTargets().empty());
  EXPECT_EQ(units(fallback->getTargets()), Units{enemy});
  EXPECT_EQ(units(single->getTargets()), Units{enemy});
  EXPECT_EQ(own->AttackDistance(), Fix64(1));
  EXPECT_EQ(single->AttackDistance(), Fix64(4));
}

TEST_F(TargetSearch, SingleTakesTheNearestAndTheFirstMetOnATie) {
  SkillTargetData* single = rule(caster, {{kTargetPos, 1}});
  make(unittest::kFootman, p2, at(1, 1));
  BattleUnitObject* metFirst = make(unittest::kFootman, p2, at(-1, 0));
  BattleUnitObject* tiedLater = make(unittest::kFootman, p3, at(1, 0));  // same edge distance, next player
  EXPECT_EQ(units(single->getTargets()), Units{metFirst});
  metFirst->setStatus(Status::Invincible, 1);  // no longer attackable
  EXPECT_EQ(units(single->getTargets()), Units{tiedLater});
}

TEST_F(TargetSearch, SingleEnemyRuleSkipsInvisibleUnitsAFriendRuleDoesNot) {
  SkillTargetData* enemyRule = rule(caster, {{kTargetPos, 1}});
  SkillTargetData* friendRule = skill(caster, {ruleCells({{kTargetPos, 1}, {kTarget, 1}})}, 901)->getMainTarget();
  BattleUnitObject* hidden = make(unittest::kFootman, p2, at(1, 0));
  BattleUnitObject* seen = make(unittest::kFootman, p2, atf(0.0, -1.5));
  BattleUnitObject* ally = make(unittest::kFootman, p1, at(1, 0));
  hidden->setStatus(Status::Invisible, 1);
  ally->setStatus(Status::Invisible, 1);
  caster->m_beAttacked = false;  // the caster is no candidate of its own friendly rule
  EXPECT_EQ(units(enemyRule->getTargets()), Units{seen});
  EXPECT_EQ(units(friendRule->getTargets()), Units{ally});
}

TEST_F(TargetSearch, SingleWithNoCandidateFindsNobody) {
  SkillTargetData* single = rule(caster, {{kTargetPos, 1}});
  make(unittest::kFootman, p2, at(9, 0));
  make(unittest::kCrate, p2, at(1, 0));  // armour 0: never a target
  EXPECT_TRUE(single->getTargets().empty());
}

// A line from the caster towards the cast's start target, as long as the
// reach: kept within the half width plus the unit's width of the line, when
// the unit's x or z extent overlaps the segment's.
TEST_F(TargetSearch, LineByDistanceToTheLine) {
  SkillTargetData* line = rule(caster, {{kTargetPos, 2}, {kExplode, 50}});  // half width 50/75
  line->m_skill->m_fixAttackDistance = Fix64(4);
  BattleUnitObject* aim = make(unittest::kFootman, p2, at(3, 0));
  line->m_skill->m_startTarget = aim;
  const Fix64 halfWidth = rowOf(line).m_stTargetExplode;
  ASSERT_EQ(halfWidth, Fix64(50) / 75);

  struct Case {
    const char* name;
    double x, z;
    bool in;
  };
  const Case cases[] = {
      {"beside the line", 2.0, 0.9, true},
      {"too far beside it", 2.0, 1.2, false},
      {"on the axis behind the caster", -1.0, 0.0, true},
      {"behind, within the width of the axis", -1.0, 0.3, true},
      {"behind, its z extent clear of the axis", -1.0, 0.6, false},
      {"past the end, x extent overlapping", 4.3, 0.0, true},
  };
  for (const Case& c : cases) {
    BattleUnitObject* unit = make(unittest::kFootman, p3, atf(c.x, c.z));
    const Units found = units(line->getTargets());
    EXPECT_EQ(std::find(found.begin(), found.end(), unit) != found.end(), c.in) << c.name;
    unit->m_bKilled = true;  // out of the next case's candidates
  }
}

TEST_F(TargetSearch, LineEdgeIsInclusive) {
  SkillTargetData* line = rule(caster, {{kTargetPos, 2}, {kExplode, 50}});
  line->m_skill->m_fixAttackDistance = Fix64(4);
  BattleUnitObject* aim = make(unittest::kFootman, p2, at(3, 0));
  line->m_skill->m_startTarget = aim;
  BattleUnitObject* side = make(unittest::kFootman, p3, atf(2.0, 1.0));
  const FixVector3 to = caster->m_fixv3LogicPosition +
                        (aim->m_fixv3LogicPosition - caster->m_fixv3LogicPosition).GetNormalized() * Fix64(4);
  const Fix64 d = FixVector3::distancePoint2Line(side->m_fixv3LogicPosition, caster->m_fixv3LogicPosition, to);
  rowOf(line).m_stTargetExplode = d - side->m_unitBase->m_unitWidth;
  Units found = units(line->getTargets());
  EXPECT_NE(std::find(found.begin(), found.end(), side), found.end());
  rowOf(line).m_stTargetExplode -= Fix64::FromRaw(1);
  found = units(line->getTargets());
  EXPECT_EQ(std::find(found.begin(), found.end(), side), found.end());
}

TEST_F(TargetSearch, LineWithoutAStartTargetRaisesTheCatchableError) {
  SkillTargetData* line = rule(caster, {{kTargetPos, 2}, {kExplode, 50}});
  make(unittest::kFootman, p2, at(1, 0));
  line->m_skill->m_startTarget = nullptr;
  EXPECT_THROW(line->getTargets(), LockStep::NullReferenceError);
}

// A fan around the bearing to the caster's locked unit; bearings run from
// 0 up to 360, so a fan across 0 also matches one turn down or up.
TEST_F(TargetSearch, FanAroundTheLockedUnitAcrossZero) {
  struct Case {
    double centre;
    double bearing;
    bool in;
  };
  const Case cases[] = {
      {10, 10, true},   {10, 39, true},    {10, 41, false},  {10, 350, true},   {10, 341, true},
      {10, 339, false}, {10, 180, false},  {350, 15, true},  {350, 19, true},   {350, 21, false},
      {350, 321, true}, {350, 319, false}, {180, 151, true}, {180, 149, false}, {180, 209, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // Target distance 300 (4 world units); cell 60 is a half angle of 30.
    SkillTargetData* fan = rule(caster, {{kTargetPos, 3}, {kTargetDistance, 300}, {kExplode, 60}});
    ASSERT_EQ(rowOf(fan).m_stTargetExplode, Fix64(30));
    BattleUnitObject* locked = make(unittest::kFootman, p2, polar(c.centre, 3.0));
    caster->setLockedAttackUnit(locked);
    BattleUnitObject* unit = make(unittest::kFootman, p3, polar(c.bearing, 2.0));
    const Units found = units(fan->getTargets());
    EXPECT_EQ(std::find(found.begin(), found.end(), unit) != found.end(), c.in)
        << "centre " << c.centre << ", bearing " << c.bearing;
  }
}

TEST_F(TargetSearch, FanEdgeIsInclusive) {
  SkillTargetData* fan = rule(caster, {{kTargetPos, 3}, {kTargetDistance, 300}, {kExplode, 60}});
  BattleUnitObject* locked = make(unittest::kFootman, p2, polar(20, 3.0));
  caster->setLockedAttackUnit(locked);
  BattleUnitObject* unit = make(unittest::kFootman, p3, polar(47, 2.0));
  const Fix64 gap = bearing(caster, unit->m_fixv3LogicPosition) - bearing(caster, locked->m_fixv3LogicPosition);
  rowOf(fan).m_stTargetExplode = gap;
  Units found = units(fan->getTargets());
  EXPECT_NE(std::find(found.begin(), found.end(), unit), found.end());
  rowOf(fan).m_stTargetExplode = gap - Fix64::FromRaw(1);
  found = units(fan->getTargets());
  EXPECT_EQ(std::find(found.begin(), found.end(), unit), found.end());
}

TEST_F(TargetSearch, FanWithoutALockedUnitRaisesTheCatchableError) {
  SkillTargetData* fan = rule(caster, {{kTargetPos, 3}, {kTargetDistance, 300}, {kExplode, 60}});
  make(unittest::kFootman, p2, at(1, 0));
  caster->setLockedAttackUnit(nullptr);
  EXPECT_THROW(fan->getTargets(), LockStep::NullReferenceError);
}

TEST_F(TargetSearch, EffectiveRaceAndArmourFilterAfterTheShape) {
  BattleUnitObject* footman = make(unittest::kFootman, p2, at(1, 0));    // race 1, armour 1
  BattleUnitObject* imp = make(301, p2, at(0, 1));                       // race 3, armour 1
  BattleUnitObject* giant = make(unittest::kStoneGiant, p3, at(-1, 0));  // race 1, armour 2
  SkillTargetData* all = rule(caster, {{kTargetPos, 4}});
  SkillTargetData* demons = skill(caster, {ruleCells({{kTargetPos, 4}, {kEffectiveRace, 3}})}, 901)->getMainTarget();
  SkillTargetData* heavy = skill(caster, {ruleCells({{kTargetPos, 4}, {kEffectiveArmor, 2}})}, 902)->getMainTarget();
  // The target mask filters the candidates already; the order is the walk's.
  SkillTargetData* light = skill(caster, {ruleCells({{kTargetPos, 4}, {kTargetArmor, 1}})}, 903)->getMainTarget();
  EXPECT_EQ(units(all->getTargets()), (Units{footman, imp, giant}));
  EXPECT_EQ(units(demons->getTargets()), Units{imp});
  EXPECT_EQ(units(heavy->getTargets()), Units{giant});
  EXPECT_EQ(units(light->getTargets()), (Units{footman, imp}));
}

TEST_F(TargetSearch, SelfFindsTheCasterUnlessItsArmourIsZero) {
  SkillTargetData* self = rule(caster, {{kTarget, 3}});
  make(unittest::kFootman, p2, at(1, 0));
  EXPECT_EQ(units(self->getTargets()), Units{caster});
  BattleUnitObject* crate = make(unittest::kCrate, p1, at(4, 4));
  SkillTargetData* crateSelf = rule(crate, {{kTarget, 3}});
  EXPECT_TRUE(crateSelf->getTargets().empty());
}

TEST_F(TargetSearch, TheResultIsAListOfItsOwn) {
  SkillTargetData* circle = rule(caster, {{kTargetPos, 4}});
  BattleUnitObject* enemy = make(unittest::kFootman, p2, at(1, 0));
  const std::vector<TargetObject> found = circle->getTargets();
  // The next query reuses the troop manager's list.
  const std::vector<TargetObject>& other =
      manager->getTargetInSkillRange(enemy, *rule(enemy, {{kTargetPos, 4}}), Fix64(9));
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(units(found), Units{enemy});
}

}  // namespace
}  // namespace skilltest
