// The troop manager's registry and target queries on a small fixture of
// units: which troops count as enemies, the filters, and ties broken by the
// order of troops, players and units.

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "combat/SkillTargetTypes.h"

namespace HotFix_Common {
namespace {

using playertest::BattleState;

// Footmen: plain soldiers of the sample table.
constexpr int kSoldier = 101;

class TroopQueries : public BattleState {
 protected:
  void SetUp() override {
    BattleState::SetUp();
    own = addTroop(1);
    enemy = addTroop(2);
    me = addPlayer(own, 1001);
    b = addPlayer(enemy, 2001);
    c = addPlayer(enemy, 2002);
  }
  Troop* own = nullptr;
  Troop* enemy = nullptr;
  Player* me = nullptr;
  Player* b = nullptr;
  Player* c = nullptr;
};

TEST_F(TroopQueries, EnemyTroopsIncludeTheTreasureTroopOnlyInTheCachedList) {
  Troop* treasure = addTroop(TroopManager::TreasureTroopId);
  Player* neutral = addPlayer(treasure, 0);
  EXPECT_TRUE(treasure->IsTreasure());
  EXPECT_FALSE(enemy->IsTreasure());

  EXPECT_EQ(troops().getEnemyTroop(own), (std::vector<Troop*>{enemy, treasure}));
  EXPECT_EQ(troops().GetEnemyTroop(own), enemy);
  EXPECT_EQ(troops().GetEnemyTroop(me), enemy);
  EXPECT_EQ(troops().getEnemyPlayer(own, false), (std::vector<Player*>{b, c}));
  EXPECT_EQ(troops().getEnemyPlayer(own, true), (std::vector<Player*>{b, c, neutral}));
  EXPECT_EQ(troops().getFriendTroop(own), std::vector<Troop*>{own});
  EXPECT_EQ(troops().getAllPlayer(), (std::vector<Player*>{me, b, c, neutral}));
  EXPECT_EQ(troops().getTroop(2), enemy);
  EXPECT_EQ(troops().getTroop(7), nullptr);

  // The caches are not refreshed by a later troop until they are cleared.
  Troop* late = addTroop(3);
  EXPECT_EQ(troops().getEnemyTroop(own).size(), 2u);
  troops().ClearCache();
  EXPECT_EQ(troops().getEnemyTroop(own), (std::vector<Troop*>{enemy, treasure, late}));
}

TEST_F(TroopQueries, EmptyTroopIsDeadAndReady) {
  Troop* empty = addTroop(5);
  EXPECT_TRUE(empty->IsDie());
  EXPECT_TRUE(empty->CheckAllPlayerInitedSuccessed());
  // A player without a hero keeps its troop alive (the map's neutral owner
  // never has one); the empty troop ends the game.
  EXPECT_FALSE(own->IsDie());
  EXPECT_TRUE(troops().IsGameEnd());
}

TEST_F(TroopQueries, NearestTargetTiesGoToTheFirstMetInTroopPlayerUnitOrder) {
  // c's unit is listed first in c, but b comes before c among the players.
  BattleUnitObject* cUnit = addUnit(c, kSoldier, 3, 4);   // distance 5
  BattleUnitObject* bFar = addUnit(b, kSoldier, 6, 8);    // distance 10
  BattleUnitObject* bNear = addUnit(b, kSoldier, -4, 3);  // distance 5
  BattleUnitObject* bTie = addUnit(b, kSoldier, 0, -5);   // distance 5, later in b
  addUnit(me, kSoldier, 0, 1);                            // own side: never a target
  const FixVector3 origin = FixVector3::Zero;

  TargetObject t = troops().getNearestTarget(own, origin, nullptr);
  EXPECT_EQ(t.m_target, bNear);
  EXPECT_EQ(t.m_distance, Fix64(5));

  std::vector<BattleUnitObject*> exclude{bNear};
  EXPECT_EQ(troops().getNearestTarget(own, origin, &exclude).m_target, bTie);
  bTie->setStatus(Status::Invisible, 1);
  EXPECT_EQ(troops().getNearestTarget(own, origin, &exclude).m_target, cUnit);
  cUnit->killSelf();
  EXPECT_EQ(troops().getNearestTarget(own, origin, &exclude).m_target, bFar);

  // Nothing left: no target, distance 0.
  exclude = {bNear, bFar};
  const TargetObject none = troops().getNearestTarget(own, origin, &exclude);
  EXPECT_EQ(none.m_target, nullptr);
  EXPECT_EQ(none.m_distance, Fix64::Zero);
}

TEST_F(TroopQueries, RangeQueriesFilterByArmourAndRaceAndReuseOneList) {
  BattleUnitObject* u1 = addUnit(b, kSoldier, 1, 0);
  BattleUnitObject* u2 = addUnit(c, kSoldier, 2, 0);
  BattleUnitObject* mine = addUnit(me, kSoldier, 0, 1);
  const int armor = u1->m_unitBase->m_unitArmor;
  const int race = u1->m_unitBase->m_unitRace;
  ASSERT_NE(armor, 0);

  auto& first = troops().getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, Fix64(10), 0, 0, false,
                                           nullptr);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].m_target, u1);  // walk order
  EXPECT_EQ(first[1].m_target, u2);

  // A mask must hold every armour bit of the unit; a mask without them finds
  // nobody, and so does a race that is not the unit's.
  EXPECT_EQ(troops().getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, Fix64(10), armor | 64, 0,
                                       false, nullptr)
                .size(),
            2u);
  EXPECT_TRUE(troops()
                  .getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, Fix64(10), ~armor & 0xff, 0,
                                     false, nullptr)
                  .empty());
  EXPECT_TRUE(troops()
                  .getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, Fix64(10), 0, race + 1, false,
                                     nullptr)
                  .empty());
  // The first result was the same list, overwritten by the later queries.
  EXPECT_TRUE(first.empty());

  // Self: exactly the unit; Friend: the own troop; All: everybody.
  auto& self = troops().getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Self, Fix64(10), 0, 0, false,
                                          nullptr);
  ASSERT_EQ(self.size(), 1u);
  EXPECT_EQ(self[0].m_target, mine);
  EXPECT_EQ(troops()
                .getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Friend, Fix64(10), 0, 0, false, nullptr)
                .size(),
            1u);
  EXPECT_EQ(troops()
                .getTargetsInRange(mine, own, FixVector3::Zero, TargetType::All, Fix64(10), 0, 0, false, nullptr)
                .size(),
            3u);

  // Invisible units only for an anti-stealth search; the distance is the
  // edge distance from the given point.
  u2->setStatus(Status::Invisible, 1);
  EXPECT_EQ(troops()
                .getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, Fix64(10), 0, 0, false, nullptr)
                .size(),
            1u);
  auto& seen =
      troops().getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, Fix64(10), 0, 0, true, nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].m_distance, UnitWidthUtils::EdgeDistance(FixVector3::Zero, u2->m_fixv3LogicPosition,
                                                             u2->m_unitBase->m_unitWidth, u2->m_unitBase->m_unitType));
  // A range shorter than the edge distance leaves the unit out.
  const Fix64 shorter = seen[1].m_distance - Fix64::FromRaw(1);
  EXPECT_EQ(
      troops().getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, shorter, 0, 0, true, nullptr).size(),
      1u);
}

