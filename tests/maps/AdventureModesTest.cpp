// The adventure modes: tower-defence waves and the defender's win, the
// face-to-face waves, lanes, card waves and placing band, the treasure pick's
// spots, the speed run's bundle; each battle on its own copy of the match's
// schedules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModeTestSupport.h"
#include "battle/BattleSetupError.h"
#include "battle/defs/UnitBase.h"
#include "maps/MapFace2Face.h"
#include "maps/MapPick.h"
#include "maps/MapSpeed.h"
#include "maps/MapTD.h"

namespace HotFix_Common {
namespace {

// Builds a position from whole numbers, which Fix64 holds exactly, so positions can be compared
// with plain equality.
FixVector3 V(int x, int y, int z) { return FixVector3(Fix64(x), Fix64(y), Fix64(z)); }

// Makes one schedule entry: when it is due, the gap added when a map repeats it, and its units as
// pairs of id and level.
MapRespawnList Wave(int time, int gap, std::vector<std::pair<int, int>> units) {
  MapRespawnList w;
  w.time = Fix64(time);
  w.incTime = Fix64(gap);
  for (auto [id, level] : units) w.List.emplace_back(id, level);
  return w;
}

// --- tower defence ---------------------------------------------------------

class TowerDefence : public ::testing::Test {
 protected:
  // Starts a one-seat battle and fetches its map from the global. A failed ASSERT here leaves only
  // this helper, not the calling test. The 6 must match the map number in info().
  void start(MapInfo info) {
    modetest::Start(session, modetest::SetUp(Packet::ROOM_ADVENTURE, 1, 6, 3333), info);
    map = dynamic_cast<MapTD*>(GameData::g_map);
    ASSERT_NE(map, nullptr);
  }
  // Two enemy waves, at 5 s and 9 s, and one wave of five buildings at 4 s, one more than there
  // are spots for them. Levels of 0 and 1 are mixed.
  static MapInfo info() {
    MapInfo i = modetest::Info(6, 3, true);
    i.RespawnList1 = {Wave(5, 5, {{301, 1}, {301, 0}, {101, 1}, {201, 1}, {301, 1}}), Wave(9, 4, {{151, 0}})};
    i.RespawnList2 = {Wave(4, 4, {{305, 1}, {406, 0}, {404, 1}, {305, 1}, {406, 1}})};
    return i;
  }
  // Declared before the session, so it is destroyed after it and the resources outlast the battle
  // that reads them.
  modetest::Resources resources;
  BattleSession session;
  MapTD* map = nullptr;
};

// Stops in the very step that makes the first wave, since positions are compared exactly and units
// move once they act. Then it runs on to the second wave to see the schedule run dry.
TEST_F(TowerDefence, EnemyWavesComeOnceFromTheBasesForTheAttacker) {
  start(info());
  ASSERT_NE(map->m_tdPlayer, nullptr);
  EXPECT_EQ(map->m_tdPlayer->m_troop->m_troopId, 2);
  // A reference to the live list; with a copy the loop below would never see a unit and would run
  // to frame 200.
  const auto& units = map->m_tdPlayer->m_listUnits;
  // The step that makes the wave, before any of its units has acted.
  while (units.empty() && session.Frame() < 200) modetest::RunTo(session, session.Frame() + 1);
  // The 5 s entry is spent and the 9 s entry still waits.
  ASSERT_EQ(map->m_respawnListEnemy.size(), 1u);
  ASSERT_EQ(units.size(), 5u);
  // Five units over four bases: 1, 2, 3, 4, then 1 again.
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_TRUE(units[i]->m_bMoveToEmenyHero) << i;
    EXPECT_EQ(units[i]->unitId(), std::vector<int>({301, 301, 101, 201, 301})[i]);
    // Bases are numbered from 1: index 3 gives base 4, and index 4 wraps round to base 1.
    EXPECT_EQ(units[i]->m_fixv3LogicPosition, map->getBasePosition(static_cast<int>(i % 4) + 1))
        << i << " at " << units[i]->m_fixv3LogicPosition.ToString();
  }
  EXPECT_EQ(map->getBasePosition(1), V(-17, 0, -17));
  // At 9 s the last entry is used up. A repeating schedule would have put it back with a later
  // time, so the list would not be empty.
  modetest::RunToTime(session, 9);
  EXPECT_TRUE(map->m_respawnListEnemy.empty()) << "the enemy schedule does not repeat";
  EXPECT_EQ(modetest::UnitsOf(*map->m_tdPlayer, 151).size(), 1u);
}

TEST_F(TowerDefence, BuildingWavesTakeTheFourSpotsAndSkipTheRest) {
  start(info());
  modetest::RunToTime(session, 4);
  EXPECT_TRUE(map->m_respawnListBuilding.empty());
  // 1001 is the id of the only seat, which plays the defender here.
  Player& defender = modetest::PlayerById(1001);
  std::vector<FixVector3> spots;
  // Picks out the wave's buildings by their three ids, so that other units of the defender do not
  // count. The list order is what ties spot i to the i-th building.
  for (BattleUnitObject* u : defender.m_listUnits)
    if (u->unitId() == 305 || u->unitId() == 406 || u->unitId() == 404) spots.push_back(u->m_fixv3LogicPosition);
  ASSERT_EQ(spots.size(), 4u) << "the fifth building has no spot";
  // Buildings stand where they are put: the wave's units on the four spots in order.
  for (std::size_t i = 0; i < spots.size(); ++i)
    EXPECT_EQ(spots[i], MapTD::buildingRespawnPosition[i]) << i << " at " << spots[i].ToString();
}

// Both halves of the rule are tested: with the schedule empty but attackers alive the battle goes
// on, and it ends once they are dead.
TEST_F(TowerDefence, TheDefenderWinsOnceTheLastWaveCameAndEveryAttackerIsGone) {
  MapInfo i = modetest::Info(6, 3, true);
  i.RespawnList1 = {Wave(5, 5, {{301, 0}, {301, 0}})};
  i.victory = std::make_shared<const MapVictoryCondition>(1);  // lost at 240 s
  start(i);
  modetest::RunToTime(session, 6);
  // The only wave came at 5 s, so at 6 s nothing is left to come and just the living attackers
  // hold back the win.
  ASSERT_FALSE(session.BattleEnded()) << "the attackers stand";
  // The null argument means the damage has no source unit.
  for (BattleUnitObject* u : map->m_tdPlayer->m_listUnits) u->DoDecHp(Fix64(1000000), nullptr);
  // Allows up to ten frames for the deaths to be taken in, and stops at the first frame that ends
  // the battle.
  for (int f = 0; f < 10 && !session.BattleEnded(); ++f) modetest::RunTo(session, session.Frame() + 1);
  ASSERT_TRUE(session.BattleEnded());
  // Ending before 240 s shows that clearing the waves decided it, not the timed defeat.
  EXPECT_LT(session.LogicTime(), Fix64(240));
  ASSERT_TRUE(session.Result());
  ASSERT_EQ(session.Result()->scores_size(), 1) << "the attacker's crystal player is left out";
  EXPECT_EQ(session.Result()->scores(0).win(), 1);
}

// The wave at 500 s is still waiting when the condition falls due at 8 s, so clearing the field
// cannot win and the battle is scored as lost.
TEST_F(TowerDefence, WithWavesLeftTheTimedConditionsDecide) {
  MapInfo i = modetest::Info(6, 3, true);
  i.RespawnList1 = {Wave(500, 5, {{301, 0}})};
  MapVictoryCondition::Condition lost;
  lost.id = 1;
  lost.type = 1;
  lost.time = Fix64(8);
  i.victory = std::make_shared<const MapVictoryCondition>(std::vector<MapVictoryCondition::Condition>{lost});
  start(i);
  modetest::RunToTime(session, 8);
  ASSERT_TRUE(session.BattleEnded());
  EXPECT_EQ(session.Result()->scores(0).win(), 0);
}

// --- face to face ----------------------------------------------------------

// The bundled face-to-face map with two respawn points per side (troop 1 at
// x -18, z -6 and 6; troop 2 at x 18), interleaved in the file.
const char* kTwoPointsEach = R"({"name": "RespawnList", "children": [
  {"name": "a", "position": [-18, 0, -6], "components": {"MapRespawnPoint": {"TroopId": 1}}},
  {"name": "b", "position": [18, 0, -6], "components": {"MapRespawnPoint": {"TroopId": 2}}},
  {"name": "c", "position": [-18, 0, 6], "components": {"MapRespawnPoint": {"TroopId": 1}}},
  {"name": "d", "position": [18, 0, 6], "components": {"MapRespawnPoint": {"TroopId": 2}}}]})";

