// The battle's set-up chooses the map by room type, with its energy cap, and
// makes it from the match's map info; the map then plays its part in a
// whole battle.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleSession.h"
#include "battle/BattleSessionMaps.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/SimpleLoader.h"
#include "maps/MapInfo.h"
#include "maps/MapObject.h"
#include "tests/battle/BattleTestSupport.h"

namespace HotFix_Common {
namespace {

// Walks a table of rooms and catalogues through ChooseMap, then feeds it values outside the known
// rooms.
TEST(MapChoice, EveryKnownRoomHasAMapAndAnEnergyCap) {
  BattleServices::Install(BattleServices::Headless());
  struct Case {
    RoomType room;
    int catalog;
    int maxEnergy;
  };
  // The adventure room stands here with catalogues 0, 2, 3, 4, 6, 7 and 99 and expects a cap of 99
  // each time, so the cap follows the room and not the catalogue. Room3V3 is the one row that
  // expects 10.
  const std::vector<Case> cases = {
      {RoomSingle, 0, 99},    {Room3V3, 0, 10},       {Room3V3Treasure, 0, 99}, {RoomAdventure, 0, 99},
      {RoomAdventure, 2, 99}, {RoomAdventure, 3, 99}, {RoomAdventure, 4, 99},   {RoomAdventure, 6, 99},
      {RoomAdventure, 99, 99}, {RoomAdventure, 7, 99}, {Room2V2, 0, 99},
  };
  for (const Case& c : cases) {
    MapInfo info;
    info.Catalog = c.catalog;
    info.MapSkin = 4;
    // The id is derived from the catalogue, so catalogue 3 asks for id 43. A map made from a
    // default MapInfo would fail the id check below.
    info.MapId = 40 + c.catalog;
    auto choice = ChooseMap(c.room, info);
    // The choice and its map must be asserted before the lines below dereference them.
    ASSERT_TRUE(choice) << c.room;
    ASSERT_NE(choice->map, nullptr);
    EXPECT_EQ(choice->maxEnergy, c.maxEnergy) << c.room;
    EXPECT_EQ(choice->map->Catalog, c.catalog) << "made from the match's map info";
    EXPECT_EQ(choice->map->Id(), 40 + c.catalog);
  }
  // An unknown room gives an empty choice, not a fallback map, so callers have to test the result
  // before using it.
  for (int unknown : {0, 6, 77, -1}) EXPECT_FALSE(ChooseMap(static_cast<RoomType>(unknown), MapInfo())) << unknown;
}

// The config instance is shared by the whole process, so it is cleared on both sides of each test
// and no rows leak from one battle into the next.
class MapInBattle : public ::testing::Test {
 protected:
  void SetUp() override { ConfigDataUtils::Instance().Clear(); }
  void TearDown() override { ConfigDataUtils::Instance().Clear(); }

