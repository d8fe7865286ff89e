// The small records of the game modes read from a map and a match: lanes and
// markers from the scene, the map description's JSON form, and the spot
// answers of the modes that need no battle.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ModeTestSupport.h"
#include "battle/defs/TableError.h"
#include "battle/scene/Scene.h"
#include "maps/Map2V2.h"
#include "maps/Map3V3.h"
#include "maps/Map3V3Shared.h"
#include "maps/MapFace2Face.h"
#include "maps/MapPath.h"
#include "maps/MapRespawnPoint.h"
#include "maps/MapSceneError.h"
#include "maps/MapTD.h"
#include "maps/VictoryManager.h"

namespace HotFix_Common {
namespace {

// Takes whole numbers, so expected positions are written without any float conversion and can be
// compared with exact equality.
FixVector3 V(int x, int y, int z) { return FixVector3(Fix64(x), Fix64(y), Fix64(z)); }

// GoogleTest builds a fresh fixture for each test, so every TEST_F here works on its own scene and
// hands it explicitly to the reader under test.
class MapRecords : public ::testing::Test {
 protected:
  void SetUp() override { scene.Clear(); }
  void TearDown() override { scene.Clear(); }
  // The name matters more than the order of the calls: the readers look children up by number, so
  // a test builds a list, a shuffled list or a gap just by choosing names.
  SceneObjectHandle point(SceneObjectHandle parent, const char* name, Vector3f p) {
    const SceneObjectHandle h = scene.Create(name, parent);
    scene.SetLocalPosition(h, p);
    return h;
  }
  Scene scene;
};

// The points are made as 2, 3, 1 and must come out as 1, 2, 3. Reading children in creation order
// would put (5, 0, 1) first and send walkers along the lane in the wrong sequence.
TEST_F(MapRecords, ALaneReadsItsPointsInNumberOrderNotFileOrder) {
  const SceneObjectHandle lane = scene.Create("lane");
  point(lane, "2", {5, 0, 1});
  point(lane, "3", {9, 0, 2});
  point(lane, "1", {-3, 0, 0.5f});
  const MapPath path(lane, scene);
  ASSERT_EQ(path.ListPoint().size(), 3u);
  // Point 1 has a fractional z, which V cannot express, so the expected value goes through the
  // same Vector3f conversion as the scene position.
  EXPECT_EQ(path.ListPoint()[0], FixVector3(Vector3f{-3, 0, 0.5f}));
  EXPECT_EQ(path.ListPoint()[1], V(5, 0, 1));
  EXPECT_EQ(path.ListPoint()[2], V(9, 0, 2));
  EXPECT_EQ(path.index, 0);
}

// Points 1 and 3 exist without 2. Stopping quietly at the gap would give a lane of one point, so
// the constructor has to throw, and the message has to carry both the lane's name and the missing
// number for the map's author to find it.
TEST_F(MapRecords, ALaneWithAGapInItsNumbersIsAMapDataError) {
  const SceneObjectHandle lane = scene.Create("lane7");
  point(lane, "1", {0, 0, 0});
  point(lane, "3", {1, 0, 0});
  try {
    MapPath path(lane, scene);
    ADD_FAILURE() << "accepted";
  } catch (const MapSceneError& e) {
    EXPECT_NE(std::string(e.what()).find("lane7"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"2\""), std::string::npos) << e.what();
  }
}

// The index is public and may run past either end. Current holds the last point when the index is
// too large, while a negative index or an empty path gives Infinity. Invert reverses the points
// and moves the index so that the walker heads back to the point it passed last.
TEST(MapPathWalk, AWalkerPastTheEndKeepsTheLastPointAndTurnsBackTowardTheLastPassed) {
  MapPath path({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(3, 0, 0), V(4, 0, 0)});
  EXPECT_EQ(path.Current(), V(0, 0, 0));
  path.Next();
  path.Next();
  EXPECT_EQ(path.Current(), V(2, 0, 0));
  const MapPath copy = path.Clone();
  path.Next();
  EXPECT_EQ(copy.index, 2) << "a clone walks on its own";
  // New, like Clone, keeps the place on the path: it still stands at index 2 rather than at the
  // start.
  EXPECT_EQ(copy.New().Current(), V(2, 0, 0));

  MapPath back = copy.Clone();
  back.Invert();
  // Five points with index 2 give 5 - 2 = 3. In the reversed list 4, 3, 2, 1, 0 that is point 1,
  // the one passed just before heading for point 2.
  EXPECT_EQ(back.index, 3);
  EXPECT_EQ(back.ListPoint().front(), V(4, 0, 0));
  EXPECT_EQ(back.Current(), V(1, 0, 0));

  path.index = 7;
  EXPECT_EQ(path.Current(), V(4, 0, 0));
  path.Invert();
  // Here 5 - 7 would be negative, so the index stops at 0. The reversed list starts with the old
  // last point, and the walker keeps the same target before and after the turn.
  EXPECT_EQ(path.index, 0);
  EXPECT_EQ(path.Current(), V(4, 0, 0));

  path.index = -1;
  EXPECT_EQ(path.Current(), FixVector3::Infinity);
  EXPECT_EQ(MapPath().Current(), FixVector3::Infinity);
  MapPath empty;
  empty.Invert();
  EXPECT_EQ(empty.index, 0);
}

// The separator comes before each point, not between points, which is why the text reads "pt: , "
// even ahead of the first one. An empty path goes straight on to the index.
TEST(MapPathWalk, TextListsEveryPointThenTheIndex) {
  MapPath path({V(1, 0, 2), V(3, 0, 4)});
  path.Next();
  EXPECT_EQ(path.ToString(), "pt: , " + V(1, 0, 2).ToString() + ", " + V(3, 0, 4).ToString() + ", index = 1");
  EXPECT_EQ(MapPath().ToString(), "pt: , index = 0");
}

// An absent marker and a malformed one are different results: Of returns an empty value when the
// object lacks the component asked for, and throws when the component is there but its data has
// the wrong shape.
TEST_F(MapRecords, MarkersAreReadWhereTheyAreAndCheckedThere) {
  const SceneObjectHandle list = scene.Create("RespawnList");
  const SceneObjectHandle a = point(list, "1", {0, 0, 0});
  scene.SetComponent(a, "MapRespawnPoint", nlohmann::json::parse(R"({"TroopId": 2})"));
  const SceneObjectHandle b = point(list, "2", {0, 0, 0});
  const SceneObjectHandle c = point(list, "3", {0, 0, 0});
  scene.SetComponent(c, "MapRespawnPoint", nlohmann::json::parse(R"({"TroopId": "2"})"));
  const SceneObjectHandle t = point(list, "4", {0, 0, 0});
  scene.SetComponent(t, "TreasureMarker", nlohmann::json::parse(R"({"UnitId": 4002, "RespawnInterval": 45})"));

  ASSERT_TRUE(MapRespawnPoint::Of(scene, a));
  EXPECT_EQ(MapRespawnPoint::Of(scene, a)->TroopId, 2);
  EXPECT_FALSE(MapRespawnPoint::Of(scene, b));
  // The same object carries a respawn marker but no crystal marker, so the component name passed
  // in decides what is found.
  EXPECT_FALSE(MapRespawnPoint::Of(scene, a, MapRespawnPoint::kCrystalMarker));
  try {
    MapRespawnPoint::Of(scene, c);
    ADD_FAILURE() << "accepted a troop id given as text";
  } catch (const MapSceneError& e) {
    // The message gives the path from the list down to the child, since a bare "3" could belong to
    // any numbered list of the scene.
    EXPECT_NE(std::string(e.what()).find("RespawnList/3"), std::string::npos) << e.what();
  }
  ASSERT_TRUE(MapTreasureMarker::Of(scene, t));
  EXPECT_EQ(MapTreasureMarker::Of(scene, t)->UnitId, 4002);
  EXPECT_EQ(MapTreasureMarker::Of(scene, t)->RespawnInterval, 45);
  // Setting a component again replaces its data as a whole. The earlier RespawnInterval does not
  // survive, so the missing key is noticed; the array after it fails because a marker has to be an
  // object.
  scene.SetComponent(t, "TreasureMarker", nlohmann::json::parse(R"({"UnitId": 4002})"));
  EXPECT_THROW(MapTreasureMarker::Of(scene, t), MapSceneError);
  scene.SetComponent(t, "TreasureMarker", nlohmann::json::parse(R"([4002, 45])"));
  EXPECT_THROW(MapTreasureMarker::Of(scene, t), MapSceneError);
}

// An entry without a time is placed incTime after the entry before it, or after zero when it is
// the first of its list. Numbers are also accepted as text here, such as "7" or "102", and a units
// list may itself be a string holding JSON.
TEST(MapInfoJson, ReadsEveryFieldAndTimesAnEntryByItsGapWhenItHasNoTime) {
  // The victory manager is one shared instance, so it is reset before the parse looks up the
  // conditions for this map.
  VictoryManager::Instance().Reset();
  const MapInfo info = MapInfo::FromJson(R"({
    "MapId": 4006, "Ad_id": "7", "MapSkin": 4, "Catalog": 6, "IsAdventure": true, "IsComplete": false,
    "victory": 5,
    "RespawnList1": [{"time": 6, "incTime": 10, "units": [[101, 1], ["102", "2"]], "effect": [[[1, 200]], [], []]},
                     {"incTime": 14, "units": []}],
    "RespawnList2": [{"incTime": 3, "units": "[[201, 0]]"}],
    "CardList2": [{"incTime": 20, "cards": [[504, 1]]}, {"time": 90, "cards": [[505, 2]]}]
  })",
                                         "Battles/t.map.json");
  EXPECT_EQ(info.MapId, 4006);
  EXPECT_EQ(info.Ad_id, 7);
  EXPECT_EQ(info.MapSkin, 4);
  EXPECT_EQ(info.Catalog, 6);
  EXPECT_TRUE(info.IsAdventure);
  ASSERT_TRUE(info.victory);
  EXPECT_EQ(info.victory->list.size(), 4u);  // ids 0, 1, 4 and 5 of the bundled table
  ASSERT_EQ(info.RespawnList1.size(), 2u);
  EXPECT_EQ(info.RespawnList1[0].time, Fix64(6));
  // The first entry sits at 6 and this one follows by a gap of 14, hence 20. The first entry's own
  // incTime of 10 plays no part, because its explicit time wins.
  EXPECT_EQ(info.RespawnList1[1].time, Fix64(20));
  EXPECT_EQ(info.RespawnList1[1].incTime, Fix64(14));
  ASSERT_EQ(info.RespawnList1[0].List.size(), 2u);
  EXPECT_EQ(info.RespawnList1[0].List[1].UnitId, 102);
  EXPECT_EQ(info.RespawnList1[0].List[1].Level, 2);
  ASSERT_TRUE(info.RespawnList1[0].Effect);
  EXPECT_FALSE(info.RespawnList1[1].Effect);
  ASSERT_EQ(info.RespawnList2.size(), 1u);
  // The sum starts again for each list: this is 0 + 3, not 20 + 3 carried over from RespawnList1.
  EXPECT_EQ(info.RespawnList2[0].time, Fix64(3));
  EXPECT_EQ(info.RespawnList2[0].List[0].UnitId, 201);
  EXPECT_TRUE(info.CardList1.empty());
  ASSERT_EQ(info.CardList2.size(), 2u);
  EXPECT_EQ(info.CardList2[0].time, Fix64(20));
  EXPECT_EQ(info.CardList2[1].time, Fix64(90));
  EXPECT_EQ(info.CardList2[1].List[0].CardId, 505);

