// The base map from its construction to the battle's start: asset names and
// flags from the map info, bases and towers from the scene, the treasure
// side, tower buildings and the treasure spots with their drawn ids.

#include <string>
#include <vector>

#include "MapTestSupport.h"
#include "maps/MapSceneError.h"

namespace maptest {
namespace {

using MapStart = MapState;

// The number in the asset names comes from MapSkin, not from MapId: skin 7 with id 12 gives
// "MapLevel7". All of this holds after construction alone, before Init.
TEST_F(MapStart, NamesTheAssetsByTheSkinAndTakesTheMapInfo) {
  MapInfo info;
  info.MapSkin = 7;
  info.MapId = 12;
  info.Catalog = 3;
  info.IsAdventure = true;
  info.victory = std::make_shared<MapVictoryCondition>();
  MapObject& map = makeMap(info);
  EXPECT_EQ(map.MapPathName(), "MapLevel7");
  EXPECT_EQ(map.AStarPath(), "AStarMap7");
  EXPECT_EQ(map.PositionPath(), "Positions7");
  EXPECT_EQ(map.DataPath(), "Level/Map7/map7.bytes");
  // The bundle name does not depend on the skin; it is whatever the installed asset service
  // answers.
  EXPECT_EQ(map.AbName(), BattleServices::Current().assets->BundleName(AssetBundle::BattleMap));
  EXPECT_EQ(map.Id(), 12);
  EXPECT_EQ(map.Catalog, 3);
  EXPECT_TRUE(map.IsAdventure());
  // Compares pointers: the map shares the condition object of the map info instead of copying it.
  EXPECT_EQ(map.Victory(), info.victory);
  EXPECT_EQ(map.playerCardRemoveType, PlayerCardRemoveType::DeleteFromList);
  EXPECT_EQ(map.m_fixNextLogic.m_rawValue, 1105920);
  EXPECT_EQ(map.m_listTreasureIds, (std::vector<int>{4001, 4006, 4007, 4008}));
  EXPECT_FALSE(map.ShowSoldierAmount());
  EXPECT_EQ(map.m_mapUnitEffects, nullptr);
  // Set from the map info, yet never offered: the monthly-card energy would
  // change the battle outside the operation stream.
  EXPECT_TRUE(map.m_bShowVipGetEnergy);
  EXPECT_FALSE(map.ShowVipGetEnergy());
}

// Catalogues 0, 2, 3 and 5 show the control. A number outside the known ones, like 99, hides it.
TEST_F(MapStart, TheDrawControlFollowsTheCatalogue) {
  const std::vector<std::pair<int, bool>> cases = {{0, true},  {1, false}, {2, true},  {3, true},
                                                   {4, false}, {5, true},  {6, false}, {99, false}};
  for (const auto& [catalog, shown] : cases) {
    MapInfo info;
    info.Catalog = catalog;
    EXPECT_EQ(MapObject(info).ShowDrawCard(), shown) << "catalogue " << catalog;
  }
}

// Init reads the scene, so the places and the ring's base value have to be set before it runs.
// Base numbers start at 1, and a number outside the list gives the zero vector instead of an
// error.
TEST_F(MapStart, InitReadsTheBasesInNumberOrderAndTurnsTheRingOn) {
  Scene& scene = Scene::Current();
  // Children are read by name, not by the order they were made.
  const SceneObjectHandle bases = scene.Create("BaseList");
  const SceneObjectHandle second = scene.Create("2", bases);
  scene.SetLocalPosition(second, Vector3f{5.5f, 0.0f, -1.0f});
  const SceneObjectHandle first = scene.Create("1", bases);
  scene.SetLocalPosition(first, Vector3f{-26.0f, 0.25f, 3.0f});
  GameData::g_fixPoisonRingBase = Fix64(12);
  MapObject& map = makeMap();
  map.Init();

  ASSERT_EQ(map.BaseList().size(), 2u);
  EXPECT_EQ(map.getBasePosition(1), FixVector3(Vector3f{-26.0f, 0.25f, 3.0f}));
  EXPECT_EQ(map.getBasePosition(2), FixVector3(Vector3f{5.5f, 0.0f, -1.0f}));
  for (int outside : {0, -1, 3}) EXPECT_EQ(map.getBasePosition(outside), FixVector3::Zero) << outside;
  // A base id picks that base; id 0 asks for a random point, which needs a walkable grid.
  EXPECT_EQ(map.GetHeroRespawnPosition(2, 1, 0), map.getBasePosition(2));
  EXPECT_EQ(map.GetHeroRespawnPosition(0, 1, 0), FixVector3::Zero) << "a random point; none without a grid";

  // Init creates the record of the centre box but not its unit, so Unit stays null at this stage.
  ASSERT_NE(map.m_mtCenterEnergyBox, nullptr);
  EXPECT_EQ(map.m_mtCenterEnergyBox->UnitId(), 4004);
  EXPECT_EQ(map.m_mtCenterEnergyBox->RespawnPosition(), FixVector3::Zero);
  EXPECT_EQ(map.m_mtCenterEnergyBox->RespawnInterval(), 60);
  EXPECT_EQ(map.m_mtCenterEnergyBox->Unit(), nullptr);
  EXPECT_TRUE(GameData::g_bPosisionEnabled);
  EXPECT_EQ(GameData::g_fixPoisonRing, Fix64(12));
}

// A list that is absent from the scene is allowed and simply stays empty, in contrast to a list
// with a hole in its numbers, which throws.
TEST_F(MapStart, WithoutScenePlacesTheListsStayEmpty) {
  MapObject& map = makeMap();
  map.Init();
  addPlayer(addTroop(1), 1001);
  map.OnBattleInited();
  EXPECT_TRUE(map.BaseList().empty());
  EXPECT_TRUE(map.TowerList().empty());
  EXPECT_TRUE(map.TreasureList().empty());
  EXPECT_EQ(map.getBasePosition(1), FixVector3::Zero);
}

// Children 1 and 3 without 2 must not shrink the list to one base, since later base numbers would
// then silently resolve to zero. The error comes from Init, not from the constructor, so the map
// is made outside the try block.
TEST_F(MapStart, AGapInTheNumberingIsAMapDataError) {
  Scene& scene = Scene::Current();
  const SceneObjectHandle bases = scene.Create("BaseList");
  scene.Create("1", bases);
  scene.Create("3", bases);
  MapObject& map = makeMap();
  try {
    map.Init();
    FAIL() << "a gap was accepted";
  } catch (const MapSceneError& e) {
    EXPECT_NE(std::string(e.what()).find("BaseList"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"2\""), std::string::npos) << e.what();
  }
}

// OnBattleInited appends the treasure side after the troops already there, so the fighting sides
// keep their places in the list. The players must be added before that call.
TEST_F(MapStart, TheTreasureSideJoinsLastWithOnePlainPlayer) {
  MapObject& map = makeMap();
  map.Init();
  Player* human = addPlayer(addTroop(1), 1001);
  addPlayer(addTroop(2), 2001);
  map.OnBattleInited();

  ASSERT_EQ(troops().listTroops().size(), 3u);
  Troop* treasure = troops().listTroops().back();
  EXPECT_EQ(treasure->troopId(), TroopManager::TreasureTroopId);
  EXPECT_TRUE(treasure->IsTreasure());
  ASSERT_EQ(treasure->listPlayer().size(), 1u);
  EXPECT_EQ(treasure->listPlayer()[0], map.TreasurePlayer());
  EXPECT_EQ(map.TreasurePlayer()->m_nPlayerId, 0);
  EXPECT_EQ(map.TreasurePlayer()->m_nIndex, 0);
  // Two humans are seated; the one added first is taken.
  EXPECT_EQ(map.player, human) << "the first human";
  EXPECT_EQ(map.ai, nullptr) << "no computer seat";
}

// Five tower spots, no building: the first four draw the four ids at random
// without putting one back, the fifth gets a box.
TEST_F(MapStart, TowerSpotsDrawTheTreasureIdsThenFallBackToTheBox) {
  // One spot more than there are ids, so the last one shows what happens once the draw list is
  // empty.
  numbered("TowerList", {At(-8, -12), At(8, 12), At(-8, 12), At(8, -12), At(0, 5)});
  MapObject& map = makeMap();
  map.Init();
  addPlayer(addTroop(1), 1001);
  // Seeded directly before the call under test, so that the same seed below replays the same
  // draws. Any further random draw in between would shift the sequence.
  SRandom::seed(777);
  map.OnBattleInited();

  SRandom::seed(777);
  std::vector<int> ids = {4001, 4006, 4007, 4008};
  std::vector<int> expected;
  // Repeats the draw with bounds 4, 3, 2 and 1. Erasing keeps the order of the remaining ids,
  // which matters because the drawn number is an index: swapping in the last id instead would give
  // other results from the same seed.
  while (!ids.empty()) {
    const int k = SRandom::Next(static_cast<int>(ids.size()));
    expected.push_back(ids[static_cast<std::size_t>(k)]);
    ids.erase(ids.begin() + k);
  }
  // The box id is also one of the four drawn ids, so 4001 appears twice among the five spots.
  expected.push_back(4001);

  ASSERT_EQ(map.TreasureList().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const MapTreasure& spot = *map.TreasureList()[i];
    EXPECT_EQ(spot.UnitId(), expected[i]) << i;
    EXPECT_EQ(spot.RespawnPosition(), map.TowerList()[i]) << i;
    EXPECT_EQ(spot.RespawnInterval(), 60);
    EXPECT_EQ(spot.NextRespawn(), Fix64::Zero);
    EXPECT_EQ(spot.Unit(), nullptr) << "the per-step rule makes the units";
  }
  EXPECT_TRUE(map.m_listTreasureIds.empty());
  EXPECT_TRUE(map.TreasurePlayer()->listUnits().empty());
}

// Each byte is a tower number counted from 1, and a tower may be named more than once. The string
// is built with an explicit length because its second byte is zero, which would otherwise end it
// after one byte.
TEST_F(MapStart, BuildingBytesNameTowersByNumber) {
  numbered("TowerList", {At(-8, -12), At(8, 12), At(-8, 12)});
  // Tower 1 twice, tower 3 once; 0 and 9 name no tower.
  setUp.set_buildings(std::string("\x01\x00\x03\x09\x01", 5));
  // The buildings are set before this call because makeMap hands the set-up to the frame exchange.
  MapObject& map = makeMap();
  map.Init();
  addPlayer(addTroop(1), 1001);
  map.OnBattleInited();

  const auto& units = map.TreasurePlayer()->listUnits();
  // Five bytes leave three buildings, as 0 and 9 drop out. The units come in tower order, not byte
  // order: the bytes 1, 3, 1 give towers 1, 1, 3.
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0]->m_fixv3LogicPosition, map.TowerList()[0]);
  EXPECT_EQ(units[1]->m_fixv3LogicPosition, map.TowerList()[0]);
  EXPECT_EQ(units[2]->m_fixv3LogicPosition, map.TowerList()[2]);
  for (const BattleUnitObject* u : units) EXPECT_EQ(u->unitId(), 2003);
  // Only tower 2 has no building: it alone becomes a treasure spot.
  ASSERT_EQ(map.TreasureList().size(), 1u);
  EXPECT_EQ(map.TreasureList()[0]->RespawnPosition(), map.TowerList()[1]);
}

