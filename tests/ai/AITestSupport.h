#pragma once
// A small battle for the computer players' tests: the sample tables loaded,
// the base map of a single room, two troops with one player each, heroes and
// units made from the sample rows through the unit factory, no grid.

#include <gtest/gtest.h>

#include "ai/AIManager.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/DefinitionTables.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitFactory.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"
#include "tests/battle/HeadlessBattleSupport.h"

namespace aitest {

using namespace HotFix_Common;

inline FixVector3 at(int x, int z) { return FixVector3(Fix64(x), Fix64::Zero, Fix64(z)); }

class SmallBattle : public ::testing::Test, protected testsupport::BattleObjects {
 public:
  static void SetUpTestSuite() {
    LoadDefinitionTables();
    if (!AIManager::Instance().Inited()) AIManager::Instance().Init();
  }

  void SetUp() override {
    testsupport::StartHeadlessBattle();
    GameData::g_nAIHeroHurtInFrame = 3;
    manager = GameData::g_troopManager;
    friends = GameData::Arena().make<Troop>(1);
    enemies = GameData::Arena().make<Troop>(2);
    manager->addTroop(friends);
    manager->addTroop(enemies);
  }

  void TearDown() override { testsupport::EndHeadlessBattle(); }

  // A unit of the row for the player, in its unit list.
  BattleUnitObject* make(int unitId, Player* player, FixVector3 position, CardType type = CardType::none) {
    UnitCreateParams ucp(unitId, type);
    ucp.position = position;
    BattleUnitObject* unit = UnitFactory::make(&ucp, player, nullptr);
    EXPECT_NE(unit, nullptr) << unitId;
    if (unit && player) player->AddUnit(unit);
    EXPECT_EQ(unit->m_fixv3LogicPosition, position) << unitId;
    return unit;
  }

  UnitHero* makeHero(int unitId, Player* player, FixVector3 position) {
    auto* hero = dynamic_cast<UnitHero*>(make(unitId, player, position, CardType::Hero));
    EXPECT_NE(hero, nullptr);
    player->m_hero = hero;
    return hero;
  }

  TroopManager* manager = nullptr;
  Troop* friends = nullptr;
  Troop* enemies = nullptr;
};

}  // namespace aitest