  // All keys are optional. An empty object yields a usable description with zero numbers and no
  // victory condition, so code that reads victory has to test it first.
  const MapInfo plain = MapInfo::FromJson("{}", "Battles/empty.map.json");
  EXPECT_EQ(plain.MapSkin, 0);
  EXPECT_FALSE(plain.victory);
}

// The expected path quotes keys and leaves list positions bare and counted from zero:
// "RespawnList1"/0/"units"/0 is the first unit of the first entry. A key of unknown spelling is an
// error too, as with "Mapskin", so a typing slip cannot pass as an absent setting.
TEST(MapInfoJson, BadValuesNameTheFileAndTheKeyPath) {
  struct Case {
    const char* text;
    const char* where;
  };
  // The last two texts, a top-level array and a cut-off object, have no key to point at, so for
  // them the file name is all that is expected.
  for (const Case& c : std::vector<Case>{
           {R"({"MapSkin": 1.5})", R"(cell "MapSkin")"},
           {R"({"Mapskin": 1})", R"(cell "Mapskin")"},
           {R"({"IsAdventure": 1})", R"(cell "IsAdventure")"},
           {R"({"RespawnList1": [{"incTime": 5, "units": [[101]]}]})", R"(cell "RespawnList1"/0/"units"/0)"},
           {R"({"RespawnList1": [{"incTime": 5, "unit": []}]})", R"(cell "RespawnList1"/0/"unit")"},
           {R"({"CardList1": [[101, 1]]})", R"(cell "CardList1"/0)"},
           {R"({"CardList1": [{"time": "soon"}]})", R"(cell "CardList1"/0/"time")"},
           {R"({"victory": "all"})", R"(cell "victory")"},
           {R"([1, 2])", "Battles/bad.map.json"},
           {R"({"MapSkin": )", "Battles/bad.map.json"}}) {
    try {
      MapInfo::FromJson(c.text, "Battles/bad.map.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const TableError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Battles/bad.map.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.where), std::string::npos) << what;
    }
  }
}

// The cut is toward zero: -0.25 becomes -2.5 and then -2, not -3. 2.0e8 still fits as 2000000000,
// while 3.0e8 would need 3000000000, above the int limit of 2147483647. Converting such a float,
// an infinity or NaN to int is undefined in C++, so the result has to be chosen before the cast.
TEST(TeamScores, ScoresAreTenTimesTruncatedAndUnrepresentableOnesAreTheSmallestInt) {
  struct Case {
    float score;
    int expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case& c : std::vector<Case>{{12.34f, 123},
                                         {-0.25f, -2},
                                         {0.0f, 0},
                                         {2.0e8f, 2000000000},
                                         {3.0e8f, INT32_MIN},
                                         {inf, INT32_MIN},
                                         {-inf, INT32_MIN},
                                         {std::numeric_limits<float>::quiet_NaN(), INT32_MIN}})
    EXPECT_EQ(Map3V3Shared::ScoreTimesTen(c.score), c.expected) << c.score;
}

// Troops count from 1 into m_listRespawn, and the seat index picks a z offset from the cycle 0, 1,
// -1, 2, -2. The cycle has five places: index 5 is back on the spot itself, and index 7 gives 7 %
// 5 = 2, so -1.
TEST(ModeSpots, ThreeAgainstThreeSpreadsSeatsAlongZAndWrapsAtTheSixth) {
  Map3V3 map;
  map.m_listRespawn = {V(-24, 0, 0), V(24, 0, 0)};
  struct Case {
    int troop, index;
    FixVector3 expected;
  };
  for (const Case& c : std::vector<Case>{{1, 0, V(-24, 0, 0)},
                                         {1, 1, V(-24, 0, 1)},
                                         {1, 2, V(-24, 0, -1)},
                                         {2, 3, V(24, 0, 2)},
                                         {2, 4, V(24, 0, -2)},
                                         {2, 5, V(24, 0, 0)},
                                         {1, 7, V(-24, 0, -1)}})
    EXPECT_EQ(map.GetHeroRespawnPosition(0, c.troop, c.index), c.expected) << c.troop << "/" << c.index;
  // No spot for the troop: a random walkable point (the zero vector without a grid).
  EXPECT_EQ(map.GetHeroRespawnPosition(0, 3, 0), FixVector3::Zero);
  EXPECT_EQ(map.GetHeroRespawnPosition(0, 0, 0), FixVector3::Zero);
}

// Asking for a position changes the map: each call adds one to the counter of its base, and the
// count before the call is the x offset. The expectations therefore depend on their order. The
// last argument, the index, has no influence.
TEST(ModeSpots, TwoAgainstTwoRespawnsOneFurtherAlongXEachTime) {
  Map2V2 map;
  map.m_listBases = {V(-24, 0, -3), V(24, 0, 3)};
  // Sizes the counters to the bases, so the bases have to be in place before this call.
  map.OnBattleInit();
  EXPECT_EQ(map.m_listBaseCount, (std::vector<int>{0, 0}));
  EXPECT_EQ(map.GetHeroRespawnPosition(1, 1, 0), V(-24, 0, -3));
  EXPECT_EQ(map.GetHeroRespawnPosition(1, 1, 2), V(-23, 0, -3));
  EXPECT_EQ(map.GetHeroRespawnPosition(2, 2, 1), V(24, 0, 3));
  EXPECT_EQ(map.GetHeroRespawnPosition(1, 1, 0), V(-22, 0, -3));
  // A larger base id is the last base.
  EXPECT_EQ(map.GetHeroRespawnPosition(9, 2, 0), V(25, 0, 3));
  // Base 1 was asked three times. Base 2 was asked twice, once by its own id and once through the
  // id 9.
  EXPECT_EQ(map.m_listBaseCount, (std::vector<int>{3, 2}));
  Map2V2 bare;
  bare.OnBattleInit();
  EXPECT_EQ(bare.GetHeroRespawnPosition(1, 1, 0), FixVector3::Zero);
}

// The building spots go round the centre from the (+, +) corner. An index outside 0 to 3 gives
// Infinity rather than zero, because zero is the centre of the map and a real position.
TEST(ModeSpots, TowerDefenceSpots) {
  MapTD map;
  EXPECT_EQ(map.GetBuildingRespawnPosition(0), V(2, 0, 2));
  EXPECT_EQ(map.GetBuildingRespawnPosition(1), V(-2, 0, 2));
  EXPECT_EQ(map.GetBuildingRespawnPosition(2), V(-2, 0, -2));
  EXPECT_EQ(map.GetBuildingRespawnPosition(3), V(2, 0, -2));
  EXPECT_EQ(map.GetBuildingRespawnPosition(4), FixVector3::Infinity);
  EXPECT_EQ(map.GetBuildingRespawnPosition(-1), FixVector3::Infinity);
  // Defenders at the centre; attackers over the bases by index.
  EXPECT_EQ(map.GetHeroRespawnPosition(1, 1, 3), FixVector3::Zero);
  EXPECT_EQ(map.GetHeroRespawnPosition(0, 2, 0), FixVector3::Zero);  // no bases: base 1, which is none
  map.m_listBases = {V(-17, 0, -17), V(17, 0, -17), V(17, 0, 17)};
  EXPECT_EQ(map.GetHeroRespawnPosition(0, 2, 0), V(-17, 0, -17));
  // Attackers wrap round the list: with three bases, index 4 gives 4 % 3 = 1, which is the second
  // base.
  EXPECT_EQ(map.GetHeroRespawnPosition(0, 2, 4), V(17, 0, -17));
  EXPECT_EQ(map.GetHeroRespawnPosition(0, 2, 5), V(17, 0, 17));
}

// With no crystals set the answer is zero before the player is needed, so a null player is
// accepted here.
TEST(ModeSpots, FaceToFacePlacesNowhereWithoutCrystals) {
  MapFace2Face map;
  EXPECT_EQ(map.GetPlaceRect(nullptr), FixVector2::Zero);
}

// The first two modes are both built from Info(7), with or without further arguments, yet name
// different assets, so that number alone does not decide the names.
TEST(ModeSpots, EachModeNamesItsAssets) {
  struct Case {
    std::unique_ptr<MapObject> map;
    const char* scene;
    const char* grid;
    const char* data;
  };
  // A Case owns its map through a unique_ptr and cannot be copied, which rules out the initializer
  // list used in the other tests; the cases are moved in one at a time.
  std::vector<Case> cases;
  cases.push_back({std::make_unique<Map3V3>(modetest::Info(7)), "Map3V3", "AStarMap3v3", "Level/Map3V3/map3v3.bytes"});
  cases.push_back({std::make_unique<MapFace2Face>(modetest::Info(7, 6, true)), "MapLevel4", "AStarMap4",
                   "Level/Map4/map4.bytes"});
  cases.push_back({std::make_unique<MapTD>(modetest::Info(6, 3, true)), "MapLevel6", "AStarMap6",
                   "Level/Map6/map6.bytes"});
  cases.push_back({std::make_unique<Map2V2>(modetest::Info(8)), "MapLevel8", "AStarMap8", "Level/Map8/map8.bytes"});
  for (const Case& c : cases) {
    EXPECT_EQ(c.map->MapPathName(), c.scene);
    EXPECT_EQ(c.map->AStarPath(), c.grid);
    EXPECT_EQ(c.map->DataPath(), c.data);
    EXPECT_FALSE(c.map->ShowVipGetEnergy());
  }
  Map3V3 lanes;
  EXPECT_EQ(lanes.playerCardRemoveType, PlayerCardRemoveType::SetCardNull);
  EXPECT_EQ(lanes.BuildingDuration(), Fix64::FromRaw(368640));
  // This mode replaces several answers of the base map, which charges 3 for this id, gives an
  // empty skin for 4001 and has a building duration of zero.
  EXPECT_EQ(lanes.MapTreasureUseEnergy(4003), 0);
  EXPECT_EQ(lanes.MapTreasureSkin(4001), "box1_0");
  ASSERT_TRUE(lanes.getUnitEffects());
  EXPECT_EQ(lanes.getUnitEffects()->effectSelf().size(), 1u);
}

}  // namespace
}  // namespace HotFix_Common