TEST_F(TroopQueries, UnitsThatCannotBeAttackedAreNoCandidates) {
  BattleUnitObject* waiting = addUnit(b, kSoldier, 1, 0);
  BattleUnitObject* shielded = addUnit(b, kSoldier, 2, 0);
  BattleUnitObject* plain = addUnit(b, kSoldier, 3, 0);
  waiting->m_nDelayInBattle = 2;
  shielded->setStatus(Status::Invincible, 1);
  EXPECT_EQ(troops().getNearestTarget(own, FixVector3::Zero, nullptr).m_target, plain);
}

TEST_F(TroopQueries, ArmourZeroIsNeverARuleTarget) {
  // A supply crate has armour 0; made attackable here so that the armour
  // alone decides.
  BattleUnitObject* crate = addUnit(b, 4001, 1, 0);
  ASSERT_EQ(crate->m_unitBase->m_unitArmor, 0);
  crate->m_beAttacked = true;
  BattleUnitObject* mine = addUnit(me, kSoldier, 0, 1);
  for (int mask : {0, 1, 0xff, -1}) {
    const auto& found =
        troops().getTargetsInRange(mine, own, FixVector3::Zero, TargetType::Enemy, Fix64(10), mask, 0, true, nullptr);
    EXPECT_TRUE(found.empty()) << mask;
    EXPECT_FALSE(TroopManager::CheckArmorAndRace(*crate, mask, 0)) << mask;
  }
  // The nearest-target search has no armour filter.
  EXPECT_EQ(troops().getNearestTarget(own, FixVector3::Zero, nullptr).m_target, crate);
}

TEST_F(TroopQueries, NearestBuildingAndMovableUnits) {
  BattleUnitObject* soldier = addUnit(b, kSoldier, 1, 0);
  BattleUnitObject* towerA = addUnit(c, 305, 0, 4);   // a building, distance 4
  BattleUnitObject* towerB = addUnit(me, 305, 4, 0);  // as far, in the first troop
  const TargetObject nearest = troops().GetNearestBuilding(FixVector3::Zero);
  EXPECT_EQ(nearest.m_target, towerB);  // troop 1 is walked first
  EXPECT_EQ(nearest.m_distance, Fix64(4));
  towerB->killSelf();
  EXPECT_EQ(troops().GetNearestBuilding(FixVector3::Zero).m_target, towerA);

  const auto& movable = troops().getMovableUnitList();
  EXPECT_EQ(movable, std::vector<BattleUnitObject*>{soldier});
  // Filled once per frame: a unit added later in the frame is not in it.
  BattleUnitObject* late = addUnit(me, kSoldier, 5, 5);
  EXPECT_EQ(troops().getMovableUnitList().size(), 1u);
  troops().updateLogic(GameData::g_fixFrameLen, nullptr);
  EXPECT_EQ(troops().getMovableUnitList(), (std::vector<BattleUnitObject*>{late, soldier}));
}

TEST_F(TroopQueries, ClearDropsEverythingOfTheBattle) {
  addUnit(b, kSoldier, 1, 0);
  troops().getEnemyTroop(own);
  troops().getAllPlayer();
  troops().getMovableUnitList();
  troops().LocalPlayer = me;
  own->AddKillTimes();
  enemy->AddKillunitEnergy(7);
  EXPECT_EQ(troops().TotalKillTimes(), 1);
  EXPECT_EQ(troops().TotalKillUnitEnergy(), 7);
  troops().Clear();
  EXPECT_TRUE(troops().listTroops().empty());
  EXPECT_TRUE(troops().getAllPlayer().empty());
  EXPECT_TRUE(troops().getMovableUnitList().empty());
  EXPECT_EQ(troops().LocalPlayer, nullptr);
  EXPECT_EQ(troops().TotalKillTimes(), 0);
  EXPECT_EQ(troops().TotalKillUnitEnergy(), 0);
}

}  // namespace
}  // namespace HotFix_Common
