#pragma once
// A small battle for unit tests: the sample tables loaded, the base map of a
// single room, two troops (one player, then two), no grid and no hero unless
// a test makes one, and units made from the sample rows through the unit
// factory.

#include <gtest/gtest.h>

#include <string>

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
#include "combat/SkillData.h"
#include "combat/SkillTargetData.h"
#include "maps/MapObject.h"
#include "tests/battle/HeadlessBattleSupport.h"

namespace unittest {

using namespace HotFix_Common;

// Sample rows used below (data/res/json/basic_cards_unit.json).
inline constexpr int kFootman = 101;      // one melee skill, 620 hp
inline constexpr int kWolfRider = 203;    // three skills; skill 35 (range 450)
inline constexpr int kStoneGiant = 605;   // added attribute 7 = 15
inline constexpr int kChainWarden = 608;  // two skills; skill 69
inline constexpr int kShadow = 612;       // three skills; skill 90
inline constexpr int kTreant = 622;       // added attribute 36 = -30
inline constexpr int kSapling = 651;      // added attribute 99 = 2, lives 15 s
inline constexpr int kBerserker = 623;    // two skills; the second aims at itself
inline constexpr int kMoonhowler = 627;   // two skills; the second is skill 100
inline constexpr int kFrostWitch = 640;   // its second skill's child rule freezes (99 = 9)
inline constexpr int kWarDrum = 404;      // a halo rule: 10 = 25, 19 = 15
inline constexpr int kHealingRain = 503;  // a magic unit; its rule removes debuffs (44)
inline constexpr int kVeshra = 3003;      // a hero that sees invisible units
inline constexpr int kCrate = 4001;       // a treasure, armour 0

class UnitBattle : public ::testing::Test, protected testsupport::BattleObjects {
 protected:
  static void SetUpTestSuite() { LoadDefinitionTables(); }

  void SetUp() override {
    testsupport::StartHeadlessBattle();
    GameData::g_nAIHeroHurtInFrame = 3;
    manager = GameData::g_troopManager;
    troop1 = GameData::Arena().make<Troop>(1);
    troop2 = GameData::Arena().make<Troop>(2);
    manager->addTroop(troop1);
    manager->addTroop(troop2);
    p1 = addPlayer(troop1, 1001, 0);
    p2 = addPlayer(troop2, 2001, 1);
    p3 = addPlayer(troop2, 2002, 2);
  }

  void TearDown() override { testsupport::EndHeadlessBattle(); }

  // A unit of the row, made by the factory and added to the player.
  BattleUnitObject* make(int unitId, Player* player, FixVector3 position = FixVector3::Zero,
                         CardLevelEffectPtr effect = nullptr, CardType cardType = CardType::none) {
    UnitCreateParams ucp(unitId, cardType);
    ucp.position = position;
    BattleUnitObject* unit = UnitFactory::make(&ucp, player, std::move(effect));
    if (unit && player) player->AddUnit(unit);
    return unit;
  }

  // A unit of the row without its kind: the base unit's own behaviour, with
  // none of a kind's overrides (a soldier's death stops its skill, a
  // building casts its creation skill when placed).
  BattleUnitObject* makePlain(int unitId, Player* player, FixVector3 position = FixVector3::Zero) {
    UnitCreateParams ucp(unitId, CardType::none);
    ucp.position = position;
    BattleUnitObject* unit = UnitFactory::Build<BattleUnitObject>(ucp, player, nullptr);
    if (player) player->AddUnit(unit);
    return unit;
  }

  static FixVector3 at(int x, int z) { return FixVector3(Fix64(x), Fix64::Zero, Fix64(z)); }
  static CardLevelEffectPtr effectOf(const std::string& text) { return std::make_shared<CardLevelEffect>(text); }

  TroopManager* manager = nullptr;
  Troop* troop1 = nullptr;
  Troop* troop2 = nullptr;
  Player* p1 = nullptr;
  Player* p2 = nullptr;
  Player* p3 = nullptr;
};

}  // namespace unittest
