#pragma once
// Shared by the troop, player and placement tests: the sample tables, a
// battle state without a battle loop (map, troops, players made by hand), and
// units made through the unit factory at chosen points.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/defs/DefinitionTables.h"
#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/SimpleLoader.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitFactory.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"
#include "tests/battle/HeadlessBattleSupport.h"
#include "net/wire/NetPacket.pb.h"

namespace playertest {

using namespace HotFix_Common;

// The bundled sample tables (the resource root of the tests).
inline void LoadSampleTables() { LoadDefinitionTables(); }

// A battle's state set up by hand: a fresh reset, the base map of a single
// room, headless services, the sample tables.
class BattleState : public ::testing::Test, protected testsupport::BattleObjects {
 protected:
  void SetUp() override {
    LoadSampleTables();
    testsupport::StartHeadlessBattle();
    GameData::g_nMaxEnergy = 99;
  }
  void TearDown() override { testsupport::EndHeadlessBattle(); }

  TroopManager& troops() { return *GameData::g_troopManager; }

  // A unit of the sample table at (x, 0, z), made for the player and put on
  // the field (not through a card: no delay, attackable at once).
  BattleUnitObject* addUnit(Player* player, int unitId, int x, int z) {
    UnitCreateParams ucp(unitId, CardType::none);
    ucp.position = FixVector3(Fix64(x), Fix64::Zero, Fix64(z));
    BattleUnitObject* unit = UnitFactory::make(&ucp, player, nullptr);
    EXPECT_NE(unit, nullptr) << unitId;
    player->AddUnit(unit);
    return unit;
  }
};

// A seat of a two-player battle between humans.
inline Packet::PlayerPacket HumanSeat(int playerId, int team, std::vector<int> cards, int energy = 10) {
  Packet::PlayerPacket p;
  p.set_playerid(playerId);
  p.set_team(team);
  p.set_race(team == 1 ? 1 : 2);
  p.set_base(team);
  p.set_energy(energy);
  p.set_racelevel(1);
  p.set_energyfreq(100);
  // A card every frame once the first has come in.
  p.set_cardaddfreq(1);
  for (int id : cards) {
    auto* c = p.add_cards();
    c->set_cardid(id);
    c->set_level(1);
  }
  return p;
}

inline Packet::GameInitPacket DuelSetUp() {
  Packet::GameInitPacket s;
  s.set_gametype(Packet::ROOM_SINGLE);
  s.set_randomseed(4242);
  s.set_map(1);
  *s.add_players() = HumanSeat(1001, 1, {101, 102, 103, 301, 501, 502});
  *s.add_players() = HumanSeat(1002, 2, {201, 202, 203, 204, 504, 404, 506, 507});
  return s;
}

inline Packet::GameOpToClient PlaceOp(int playerId, int cardId, int slotId, Fix64 x, Fix64 z) {
  Packet::GameOpToClient op;
  op.set_playerid(playerId);
  op.set_cardid(cardId);
  op.set_slotid(slotId);
  op.set_placecardx(x.m_rawValue);
  op.set_placecardy(z.m_rawValue);
  return op;
}

inline Player* FindPlayer(int playerId) {
  for (Troop* t : GameData::g_troopManager->listTroops())
    for (Player* p : t->m_listPlayer)
      if (p->m_nPlayerId == playerId) return p;
  return nullptr;
}

}  // namespace playertest
