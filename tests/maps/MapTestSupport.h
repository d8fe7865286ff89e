#pragma once
// Shared by the map tests: a battle's state set up by hand around the base
// map (sample tables, headless services, a local frame exchange that takes
// the result), numbered scene markers, sides and players made directly, and
// units and heroes made from the sample rows.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/DefinitionTables.h"
#include "battle/exchange/LocalFrameExchange.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/ports/BattleServices.h"
#include "battle/scene/Scene.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitFactory.h"
#include "battle/units/UnitHero.h"
#include "maps/MapInfo.h"
#include "maps/MapObject.h"
#include "net/wire/NetPacket.pb.h"
#include "tests/battle/HeadlessBattleSupport.h"

namespace maptest {

using namespace HotFix_Common;

// Sample rows (data/res/json/basic_cards_unit.json).
inline constexpr int kFootman = 101;  // 620 hp
inline constexpr int kArlen = 3001;   // a hero

inline FixVector3 At(int x, int z) { return FixVector3(Fix64(x), Fix64::Zero, Fix64(z)); }

class MapState : public ::testing::Test, protected testsupport::BattleObjects {
 protected:
  static void SetUpTestSuite() { LoadDefinitionTables(); }

  void SetUp() override {
    GameData::ResetForBattle();
    BattleServices::Install(BattleServices::Headless());
    exchange = std::make_shared<LocalFrameExchange>();
    FrameExchange::Install(exchange);
    setUp.set_gametype(Packet::ROOM_SINGLE);
    setUp.set_map(1);
    GameData::g_nMaxEnergy = 99;
    // A battle starts undecided once its configuration is read.
    GameData::g_bBattleEnd = false;
  }
  void TearDown() override {
    GameData::ResetForBattle();
    FrameExchange::Install(nullptr);
  }

  // The frame exchange takes the set-up (room type, tower buildings) as the
  // battle's set-up does, then the map is made.
  MapObject& makeMap(const MapInfo& info = MapInfo()) {
    exchange->Init(1001, &setUp);
    GameData::g_map = GameData::Arena().adopt(std::make_unique<MapObject>(info));
    return *GameData::g_map;
  }

  static void numbered(const char* list, const std::vector<FixVector3>& spots) {
    Scene& scene = Scene::Current();
    const SceneObjectHandle root = scene.Create(list);
    for (std::size_t i = 0; i < spots.size(); ++i) {
      const SceneObjectHandle child = scene.Create(std::to_string(i + 1), root);
      scene.SetLocalPosition(child, spots[i].ToVector3());
    }
  }

  TroopManager& troops() { return *GameData::g_troopManager; }
  BattleUnitObject* addUnit(Player* player, int unitId, FixVector3 at) {
    UnitCreateParams ucp(unitId, CardType::none);
    ucp.position = at;
    BattleUnitObject* unit = UnitFactory::make(&ucp, player, nullptr);
    EXPECT_NE(unit, nullptr) << unitId;
    player->AddUnit(unit);
    return unit;
  }
  UnitHero* addHero(Player* player, FixVector3 at, int heroId = kArlen) {
    UnitCreateParams ucp(heroId, CardType::Hero);
    ucp.position = at;
    auto* hero = dynamic_cast<UnitHero*>(UnitFactory::make(&ucp, player, nullptr));
    EXPECT_NE(hero, nullptr);
    player->AddUnit(hero);
    player->m_hero = hero;
    return hero;
  }

  Packet::GameInitPacket setUp;
  std::shared_ptr<LocalFrameExchange> exchange;
};

}  // namespace maptest
