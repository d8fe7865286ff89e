// Avoidance points and hurt checks: the ring of points around an attacker,
// the flight from many attackers, the hurt rows, the unit worth attacking and
// the list of units the hero failed to reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "ai/AIAvoid.h"
#include "ai/AIExcludeUnitsManager.h"
#include "tests/CaseNames.h"
#include "tests/ai/AIStatesTestSupport.h"

namespace aitest {
namespace {

class Avoid : public StatesBattle {
 public:
  Fix64 heroWidth() const { return hero->m_unitBase->m_unitWidth; }
  // The generator's state after `draws` draws from `seed`.
  static std::uint64_t afterDraws(std::uint32_t seed, int draws) {
    SRandom::seed(seed);
    for (int i = 0; i < draws; ++i) SRandom::Range(Fix64::Zero, Fix64::One);
    const std::uint64_t state = SRandom::randSeed;
    SRandom::seed(seed);
    return state;
  }
};

TEST_F(Avoid, TheRingPointNearestTheHeroWinsAndTiesKeepTheFirst) {
  openGrid();
  BattleUnitObject* archer = make(102, human, at(10, 0));
  SRandom::seed(77);
  const Fix64 r = Fix64(3) + (heroWidth() + SRandom::Range(Fix64::Zero, Fix64::One));
  const Fix64 d = r * Fix64::FromRaw(2895);
  SRandom::seed(77);
  EXPECT_EQ(AIAvoid::GetAvoidPoint(*computer, *archer, Fix64(3)), FixVector3(Fix64(10) - r, Fix64::Zero, Fix64::Zero));

  // The point on the hero's side blocked: of the two diagonals towards the
  // hero, equally near, the one listed first (-d, -d).
  block(FixVector3(Fix64(10) - r, Fix64::Zero, Fix64::Zero));
  SRandom::seed(77);
  EXPECT_EQ(AIAvoid::GetAvoidPoint(*computer, *archer, Fix64(3)),
            FixVector3(Fix64(10) - d, Fix64::Zero, Fix64::Zero - d));
}

TEST_F(Avoid, AnAttackerWalledInGivesNoPointAfterExactlyTwoDraws) {
  BattleUnitObject* archer = make(102, human, at(5, 12));
  // Then everything blocked but the hero's row.
  std::vector<std::string> rows(41, std::string(41, '#'));
  rows[20] = std::string(41, '.');
  grid = pftest::GridFromPicture(rows);
  PathRequestManager::Init(grid);
  ASSERT_TRUE(walkable(hero->m_fixv3LogicPosition));
  ASSERT_FALSE(walkable(archer->m_fixv3LogicPosition));
  const std::uint64_t twoDraws = afterDraws(9, 2);
  EXPECT_TRUE(FixVector3::IsInfinity(AIAvoid::GetAvoidPoint(*computer, *archer, Fix64(3))));
  EXPECT_EQ(SRandom::randSeed, twoDraws);
}

TEST_F(Avoid, TheSecondRingIsTriedWithANewDraw) {
  openGrid();
  BattleUnitObject* archer = make(102, human, at(10, 0));
  // A seed whose two draws lie far apart, so the rings cross other nodes.
  SRandom::seed(10);
  const Fix64 r1 = Fix64(3) + (heroWidth() + SRandom::Range(Fix64::Zero, Fix64::One));
  const Fix64 r2 = Fix64(3) + (heroWidth() + SRandom::Range(Fix64::Zero, Fix64::One));
  ASSERT_GT(Fix64::Abs(r1 - r2), Fix64(0.5f));
  // Every point of the first ring blocked, one of the second walkable.
  const Fix64 d1 = r1 * Fix64::FromRaw(2895);
  const FixVector3 c = archer->m_fixv3LogicPosition;
  for (const FixVector3& o : {FixVector3(r1, Fix64::Zero, Fix64::Zero), FixVector3(-r1, Fix64::Zero, Fix64::Zero),
                              FixVector3(Fix64::Zero, Fix64::Zero, r1), FixVector3(Fix64::Zero, Fix64::Zero, -r1),
                              FixVector3(d1, Fix64::Zero, d1), FixVector3(d1, Fix64::Zero, -d1),
                              FixVector3(-d1, Fix64::Zero, -d1), FixVector3(-d1, Fix64::Zero, d1)})
    block(c + o);
  SRandom::seed(10);
  const FixVector3 point = AIAvoid::GetAvoidPoint(*computer, *archer, Fix64(3));
  const Fix64 d2 = r2 * Fix64::FromRaw(2895);
  const std::vector<FixVector3> secondRing = {
      c + FixVector3(r2, Fix64::Zero, Fix64::Zero),  c + FixVector3(-r2, Fix64::Zero, Fix64::Zero),
      c + FixVector3(Fix64::Zero, Fix64::Zero, r2),  c + FixVector3(Fix64::Zero, Fix64::Zero, -r2),
      c + FixVector3(d2, Fix64::Zero, d2),           c + FixVector3(d2, Fix64::Zero, -d2),
      c + FixVector3(-d2, Fix64::Zero, -d2),         c + FixVector3(-d2, Fix64::Zero, d2)};
  EXPECT_NE(std::find(secondRing.begin(), secondRing.end(), point), secondRing.end()) << point.ToString();
  EXPECT_TRUE(walkable(point));
}

struct QuarterCase {
  const char* name;
  std::vector<std::array<int, 2>> enemies;  // positions of avoided units
  int signX, signZ;                         // the flight's direction
};

void PrintTo(const QuarterCase& c, std::ostream* os) { *os << c.name; }

class Flight : public Avoid, public ::testing::WithParamInterface<QuarterCase> {};

TEST_P(Flight, GoesTowardsTheEmptiestQuarterFirstOnTies) {
  openGrid();
  humanHero->m_bKilled = true;  // only the units below count
  // Bone Catapults: avoided units of kind 1.
  for (const auto& p : GetParam().enemies) ASSERT_EQ(make(310, human, at(p[0], p[1]))->m_unitBase->m_bAIAvoid, 1);
  SRandom::seed(31);
  const Fix64 a = SRandom::Range(Fix64::One, Fix64::Two);
  const Fix64 b = SRandom::Range(Fix64::One, Fix64::Two);
  SRandom::seed(31);
  EXPECT_EQ(AIAvoid::GetAvoidPointFromMultiAttacker(*computer, 1),
            FixVector3(3 * GetParam().signX * a, Fix64::Zero, 3 * GetParam().signZ * b));
}

INSTANTIATE_TEST_SUITE_P(
    Quarters, Flight,
    ::testing::Values(QuarterCase{"Nobody", {}, 1, 1},                                        // quarter 0
                      QuarterCase{"OneInEach", {{2, 2}, {-2, 2}, {-2, -2}, {2, -2}}, 1, 1},     // quarter 0
                      QuarterCase{"NeitherGreaterEmpty", {{2, 2}, {-2, 2}, {2, -2}}, -1, -1},
                      QuarterCase{"QuarterOneEmpty", {{2, 2}, {-2, -2}, {2, -2}}, -1, 1},
                      QuarterCase{"QuarterThreeEmpty", {{2, 2}, {-2, 2}, {-2, -2}}, 1, -1},
                      // Level with the hero counts as not greater: quarter 3 is the empty one.
                      QuarterCase{"LevelCountsAsNotGreater", {{0, 2}, {2, 2}, {-2, -2}, {0, 0}}, 1, -1}),
    [](const ::testing::TestParamInfo<QuarterCase>& info) { return std::string(info.param.name); });

TEST_F(Avoid, FlightCountsOnlyLivingUnitsOfTheKindAskedOrKindTwo) {
  openGrid();
  // The human hero (kind 2) stands in quarter 0; a killed unit of kind 2 and
  // a living one of kind 1 in quarter 3 do not count: quarter 1 is first
  // of the empty ones.
  BattleUnitObject* dead = make(3001, human, at(3, -3), CardType::Hero);
  dead->m_bKilled = true;
  make(310, human, at(4, -4));
  SRandom::seed(8);
  const Fix64 a = SRandom::Range(Fix64::One, Fix64::Two);
  const Fix64 b = SRandom::Range(Fix64::One, Fix64::Two);
  SRandom::seed(8);
  EXPECT_EQ(AIAvoid::GetAvoidPointFromMultiAttacker(*computer, 2), FixVector3(-3 * a, Fix64::Zero, 3 * b));
}

TEST_F(Avoid, FlightFallsBackToTwiceAndOnceTheDrawsThenNone) {
  openGrid();
  humanHero->m_bKilled = true;
  SRandom::seed(12);
  const Fix64 a = SRandom::Range(Fix64::One, Fix64::Two);
  const Fix64 b = SRandom::Range(Fix64::One, Fix64::Two);
  const std::uint64_t after = SRandom::randSeed;
  const auto point = [&](int k) { return FixVector3(k * a, Fix64::Zero, k * b); };
  block(point(3));
  SRandom::seed(12);
  EXPECT_EQ(AIAvoid::GetAvoidPointFromMultiAttacker(*computer, 2), point(2));
  block(point(2));
  SRandom::seed(12);
  EXPECT_EQ(AIAvoid::GetAvoidPointFromMultiAttacker(*computer, 2), point(1));
  block(point(1));
  SRandom::seed(12);
  EXPECT_TRUE(FixVector3::IsInfinity(AIAvoid::GetAvoidPointFromMultiAttacker(*computer, 2)));
  EXPECT_EQ(SRandom::randSeed, after) << "two draws, whatever is found";
}

struct HurtCase {
  int hp;    // of 1000
  int hurt;  // lost within the window
  bool flees;
};

std::string NameOf(const HurtCase& c) {
  return "Hp" + std::to_string(c.hp) + "Lost" + std::to_string(c.hurt) + (c.flees ? "Flees" : "Stays");
}
void PrintTo(const HurtCase& c, std::ostream* os) { *os << NameOf(c); }

class HurtRows : public Avoid, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(HurtRows, FleeWhileStillHealthyEnoughAfterLosingEnough) {
  GameData::g_listAIHeroHurt2 = {{Fix64(60), Fix64(150)}, {Fix64(30), Fix64(300)}};
  GameData::g_listAIHeroHurt3 = {{Fix64(80), Fix64(700)}};
  hero->m_fixOrignalHp = Fix64(1000);
  hero->m_fixHp = Fix64(GetParam().hp);
  hero->m_fixCumulativeHurtInLimit2 = Fix64(GetParam().hurt);
  hero->m_fixCumulativeHurtInLimit3 = Fix64::Zero;
  EXPECT_EQ(AIAvoid::CheckHeroHurtInFrames2(*computer), GetParam().flees);
  EXPECT_FALSE(AIAvoid::CheckHeroHurtInFrames3(*computer)) << "the other window is empty";
  // The same rows and values through the other window.
  std::swap(GameData::g_listAIHeroHurt2, GameData::g_listAIHeroHurt3);
  std::swap(hero->m_fixCumulativeHurtInLimit2, hero->m_fixCumulativeHurtInLimit3);
  EXPECT_EQ(AIAvoid::CheckHeroHurtInFrames3(*computer), GetParam().flees);
}

// The percentage is hp / original x 100 in fixed point: 600 of 1000 is
// 59.98 % (the quotient truncates first), below a limit of 60.
INSTANTIATE_TEST_SUITE_P(Rows, HurtRows,
                         ::testing::Values(HurtCase{1000, 150, true},   // the first row
                                           HurtCase{1000, 149, false},  // neither
                                           HurtCase{601, 150, true},    // 60.08 %
                                           HurtCase{600, 150, false},   // 59.98 %
                                           HurtCase{600, 300, true},    // the second row
                                           HurtCase{301, 300, true},    // 30.07 %
                                           HurtCase{300, 5000, false},  // 29.99 %: too weak to flee
                                           HurtCase{0, 5000, false}),
                         [](const ::testing::TestParamInfo<HurtCase>& info) { return NameOf(info.param); });

TEST_F(Avoid, TheFirstUnitIsAlwaysTheAttackChoiceFromBeyondBothBodyWidths) {
  GameData::g_listAILongestLimit = {402, 404, 305, 406};
  BattleUnitObject* drum = make(404, human, at(6, 0));
  drum->m_fixActuallyDuration = Fix64(50);
  BattleUnitObject* obelisk = make(644, keeper, at(0, 30));  // the treasure side counts too
  Fix64 threshold;
  EXPECT_EQ(AIAvoid::GetUnitPositionLongestTime(*computer, threshold), obelisk);
  EXPECT_EQ(threshold, obelisk->m_unitBase->m_unitBodyWidth + hero->m_unitBase->m_unitBodyWidth);
  // Within the widths: nothing to walk to, and nothing else is chosen.
  hero->SetLogicPosition(obelisk->m_fixv3LogicPosition - FixVector3(threshold, Fix64::Zero, Fix64::Zero), false);
  EXPECT_EQ(AIAvoid::GetUnitPositionLongestTime(*computer, threshold), nullptr);
}

TEST_F(Avoid, OtherwiseTheLongestLivedListedUnitFromBeyondTheAttackDistance) {
  GameData::g_listAILongestLimit = {402, 404, 305, 406};
  BattleUnitObject* pit = make(402, human, at(20, 0));
  BattleUnitObject* tower = make(305, human, at(-20, 0));
  BattleUnitObject* rifle = make(102, human, at(0, 20));  // not listed
  pit->m_fixActuallyDuration = Fix64(30);
  tower->m_fixActuallyDuration = Fix64(30);
  rifle->m_fixActuallyDuration = Fix64(99);
  Fix64 threshold;
  EXPECT_EQ(AIAvoid::GetUnitPositionLongestTime(*computer, threshold), pit) << "ties keep the first";
  EXPECT_EQ(threshold, hero->m_fixAttackDistance);
  tower->m_fixActuallyDuration = Fix64(31);
  EXPECT_EQ(AIAvoid::GetUnitPositionLongestTime(*computer, threshold), tower);
  tower->m_bKilled = true;
  EXPECT_EQ(AIAvoid::GetUnitPositionLongestTime(*computer, threshold), pit);
  pit->SetLogicPosition(at(0, 0), false);
  EXPECT_EQ(AIAvoid::GetUnitPositionLongestTime(*computer, threshold), nullptr) << "already in reach";
}

TEST_F(Avoid, AnExcludedUnitIsSkippedBelowItsFrameAndDroppedAtIt) {
  BattleUnitObject* a = make(101, human, at(1, 1));
  BattleUnitObject* b = make(102, human, at(2, 2));
  AIExcludeUnitsManager::AddUnit(a, 100);
  AIExcludeUnitsManager::AddUnit(b, 50);
  AIExcludeUnitsManager::AddUnit(a, 120);  // the entry is renewed, not doubled
  ASSERT_EQ(AIExcludeUnitsManager::List().size(), 2u);
  EXPECT_TRUE(AIExcludeUnitsManager::CheckExistUnit(a, 119));
  EXPECT_FALSE(AIExcludeUnitsManager::CheckExistUnit(a, 120));
  EXPECT_FALSE(AIExcludeUnitsManager::CheckExistUnit(a, 0)) << "the entry went at its frame";
  EXPECT_FALSE(AIExcludeUnitsManager::CheckExistUnit(humanHero, 0));
  EXPECT_EQ(AIExcludeUnitsManager::List().size(), 1u);
  EXPECT_TRUE(AIExcludeUnitsManager::CheckExistUnit(b, 49));
}

TEST_F(Avoid, TheExcludeListDoesNotOutliveTheBattle) {
  // Its entries point at this battle's units: a unit of the next battle may
  // be made at the same address.
  AIExcludeUnitsManager::AddUnit(make(101, human, at(1, 1)), 1 << 30);
  GameData::ResetForBattle();
  EXPECT_TRUE(AIExcludeUnitsManager::List().empty());
}

}  // namespace
}  // namespace aitest