// Most tests swap in the two-point respawn list with writeMap before start; the others play on the
// bundled map as it is.
class FaceToFace : public ::testing::Test {
 protected:
  // Copies the bundled map 4, replaces the object called RespawnList and writes the result into
  // the test's resources. It must run before start(), which loads the map; a scene without such an
  // object would be written back unchanged.
  void writeMap(const char* respawnList) {
    auto scene = nlohmann::json::parse(modetest::ReadFile(modetest::BundledData() / "res" / "level" / "maplevel4.json"));
    for (auto& object : scene["objects"])
      if (object["name"] == "RespawnList") object = nlohmann::json::parse(respawnList);
    resources.Write("Level/MapLevel4.json", scene.dump());
  }
  // With one seat instead of two, side 2 has no player in the set-up.
  void start(const MapInfo& info, int seats = 2) {
    modetest::Start(session, modetest::SetUp(Packet::ROOM_ADVENTURE, seats, 4, 6666), info);
    map = dynamic_cast<MapFace2Face*>(GameData::g_map);
    ASSERT_NE(map, nullptr);
  }
  // Both sides get a wave at 5 s with a gap of 7. Side 2 also gets a level-2 card 505 at 6 s with
  // a gap of 3.
  static MapInfo info() {
    MapInfo i = modetest::Info(4, 6, true);
    i.RespawnList1 = {Wave(5, 7, {{101, 0}, {101, 0}, {101, 0}, {101, 0}, {101, 0}})};
    i.RespawnList2 = {Wave(5, 7, {{201, 0}, {201, 0}, {201, 0}})};
    MapCardList cards;
    cards.time = Fix64(6);
    cards.incTime = Fix64(3);
    cards.List = {MapCard(505, 2)};
    i.CardList2 = {cards};
    return i;
  }
  modetest::Resources resources;
  BattleSession session;
  MapFace2Face* map = nullptr;
};

