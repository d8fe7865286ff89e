// Three against three with treasures: treasures respawn inside their zones,
// the treasure walk of the computer players and its pick rule, and the result
// by dead heroes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeTestSupport.h"
#include "battle/units/UnitTreasure.h"
#include "maps/Map3V3Treasure.h"
#include "maps/MapTreasureInZone.h"

namespace HotFix_Common {
namespace {

// The bundled arena is 48 x 48 around the origin; each zone is a third of it.
// The grid takes the zone's row for x and its column for z, so a marker's z
// picks the third along x and its x the third along z.
struct Band {
  double min, max;
};
Band third(int n) { return {-24.0 + 16.0 * (n - 1), -24.0 + 16.0 * n}; }

bool inZone(const MapTreasureInZone& record, const FixVector3& p) {
  const Band x = third(record.m_nRow), z = third(record.m_nCol);
  const double px = modetest::Units(p.x), pz = modetest::Units(p.z);
  return px >= x.min && px <= x.max && pz >= z.min && pz <= z.max;
}

class ThreeVThreeTreasure : public ::testing::Test {
 protected:
  void SetUp() override {
    modetest::Start(session, modetest::SetUp(Packet::ROOM_3V3_TREASURE, 6, 10, 31337), modetest::Info(10));
    map = dynamic_cast<Map3V3Treasure*>(GameData::g_map);
    ASSERT_NE(map, nullptr);
  }
  MapTreasureInZone& zone(std::size_t i) { return dynamic_cast<MapTreasureInZone&>(*map->m_listTreasure.at(i)); }
  BattleSession session;
  Map3V3Treasure* map = nullptr;
};

TEST_F(ThreeVThreeTreasure, ReadsTheMarkedChildrenInFileOrderWithTheirZones) {
  // Five markers; the banner between them carries none.
  ASSERT_EQ(map->m_listTreasure.size(), 5u);
  const std::vector<std::pair<int, std::pair<int, int>>> expected = {
      {4001, {3, 1}}, {4001, {1, 3}}, {4002, {2, 2}}, {4003, {3, 3}}, {4006, {1, 1}}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(zone(i).m_nUnitId, expected[i].first) << i;
    EXPECT_EQ(zone(i).m_nRow, expected[i].second.first) << i;
    EXPECT_EQ(zone(i).m_nCol, expected[i].second.second) << i;
  }
  EXPECT_EQ(zone(0).m_nRespawnInterval, 20);
  EXPECT_FALSE(GameData::g_bPosisionEnabled);
}

TEST_F(ThreeVThreeTreasure, TreasuresSpawnAndRespawnInsideTheirZones) {
  modetest::RunTo(session, 47);
  for (std::size_t i = 0; i < map->m_listTreasure.size(); ++i) {
    ASSERT_NE(zone(i).m_unit, nullptr) << i;
    EXPECT_TRUE(inZone(zone(i), zone(i).m_unit->m_fixv3LogicPosition)) << i << " at "
                                                                        << zone(i).m_unit->m_fixv3LogicPosition.ToString();
  }
  // The first box: world x in the last third, z in the first.
  const FixVector3 first = zone(0).m_unit->m_fixv3LogicPosition;
  EXPECT_GE(modetest::Units(first.x), 8.0);
  EXPECT_LE(modetest::Units(first.z), -8.0);

  // Taken: the spot waits its interval, then a new treasure comes in the zone.
  for (int round = 0; round < 3; ++round) {
    MapTreasureInZone& spot = zone(0);
    BattleUnitObject* old = spot.m_unit;
    auto* treasure = dynamic_cast<UnitTreasure*>(old);
    ASSERT_NE(treasure, nullptr);
    // Opened by a player: it dies, and the map hears of the pick.
    treasure->Open(&modetest::PlayerById(1001));
    EXPECT_TRUE(old->m_bKilled);
    EXPECT_EQ(spot.m_fixNextRespawn, GameData::g_fixGameLogicTime + Fix64(20));
    const Fix64 due = spot.m_fixNextRespawn;
    modetest::RunTo(session, session.Frame() + 2);
    EXPECT_EQ(spot.m_unit, old) << "not before its time";
    while (GameData::g_fixGameLogicTime <= due) modetest::RunTo(session, session.Frame() + 1);
    modetest::RunTo(session, session.Frame() + 1);
    ASSERT_NE(spot.m_unit, old);
    EXPECT_FALSE(spot.m_unit->m_bKilled);
    EXPECT_TRUE(inZone(spot, spot.m_unit->m_fixv3LogicPosition)) << spot.m_unit->m_fixv3LogicPosition.ToString();
  }
}

TEST_F(ThreeVThreeTreasure, TheTreasureWalkClaimsTheNearestAndSortsStably) {
  modetest::RunTo(session, 47);
  Player& p = modetest::PlayerById(1001);
  // All spots empty: every distance is 100 and the order stays as it was.
  std::vector<MapTreasure*> before;
  for (const auto& r : map->m_listTreasure) {
    r->m_unit->killSelf();
    r->m_fixNextRespawn = Fix64(1000);
    before.push_back(r.get());
  }
  modetest::RunTo(session, session.Frame() + 1);
  EXPECT_EQ(map->GetNearestTreasure(&p), nullptr);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(map->m_listTreasure[i].get(), before[i]) << i;

  // Two spots back: the nearer first (the sort moves it to the front), and a
  // spot somebody else nearer has claimed is passed over.
  for (std::size_t i : {0u, 1u}) map->m_listTreasure[i]->m_fixNextRespawn = Fix64::Zero;
  modetest::RunTo(session, session.Frame() + 1);
  MapTreasure* a = before[0];
  MapTreasure* b = before[1];
  ASSERT_TRUE(a->m_unit && !a->m_unit->m_bKilled);
  ASSERT_TRUE(b->m_unit && !b->m_unit->m_bKilled);
  const FixVector3 hero = p.heroUnit()->m_fixv3LogicPosition;
  MapTreasure* nearer = FixVector3::Distance(hero, a->m_unit->m_fixv3LogicPosition) <=
                                FixVector3::Distance(hero, b->m_unit->m_fixv3LogicPosition)
                            ? a
                            : b;
  MapTreasure* farther = nearer == a ? b : a;
  // Nearer spots are claimed by the player who walks there.
  p.heroUnit()->m_fixVisionDistance = Fix64(1000);
  EXPECT_EQ(map->GetNearestTreasure(&p), nearer);
  EXPECT_EQ(nearer->OrderPlayer, &p);
  EXPECT_EQ(map->m_listTreasure.front().get(), nearer);
  // The claimant stands nearer to it than the record's own distance from p: skipped.
  Player& q = modetest::PlayerById(1003);
  q.heroUnit()->SetLogicPosition(nearer->m_unit->m_fixv3LogicPosition, true);
  nearer->OrderPlayer = &q;
  EXPECT_EQ(map->GetNearestTreasure(&p), farther);
}

TEST_F(ThreeVThreeTreasure, FewerDeadHeroesWinsAndATieGoesToTroopOne) {
  modetest::RunTo(session, 47);
  auto kill = [](int id) { modetest::PlayerById(id).heroUnit()->DoDecHp(Fix64(1000000), nullptr); };
  auto winner = [&] {
    for (const auto& s : map->GetResult(0))
      if (s.win() == 1) return modetest::PlayerById(s.playerid()).m_troop->m_troopId;
    return 0;
  };
  EXPECT_EQ(winner(), 1) << "no dead hero: a tie";
  kill(1001);  // troop 1
  modetest::RunTo(session, session.Frame() + 1);
  EXPECT_EQ(winner(), 2);
  kill(1002);  // troop 2
  modetest::RunTo(session, session.Frame() + 1);
  EXPECT_EQ(winner(), 1) << "one each: a tie";
  EXPECT_FALSE(session.BattleEnded());
  // Once a side is all dead the battle ends; troop 2 lost more.
  kill(1004);
  kill(1006);
  modetest::RunTo(session, session.Frame() + 2);
  ASSERT_TRUE(session.BattleEnded());
  ASSERT_TRUE(session.Result());
  for (const auto& s : session.Result()->scores()) {
    const int troop = modetest::PlayerById(s.playerid()).m_troop->m_troopId;
    EXPECT_EQ(s.win(), troop == 1 ? 1 : 0) << s.playerid();
    EXPECT_EQ(s.destroytowertimes(), 0);
  }
  EXPECT_EQ(session.Result()->scores_size(), 6);
}

TEST_F(ThreeVThreeTreasure, ThePickRule) {
  modetest::RunTo(session, 47);
  Player& p = modetest::PlayerById(1003);
  auto* box = dynamic_cast<UnitTreasure*>(zone(0).m_unit);
  auto* cache = dynamic_cast<UnitTreasure*>(zone(2).m_unit);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(cache, nullptr);
  using R = MapObject::PickCheckResult;
  // The card cache is free but needs room for a card: 8 cards in hand and deck.
  EXPECT_EQ(cache->unitId(), 4002);
  cache->m_useEnergy = 0;
  EXPECT_EQ(map->CanPickupTreasure(cache, &p, 4), R::NO_Card);
  box->m_useEnergy = 0;
  EXPECT_EQ(map->CanPickupTreasure(box, &p, 4), R::OK);
  box->m_useEnergy = 3;
  p.m_nEnergy = 2;
  EXPECT_EQ(map->CanPickupTreasure(box, &p, 4), R::NO_Energy);
  p.m_nEnergy = 3;
  EXPECT_EQ(map->CanPickupTreasure(box, &p, 4), R::OK);
  EXPECT_EQ(map->CanPickupTreasure(box, &p, 0), R::NO_Unit);
}

}  // namespace
}  // namespace HotFix_Common