// Tower 1 has no building and would become a treasure spot in the default catalogue, so the empty
// list is due to the catalogue and not to a lack of free towers.
TEST_F(MapStart, CatalogueOneHasNoTreasureSpots) {
  numbered("TowerList", {At(-8, -12), At(8, 12)});
  setUp.set_buildings(std::string("\x02", 1));
  MapInfo info;
  info.Catalog = 1;
  MapObject& map = makeMap(info);
  map.Init();
  addPlayer(addTroop(1), 1001);
  map.OnBattleInited();
  EXPECT_TRUE(map.TreasureList().empty());
  EXPECT_EQ(map.TreasurePlayer()->listUnits().size(), 1u) << "the building still stands";
}

// The room type has to be set before makeMap. In this room the id list is left untouched and the
// random state stays as seeded, so later draws of the battle are not shifted.
TEST_F(MapStart, OtherRoomsPutABoxOnEverySpotWithoutADraw) {
  numbered("TowerList", {At(-8, -12), At(8, 12), At(-8, 12)});
  setUp.set_gametype(Packet::ROOM_3V3_TREASURE);
  MapObject& map = makeMap();
  map.Init();
  addPlayer(addTroop(1), 1001);
  SRandom::seed(99);
  map.OnBattleInited();
  EXPECT_EQ(SRandom::randSeed, 99u) << "nothing was drawn";
  ASSERT_EQ(map.TreasureList().size(), 3u);
  for (const auto& spot : map.TreasureList()) EXPECT_EQ(spot->UnitId(), 4001);
  EXPECT_EQ(map.m_listTreasureIds.size(), 4u);
}