// Five units over two points need three rows, which shows both the alternation between points and
// the step back after each full row.
TEST_F(FaceToFace, AWaveFillsThePointsInTurnsRowBehindRow) {
  writeMap(kTwoPointsEach);
  start(info());
  ASSERT_EQ(map->m_respawnPointList1.size(), 2u);
  // The file lists the sides in turn, so index 1 of side 1 is its second own entry, "c", not the
  // second in the file.
  EXPECT_EQ(map->m_respawnPointList1[1], V(-18, 0, 6));
  // Lane i of a side runs from its point i to the other side's.
  ASSERT_EQ(map->m_soliderPath2.size(), 2u);
  // Lanes pair points of equal index: lane 1 of side 2 joins point "d" to point "c".
  EXPECT_EQ(map->m_soliderPath2[1].ListPoint(), (std::vector<FixVector3>{V(18, 0, 6), V(-18, 0, 6)}));
  modetest::RunToTime(session, 5);
  const auto side1 = modetest::UnitsOf(*map->player1, 101);
  ASSERT_EQ(side1.size(), 5u);
  // Points 0, 1, 0, 1, 0 with x offsets 0, 0, -3, -3, -6 (where the grid lets them stand).
  const std::vector<FixVector3> spawned = {V(-18, 0, -6), V(-18, 0, 6), V(-21, 0, -6), V(-21, 0, 6), V(-24, 0, -6)};
  for (std::size_t i = 0; i < side1.size(); ++i) {
    ASSERT_TRUE(side1[i]->m_mapPath);
    // Unit i walks the lane of the point it came from, so units 0, 2 and 4 share lane 0.
    EXPECT_EQ(side1[i]->m_mapPath->ListPoint(), map->m_soliderPath1[i % 2].ListPoint()) << i;
    EXPECT_EQ(FixVector3::Distance(side1[i]->m_fixv3LogicPosition, spawned[i]) < Fix64(1), true)
        << i << " at " << side1[i]->m_fixv3LogicPosition.ToString();
  }
  // Side 2 steps its rows the other way.
  const auto side2 = modetest::UnitsOf(*map->player2, 201);
  ASSERT_EQ(side2.size(), 3u);
  // Side 2's third unit opens its second row at point 0, so x is 18 + 3 = 21, away from the enemy.
  EXPECT_LT(FixVector3::Distance(side2[2]->m_fixv3LogicPosition, V(21, 0, -6)), Fix64(1));
}