  // The shipped map scene of map 1 beside the test resources.
  void shipMap1() {
    // An unset or empty variable falls back to the data folder under the working directory.
    const char* data = std::getenv("OSTRELLE_DATA");
    const std::filesystem::path bundled = data && *data ? data : "data";
    for (const char* file : {"res/level/maplevel1.json", "res/level/map1/map1.bytes"}) {
      // copy_file does not create folders, so the parent path has to exist first. A failed copy
      // throws and fails the test.
      std::filesystem::create_directories((resources.path() / file).parent_path());
      std::filesystem::copy_file(bundled / file, resources.path() / file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  static Packet::GameInitPacket TwoHumans() {
    auto s = battletest::SingleSetUp();
    // Turns off the computer flag of the second seat.
    s.mutable_players(1)->set_aiopen(0);
    return s;
  }

  battletest::TestResources resources;
};

TEST_F(MapInBattle, TheMapInfoNamesTheSceneAndCarriesTheCatalogue) {
  auto setUp = TwoHumans();
  setUp.set_map(9);  // no such scene: the map info's skin decides
  BattleSessionOptions options;
  MapInfo info;
  info.MapSkin = 1;
  info.Catalog = 4;
  options.mapInfo = info;
  BattleSession session;
  session.SetUp(setUp, std::move(options));
  EXPECT_EQ(GameData::g_map->Catalog, 4);
  // The skin 1 of the map info wins over the set-up's map 9 in the scene's name.
  EXPECT_EQ(GameData::g_map->MapPathName(), "MapLevel1");
  EXPECT_FALSE(GameData::g_map->ShowDrawCard());
}

TEST_F(MapInBattle, TheShippedMapPutsATreasureOnEachTowerAndTheBasesSpawnTheHeroes) {
  shipMap1();
  BattleSession session;
  session.SetUp(TwoHumans());
  const MapObject& map = *GameData::g_map;
  ASSERT_EQ(map.BaseList().size(), 2u);
  EXPECT_EQ(map.getBasePosition(1), FixVector3(-26, 0, 0));
  EXPECT_EQ(map.getBasePosition(2), FixVector3(26, 0, 0));
  ASSERT_EQ(map.TowerList().size(), 4u);
  // Four towers and four spots: without buildings in the set-up no tower is left out.
  ASSERT_EQ(map.TreasureList().size(), 4u);
  std::vector<int> drawn;
  for (const auto& spot : map.TreasureList()) drawn.push_back(spot->UnitId());
  // The sort works on a copy, because drawn keeps the original order for the comparison with the
  // second battle.
  std::vector<int> ids = drawn;
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{4001, 4006, 4007, 4008})) << "each id once, in a drawn order";
  for (Troop* troop : GameData::g_troopManager->listTroops())
    for (Player* p : troop->m_listPlayer)
      if (p->Hero()) {
        EXPECT_EQ(p->heroUnit()->m_fixv3LogicPosition, map.getBasePosition(p->m_nBase));
      }

  // The spots fill once the clock runs; the battle goes on undecided.
  while (session.Frame() < 50) session.Step(1.0f / 30);
  // These units exist only after the logic has run past time 0; set-up alone makes the spots and
  // draws their ids.
  for (const auto& spot : map.TreasureList()) EXPECT_NE(spot->Unit(), nullptr);
  EXPECT_NE(map.m_mtCenterEnergyBox->Unit(), nullptr);
  EXPECT_FALSE(session.BattleEnded());

  // The same set-up draws the same ids.
  session.Teardown();
  // The first session is torn down before this one starts, since both work through the GameData
  // globals. The map reference above belongs to the first battle, so the loop below reads g_map
  // afresh.
  BattleSession second;
  second.SetUp(TwoHumans());
  std::vector<int> again;
  for (const auto& spot : GameData::g_map->TreasureList()) again.push_back(spot->UnitId());
  EXPECT_EQ(again, drawn);
}

// The frame exchange holds the set-up before the map starts: the match's
// buildings reach the towers.
TEST_F(MapInBattle, TheSetUpsBuildingsStandOnTheirTowers) {
  shipMap1();
  auto setUp = TwoHumans();
  // The explicit length makes the field exactly two bytes long, whatever their values.
  setUp.set_buildings(std::string("\x03\x03", 2));
  BattleSession session;
  session.SetUp(setUp);
  const MapObject& map = *GameData::g_map;
  const auto& units = map.TreasurePlayer()->listUnits();
  // No step has run yet, so the treasure spots are still empty and the treasure player owns just
  // the two buildings.
  ASSERT_EQ(units.size(), 2u);
  for (const BattleUnitObject* u : units) {
    EXPECT_EQ(u->unitId(), 2003);
    EXPECT_EQ(u->m_fixv3LogicPosition, map.TowerList()[2]);
  }
  // The tower that carries the buildings gets no treasure spot: four towers less one leaves three.
  EXPECT_EQ(map.TreasureList().size(), 3u);
}

// Runs a whole battle with one timed condition, of the type that wins when its time is reached.
TEST_F(MapInBattle, SurvivingToTheTimeWinsAndTheResultReachesTheExchange) {
  BattleSessionOptions options;
  MapInfo info;
  info.MapSkin = 1;
  MapVictoryCondition::Condition survive;
  survive.id = 1;
  survive.type = 2;
  survive.time = Fix64(5);
  info.victory = std::make_shared<MapVictoryCondition>(std::vector<MapVictoryCondition::Condition>{survive});
  options.mapInfo = info;
  BattleSession session;
  session.SetUp(TwoHumans(), std::move(options));
  std::optional<Fix64> endedAt;
  session.SetFrameCallback([&] {
    // Keeps the first time at which the end is seen; later frames must not overwrite it.
    if (session.BattleEnded() && !endedAt) endedAt = session.LogicTime();
  });
  while (!session.BattleEnded() && session.Frame() < 200) session.Step(1.0f / 15);
  // The callback holds references to locals, and endedAt is destroyed before session, so it is
  // removed as soon as the loop is over.
  session.SetFrameCallback({});
  // The loop also stops at frame 200, so a condition that never fires fails here and does not hang
  // the test.
  ASSERT_TRUE(endedAt);
  // The clock moves on once a frame has run: the rule saw one frame less.
  const Fix64 seen = *endedAt - GameData::g_fixFrameLen;
  EXPECT_GE(seen, Fix64(5));
  EXPECT_LT(seen - Fix64(5), GameData::g_fixFrameLen) << "ended in the first step at the time";
  const auto& result = session.Result();
  ASSERT_TRUE(result);
  ASSERT_EQ(result->scores_size(), 2);
  // Surviving is a win for both sides, as no side has fallen.
  EXPECT_EQ(result->scores(0).win(), 1);
  EXPECT_EQ(result->scores(1).win(), 1);
  EXPECT_EQ(result->score(), session.Exchange().Score());
  EXPECT_FALSE(result->playerdata().empty()) << "the local player's record";
}

TEST_F(MapInBattle, AGapInTheTowersRefusesTheBattle) {
  // The towers are named 1 and 3. The missing 2 must make SetUp throw, with a message that names
  // the list.
  resources.Write("res/level/maplevel1.json", R"({
    "format": "ostrelle.mapscene", "version": 1, "name": "MapLevel1",
    "geometry": [{"type": "box", "layer": 9, "min": [-4, -1, -4], "max": [4, 0, 4]}],
    "objects": [
      {"name": "MapLevel1"},
      {"name": "TowerList", "children": [{"name": "1", "position": [1, 0, 1]}, {"name": "3", "position": [2, 0, 2]}]},
      {"name": "AStarMap1", "children": [
        {"name": "AStar", "components": {"Terrain": {"nodeRadius": 0.5, "gridWorldSize": [8, 8]}}}]}
    ]
  })");
  BattleSession session;
  try {
    session.SetUp(TwoHumans());
    // Reached only when SetUp returns normally.
    FAIL() << "accepted";
  } catch (const BattleSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("TowerList"), std::string::npos) << e.what();
  }
  // A refused set-up leaves nothing half built behind: the session is not set up and the global
  // map is null again.
  EXPECT_FALSE(session.IsSetUp());
  EXPECT_EQ(GameData::g_map, nullptr);
}

}  // namespace
}  // namespace HotFix_Common