// These answers need neither Init nor a scene. Ids without a price of their own, such as 4009 and
// 0, cost 3.
TEST_F(MapStart, TreasureCostsAndTheOtherDefaults) {
  MapObject& map = makeMap();
  const std::vector<std::pair<int, int>> costs = {{4001, 3}, {4002, 0}, {4003, 3}, {4004, 0}, {4005, 2},
                                                  {4006, 2}, {4007, 2}, {4008, 2}, {4009, 3}, {0, 3}};
  for (const auto& [id, energy] : costs) EXPECT_EQ(map.MapTreasureUseEnergy(id), energy) << id;
  EXPECT_EQ(map.MapTreasureSkin(4001), "");
  // The base map accepts a card placement without looking at the player or the card, so null is
  // fine for both; a mode with rules of its own has to override this.
  EXPECT_TRUE(map.OnPlayerPlaceCardBegin(nullptr, nullptr, Fix64::Zero, Fix64::Zero));
  EXPECT_FALSE(map.IsEnd());
  EXPECT_TRUE(map.IsHeroEnableStrength());
  EXPECT_EQ(map.BuildingDuration(), Fix64::Zero);
  EXPECT_EQ(map.GetPlaceRect(nullptr), FixVector2::Zero);
  EXPECT_EQ(map.GetCrystal(1), nullptr);
  EXPECT_EQ(map.GetEnemyCrystal(2), nullptr);
}

}  // namespace
}  // namespace maptest