TEST_F(FaceToFace, SchedulesRepeatFromTheLastEntryAndCardsJoinTheDeck) {
  writeMap(kTwoPointsEach);
  start(info());
  // Counts the level-2 cards 505 in the deck and in the hand together, since a card drawn from the
  // deck would otherwise drop out of the count. Hand slots can be null, hence the check in the
  // second loop.
  auto skeletons = [&] {
    int n = 0;
    for (const CardData* c : map->player2->m_listDecks) n += c->m_cardBase->m_nCardId == 505 && c->m_level == 2;
    for (const CardData* c : map->player2->m_cardsInHands.ListNormalCard())
      n += c && c->m_cardBase->m_nCardId == 505 && c->m_level == 2;
    return n;
  };
  modetest::RunToTime(session, 5);
  // The spent last entry stays in the list with its gap added: 5 + 7 = 12.
  EXPECT_EQ(map->m_respawnList1.front().time, Fix64(12));
  modetest::RunToTime(session, 12);
  EXPECT_EQ(modetest::UnitsOf(*map->player1, 101).size(), 10u);
  // Cards at 6, 9 and 12 s: a level-2 Summon Skeletons card each time.
  EXPECT_EQ(skeletons(), 3);
  // The third card came at 12 s, so the next is due at 12 + 3 = 15.
  EXPECT_EQ(map->m_cardList2.front().time, Fix64(15));
}

// Side 1 has two points and side 2 only one. Lanes join points of equal index, so a map with
// unequal counts is refused at set-up.
TEST_F(FaceToFace, UnequalSidesRefuseTheMap) {
  writeMap(R"({"name": "RespawnList", "children": [
    {"name": "1", "position": [-18, 0, 0], "components": {"MapRespawnPoint": {"TroopId": 1}}},
    {"name": "2", "position": [-18, 0, 6], "components": {"MapRespawnPoint": {"TroopId": 1}}},
    {"name": "3", "position": [18, 0, 0], "components": {"MapRespawnPoint": {"TroopId": 2}}}]})");
  try {
    start(info());
    // Used instead of FAIL because it does not return, so the check after the handler still runs.
    ADD_FAILURE() << "accepted";
  } catch (const BattleSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("RespawnList"), std::string::npos) << e.what();
  }
  // The refusal must not leave a half-built battle that counts as set up.
  EXPECT_FALSE(session.IsSetUp());
}

