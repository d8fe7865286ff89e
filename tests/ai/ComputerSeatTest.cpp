// Computer seats in a battle: the set-up loads the computer players' tables
// and makes each seat a computer player with the map's behaviour machine; a
// battle whose tables cannot be loaded, or whose seat carries a reserve no
// one can read, is refused before its first frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "battle/BattleSession.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/PlayerFactory.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/SimpleLoader.h"
#include "tests/battle/BattleTestSupport.h"

namespace HotFix_Common {
namespace {

Packet::GameInitPacket computerSetUp(const std::string& reserve) {
  Packet::GameInitPacket setUp = battletest::SingleSetUp(99);
  Packet::PlayerPacket& seat = *setUp.mutable_players(1);
  seat.set_aitime(150);
  seat.set_aitype(1);
  seat.set_aialtartime(30);
  seat.set_aienergyremain(reserve);
  return setUp;
}

PlayerAI* theComputer() { return dynamic_cast<PlayerAI*>(LockStep::deref(GameData::g_troopManager).getAIPlayer(true)); }

class ComputerSeats : public ::testing::Test {
 protected:
  void SetUp() override {
    LogTools::SetErrorSink([](std::string_view) {});
  }
  void TearDown() override {
    LogTools::SetErrorSink({});
    ConfigDataUtils::Instance().Clear();
  }
};

TEST_F(ComputerSeats, AreComputerPlayersMadeFromTheirSeats) {
  battletest::TestResources resources;
  BattleSession session;
  session.SetUp(computerSetUp("0 2 4"));
  ASSERT_TRUE(AIManager::Instance().Inited()) << "the set-up loads the tables";
  PlayerAI* computer = theComputer();
  ASSERT_NE(computer, nullptr);
  EXPECT_EQ(computer->m_nPlayerId, 2001);
  EXPECT_TRUE(computer->m_bAiOpen);
  EXPECT_EQ(computer->m_fixAiTime, Fix64(1.5f));
  EXPECT_EQ(computer->m_nAiType, 1);
  EXPECT_EQ(computer->m_nAiAttackArsenalTowerTime, Fix64(30));
  EXPECT_EQ(computer->m_aiEnergyRemain, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(computer->m_fixPlaceCardSizeUnit, GameData::g_fixPlaceCardSizeUnit + Fix64(0.5f));
  EXPECT_EQ(computer->m_fixPlaceCardSizeMagic, GameData::g_fixPlaceCardSizeMagic + Fix64(0.5f));
  // The behaviour type's rules for the seat's race (3: demons).
  std::vector<int> rules;
  for (const auto& row : computer->m_listAISelectCard) rules.push_back(row->Id);
  EXPECT_EQ(rules, (std::vector<int>{101, 102, 103, 104, 105, 108, 109, 110, 111}));
  // The single room's map gives the base lists.
  ASSERT_NE(computer->m_aiSateManager, nullptr);
  EXPECT_EQ(computer->m_aiSateManager->m_player, computer);
  EXPECT_EQ(computer->m_aiSateManager->builders.size(), 12u);
  EXPECT_EQ(computer->m_aiSateManager->buildersNoTarget.size(), 2u);
  EXPECT_EQ(computer->tables(), AIManager::Instance().tables());

  // Its operation is its own, every frame, and never steers by joystick or
  // surrenders.
  while (session.Frame() < 60) session.Step(1.0f / 60.0f);
  ASSERT_TRUE(computer->m_lastOpt.has_value());
  EXPECT_EQ(computer->m_lastOpt->x(), 0);
  EXPECT_EQ(computer->m_lastOpt->y(), 0);
  EXPECT_EQ(computer->m_lastOpt->command(), 0);
  EXPECT_EQ(computer->m_lastOpt->playerid(), 0);
}

TEST_F(ComputerSeats, AnEmptyReserveKeepsNothingBack) {
  battletest::TestResources resources;
  BattleSession session;
  session.SetUp(computerSetUp(""));
  ASSERT_NE(theComputer(), nullptr);
  EXPECT_TRUE(theComputer()->m_aiEnergyRemain.empty());
}

TEST_F(ComputerSeats, AReserveNoOneCanReadRefusesTheBattle) {
  battletest::TestResources resources;
  for (const char* reserve : {"[0,2,4]", "0,2", "1  2", "2 ", " 2", "x", "99999999999"}) {
    BattleSession session;
    try {
      session.SetUp(computerSetUp(reserve));
      ADD_FAILURE() << "accepted \"" << reserve << "\"";
    } catch (const BattleSetupError& e) {
      EXPECT_NE(std::string(e.what()).find("aiEnergyRemain"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("2001"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(session.IsSetUp());
  }
  BattleSession session;
  EXPECT_NO_THROW(session.SetUp(computerSetUp("-1 +3 7")));
  EXPECT_EQ(theComputer()->m_aiEnergyRemain, (std::vector<int>{-1, 3, 7}));
}

TEST_F(ComputerSeats, WithoutTheTablesABattleWithComputerSeatsIsRefused) {
  // A resource root with the map and the definition tables only.
  battletest::TempDir bare;
  bare.Write("res/level/maplevel1.json", battletest::kMapScene);
  const char* data = std::getenv("OSTRELLE_DATA");
  const std::filesystem::path bundled = data && *data ? data : "data";
  for (const char* table : {"res/json/basic_cards.json", "res/json/basic_cards_unit.json"}) {
    std::ifstream in(bundled / table, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    bare.Write(table, text.str());
  }
  SimpleLoader::SetResourceRoot(bare.path());
  AIManager::Instance().Reset();

  BattleSession session;
  try {
    session.SetUp(computerSetUp(""));
    ADD_FAILURE() << "a computer seat played without its tables";
  } catch (const BattleSetupError& e) {
    EXPECT_NE(std::string(e.what()).find("Json/basic_ai_card.json"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(session.IsSetUp());
  EXPECT_FALSE(AIManager::Instance().Inited());

  // A battle without computer seats does not need them.
  Packet::GameInitPacket people = battletest::SingleSetUp(5);
  people.mutable_players(1)->set_aiopen(0);
  EXPECT_NO_THROW(session.SetUp(people));
  session.Teardown();

  // Once the tables are there, the same process battles with computers.
  battletest::TestResources resources;
  EXPECT_NO_THROW(session.SetUp(computerSetUp("")));
  EXPECT_NE(theComputer(), nullptr);
}

TEST_F(ComputerSeats, ASeatMadeWhileTheTablesAreNotLoadedRefusesTheBattle) {
  battletest::TestResources resources;
  {
    BattleSession session;
    session.SetUp(computerSetUp(""));  // registers the computer players
  }
  AIManager::Instance().Reset();
  // The player factory refuses, whoever skipped the load.
  GameData::ResetForBattle();
  Troop* troop = GameData::Arena().make<Troop>(1);
  LockStep::deref(GameData::g_troopManager).addTroop(troop);
  Packet::PlayerPacket seat;
  seat.set_playerid(7);
  seat.set_aiopen(1);
  EXPECT_THROW(PlayerFactory::create(&seat, troop, 0), BattleSetupError);
  GameData::ResetForBattle();
  AIManager::Instance().Init();
}

}  // namespace
}  // namespace HotFix_Common