TEST_F(FaceToFace, CrystalsBoundEachSidesBandAndDecideTheResult) {
  start(info());
  ASSERT_NE(map->m_Crystal1, nullptr);
  ASSERT_NE(map->m_Crystal2, nullptr);
  EXPECT_EQ(map->m_Crystal1->m_player, map->player1);
  // Both limits of the band shift by the crystal's body width, down for side 1 and up for side 2,
  // so the expected values follow the unit table.
  const Fix64 w = map->m_Crystal1->m_unitBase->m_unitBodyWidth;
  ASSERT_TRUE(map->player1->IsLocal());
  EXPECT_EQ(map->GetPlaceRect(map->player1), FixVector2(Fix64(-22) - w, Fix64(22) - w));
  EXPECT_EQ(map->GetPlaceRect(map->player2), FixVector2(Fix64(-22) + w, Fix64(22) + w));
  // 0 and 1 name the winner; otherwise the side whose crystal stands.
  auto winners = [&](int value) {
    std::vector<int> w;
    for (const auto& s : map->GetResult(value)) w.push_back(s.win());
    return w;
  };
  EXPECT_EQ(winners(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(winners(1), (std::vector<int>{1, 0}));
  // With both crystals standing, -1 falls to side 1. The same call is made again after crystal 1
  // has gone.
  EXPECT_EQ(winners(-1), (std::vector<int>{1, 0}));
  modetest::RunTo(session, 50);
  // Destroys side 1's crystal; three frames later the battle must be over, with -1 now naming side
  // 2 and the stored result agreeing.
  map->m_Crystal1->DoDecHp(Fix64(1000000), nullptr);
  modetest::RunTo(session, 53);
  ASSERT_TRUE(session.BattleEnded());
  EXPECT_EQ(winners(-1), (std::vector<int>{0, 1}));
  EXPECT_EQ(session.Result()->scores(1).win(), 1);
}

TEST_F(FaceToFace, AnEmptySideGetsAComputerPlayer) {
  start(info(), 1);
  ASSERT_NE(map->player2, nullptr);
  // A computer player in every process, whether or not a battle with
  // computer seats loaded their tables before (it used to be a plain player
  // that never acted when none had).
  EXPECT_TRUE(map->player2->AiOpen());
  EXPECT_EQ(map->player2->m_troop->m_troopId, 2);
  EXPECT_EQ(map->m_Crystal2->m_player, map->player2);
}

// Plays the same set-up twice from one shared MapInfo. If the first battle moved the shared times,
// the second would start later and the digests would differ.
TEST_F(FaceToFace, EachBattleSpendsItsOwnCopyOfTheSchedules) {
  writeMap(kTwoPointsEach);
  const MapInfo shared = info();
  std::vector<std::uint64_t> digests[2];
  for (auto& d : digests) {
    BattleSession s;
    modetest::Start(s, modetest::SetUp(Packet::ROOM_ADVENTURE, 2, 4, 6666), shared);
    modetest::RunToTime(s, 20);
    d.push_back(s.Digest());
    // Waves come at 5, 12 and 19 s within the 20 s played, so the entry stands at 19 + 7 = 26.
    EXPECT_EQ(dynamic_cast<MapFace2Face*>(GameData::g_map)->m_respawnList1.front().time, Fix64(26));
  }
  EXPECT_EQ(digests[0], digests[1]);
  EXPECT_EQ(shared.RespawnList1.front().time, Fix64(5)) << "the match's schedule is never spent";
  EXPECT_EQ(shared.CardList2.front().time, Fix64(6));
}

// --- treasure pick and speed ------------------------------------------------

TEST(TreasurePick, TreasuresAtTheMarkedSpotsRespawnThereAndNothingElseRuns) {
  modetest::Resources resources;
  BattleSession session;
  modetest::Start(session, modetest::SetUp(Packet::ROOM_ADVENTURE, 2, 7, 4444), modetest::Info(7, 4, true));
  auto* map = dynamic_cast<MapPick*>(GameData::g_map);
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->TowerList().empty());
  ASSERT_EQ(map->m_listTreasure.size(), 5u);
  EXPECT_EQ(map->m_listTreasure[0]->m_fixV3RespawnPosition, V(-8, 0, -6));
  EXPECT_EQ(map->m_listTreasure[4]->m_nUnitId, 4006);
  EXPECT_FALSE(map->IsHeroEnableStrength());
  // By frame 47 each spot must have its treasure unit, standing exactly where the spot is.
  modetest::RunTo(session, 47);
  for (const auto& r : map->m_listTreasure) {
    ASSERT_NE(r->m_unit, nullptr);
    EXPECT_EQ(r->m_unit->m_fixv3LogicPosition, r->m_fixV3RespawnPosition);
  }
  // No ring and no centre box here.
  const Fix64 ring = GameData::g_fixPoisonRing;
  modetest::RunToTime(session, 280);
  EXPECT_EQ(GameData::g_fixPoisonRing, ring);
  EXPECT_FALSE(session.BattleEnded());
}

// Checks that the path names carry the map number 5 and that both the towers and the treasure
// spots are there.
TEST(SpeedRun, PlaysTheBaseRulesOnAnAdventureMap) {
  modetest::Resources resources;
  BattleSession session;
  modetest::Start(session, modetest::SetUp(Packet::ROOM_ADVENTURE, 2, 5, 2222), modetest::Info(5, 2, true));
  auto* map = dynamic_cast<MapSpeed*>(GameData::g_map);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->PositionPath(), "Positions5");
  EXPECT_EQ(map->MapPathName(), "MapLevel5");
  EXPECT_EQ(map->TowerList().size(), 2u);
  EXPECT_EQ(map->m_listTreasure.size(), 2u) << "tower spots become treasure spots";
}

}  // namespace
}  // namespace HotFix_Common
