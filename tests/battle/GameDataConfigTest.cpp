// GameData: start values, the server configuration read all or nothing,
// Clear, and the reset at battle set-up.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/GameDataConfig.h"
#include "battle/StateDigestDump.h"
#include "battle/TroopManager.h"
#include "battle/ports/ConfigDataUtils.h"

namespace HotFix_Common {
namespace {

using Json = nlohmann::json;

// Every field the configuration writes, as text, to compare before and after.
std::string tuningSnapshot() {
  using G = GameData;
  // Fixed-point values are written raw, so no difference is lost in formatting, and bars keep
  // neighbouring lists apart. The battle-end flag comes last as a single character, so a test can
  // cut it off.
  std::ostringstream s;
  s << G::g_nEnergyRecovery << ' ' << G::g_nInitEnergy << ' ' << G::g_nAIHeroHurtInFrame << ' '
    << G::g_nAIPickTreasureLevel << ' ' << G::g_nPlaceCardSpace << ' ' << G::g_nMaxTreasureLiveTimeToPickBox << ' '
    << G::g_nMaxAgainstLiveTimeToPickBox << ' ' << G::g_nPickPurifyBotThreshold.m_rawValue << " |";
  for (bool b : G::g_listAIPlaceCardInArsenalTower) s << b;
  s << '|';
  for (bool b : G::g_listAIAttackArsenalTower) s << b;
  s << '|';
  for (const auto& h : G::g_listAIHeroHurt2) s << h.Limit.m_rawValue << ',' << h.Hurt.m_rawValue << ' ';
  s << '|';
  for (const auto& h : G::g_listAIHeroHurt3) s << h.Limit.m_rawValue << ',' << h.Hurt.m_rawValue << ' ';
  s << '|';
  for (int v : G::g_listAILongestLimit) s << v << ' ';
  s << G::g_bBattleEnd;
  return s.str();
}

// Holds the 11 entries the reader needs, mixing plain values with numbers and booleans written as
// text, because both forms are accepted. Tests replace single entries by index to make their
// variants.
Json goodBattleConfig() {
  return Json::parse(R"([[true, false, true], ["TRUE", " false "], "30", [[60, 300], ["30", "150"]], [608, "640"],
                         [[50, 400]], [3, 5, 2], 20, 40, 30, 77])");
}

// The configuration table sits in a singleton outside the battle state, so it is cleared
// separately on both sides of a test. A table left behind would feed the next InitGameConfig.
class GameDataConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::ResetForBattle();
    ConfigDataUtils::Instance().Clear();
  }
  void TearDown() override {
    ConfigDataUtils::Instance().Clear();
    GameData::ResetForBattle();
  }
  void Config(Json table) { ConfigDataUtils::Instance().SetConfig(std::move(table)); }
};

// Runs straight after the fixture's reset, so these are the values a battle has before any
// configuration is read. Raw numbers are compared to pin the exact rounding of each constant.
TEST_F(GameDataConfig, StartValuesAreTheTabledOnes) {
  using G = GameData;
  EXPECT_TRUE(G::g_bBattleEnd) << "true until InitGameConfig";
  EXPECT_EQ(G::g_fixFrameLen.m_rawValue, 273);
  EXPECT_EQ(G::g_uGameStartFrame, 45);
  EXPECT_EQ(G::g_fixPoisonRingBase.m_rawValue, 108544);
  EXPECT_EQ(G::g_fixPoisonRingStep.m_rawValue, 802);
  EXPECT_EQ(G::g_fixPlaceCardSizeUnit.m_rawValue, 18841);
  EXPECT_EQ(G::g_fixAcceptCardOffset.z.m_rawValue, 1638);
  EXPECT_EQ(G::g_fixMoveCompletedThreshold.m_rawValue, 819);
  EXPECT_EQ(G::g_fixDistance1.m_rawValue, 4369);
  EXPECT_EQ(G::g_fixDistance2.m_rawValue, 7645);
  EXPECT_EQ(G::g_fixDistance3.m_rawValue, 12014);
  EXPECT_EQ(G::g_nPickPurifyBotThreshold.m_rawValue, 409600);
  EXPECT_FALSE(G::IsAdditive(0)) << "effect id 0 is a percentage";
  EXPECT_TRUE(G::IsAdditive(1));
  EXPECT_FALSE(G::IsAdditive(39));
  // An id past the table has to raise the checked error instead of reading beyond the array.
  EXPECT_THROW(G::IsAdditive(45), LockStep::IndexOutOfRangeError);
  EXPECT_NE(G::g_troopManager, nullptr);
  EXPECT_NE(G::g_bulletFactory, nullptr);
}

TEST_F(GameDataConfig, AGoodConfigurationIsAppliedWhole) {
  Config({{"game_energy_recovery", {"4", "5", "3", "6"}},
          {"game_energy_inited", {7, 8, 9}},
          {"game_battle_config", goodBattleConfig()}});
  // The room type is set before InitGameConfig, which uses it to pick an entry from each per-room
  // list. A single room takes entry 0: recovery 4, energy 7 and treasure level 3.
  GameData::g_GameType = RoomSingle;
  GameData::InitGameConfig();
  using G = GameData;
  EXPECT_FALSE(G::g_bBattleEnd);
  EXPECT_EQ(G::g_nEnergyRecovery, 4);
  EXPECT_EQ(G::g_nInitEnergy, 7);
  EXPECT_EQ(G::g_nAIHeroHurtInFrame, 30);
  EXPECT_EQ(G::g_nAIPickTreasureLevel, 3);
  EXPECT_EQ(G::g_nPlaceCardSpace, 20);
  EXPECT_EQ(G::g_nMaxTreasureLiveTimeToPickBox, 40);
  EXPECT_EQ(G::g_nMaxAgainstLiveTimeToPickBox, 30);
  EXPECT_EQ(G::g_nPickPurifyBotThreshold, Fix64(77));
  ASSERT_EQ(G::g_listAIHeroHurt2.size(), 2u);
  EXPECT_EQ(G::g_listAIHeroHurt2[1].Limit, Fix64(30));
  EXPECT_EQ(G::g_listAIHeroHurt2[1].Hurt, Fix64(150));
  ASSERT_EQ(G::g_listAIHeroHurt3.size(), 1u);
  EXPECT_EQ(G::g_listAILongestLimit, (std::vector<int>{608, 640}));
  // Three switches (true, false, true): slots 2 to 13 repeat the last one.
  const std::array<bool, 14> place = {true, false, true, true, true, true, true,
                                      true, true,  true, true, true, true, true};
  EXPECT_EQ(G::g_listAIPlaceCardInArsenalTower, place);
  // The two switches are the texts TRUE and false, the second with spaces around it. Case and
  // spaces are ignored, and the final false fills the remaining slots, so only slot 0 is on.
  std::array<bool, 14> attack{};
  attack.fill(false);
  attack[0] = true;
  EXPECT_EQ(G::g_listAIAttackArsenalTower, attack);
}

// The lists do not share one index per room: Room2V2 has its own recovery entry, 3, but takes
// entry 1 of the other two lists. The values differ in every position, so a wrong index shows in
// the number.
TEST_F(GameDataConfig, TheRoomTypeChoosesTheEntry) {
  struct Case {
    RoomType room;
    int recovery, inited, pickLevel;
  };
  for (const Case c : {Case{RoomSingle, 10, 20, 30}, Case{Room3V3, 11, 21, 31}, Case{Room3V3Treasure, 11, 21, 31},
                       Case{RoomAdventure, 12, 22, 32}, Case{Room2V2, 13, 21, 31}}) {
    Json battle = goodBattleConfig();
    battle[6] = Json::array({30, 31, 32});
    Config({{"game_energy_recovery", {10, 11, 12, 13}}, {"game_energy_inited", {20, 21, 22}},
            {"game_battle_config", battle}});
    GameData::g_GameType = c.room;
    GameData::InitGameConfig();
    EXPECT_EQ(GameData::g_nEnergyRecovery, c.recovery) << c.room;
    EXPECT_EQ(GameData::g_nInitEnergy, c.inited) << c.room;
    EXPECT_EQ(GameData::g_nAIPickTreasureLevel, c.pickLevel) << c.room;
  }
}

TEST_F(GameDataConfig, AbsentKeysAndValuesThatAreNoListLeaveTheFields) {
  const std::string before = tuningSnapshot();
  // All three values have the wrong kind: a number, a text that only looks like a list, and an
  // object. They count as absent and are not refused, unlike a list with bad contents.
  Config({{"game_energy_recovery", 5}, {"game_energy_inited", "[1,2,3]"}, {"game_battle_config", {{"a", 1}}}});
  GameData::g_GameType = RoomSingle;
  GameData::InitGameConfig();
  std::string after = tuningSnapshot();
  // The last character is the battle-end flag, which InitGameConfig turns off even when no tuning
  // value is read, so it is left out of the comparison.
  EXPECT_EQ(after.substr(0, after.size() - 1), before.substr(0, before.size() - 1));
  EXPECT_FALSE(GameData::g_bBattleEnd);

  Json battle = goodBattleConfig();
  battle[6] = "not a list";
  Config({{"game_battle_config", battle}});
  // The 9 appears nowhere in the configuration, so finding it afterwards proves that the field was
  // not written, while the 30 from entry 2 shows that the rest was applied.
  GameData::g_nAIPickTreasureLevel = 9;
  GameData::InitGameConfig();
  EXPECT_EQ(GameData::g_nAIPickTreasureLevel, 9) << "entry 6 counts only when it is a list";
  EXPECT_EQ(GameData::g_nAIHeroHurtInFrame, 30);
}

// A short list is normally filled up with its last switch. An empty one has no last switch to
// repeat, so every slot is off.
TEST_F(GameDataConfig, AnEmptySwitchListTurnsEverySlotOff) {
  Json battle = goodBattleConfig();
  battle[0] = Json::array();
  Config({{"game_battle_config", battle}});
  GameData::g_GameType = RoomSingle;
  GameData::InitGameConfig();
  for (bool b : GameData::g_listAIPlaceCardInArsenalTower) EXPECT_FALSE(b);
}

// Every case must raise the configuration error, name the entry at fault and leave the fields as
// they were. That holds only if the whole configuration is checked before the first field is
// written.
TEST_F(GameDataConfig, ABadConfigurationIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    Json table;
    const char* message;
  };
  // Puts a valid recovery list beside the one bad battle entry. A reader that wrote each key as it
  // went would already have set the recovery to 2 for Room3V3, and the snapshot would show it.
  auto battleWith = [](std::size_t entry, Json value) {
    Json b = goodBattleConfig();
    b[entry] = std::move(value);
    return Json{{"game_energy_recovery", {1, 2, 3, 4}}, {"game_battle_config", b}};
  };
  // The number after a slash is the position inside the entry, so entry 3/0 is the first row of
  // entry 3. The limits are probed closely where it matters: 2147483648 is one above the largest
  // 32-bit integer, and a window of 0 is one below the smallest allowed.
  const std::vector<Case> cases = {
      {"recovery entry missing", {{"game_energy_recovery", {1}}}, "\"game_energy_recovery\": element 1 is missing"},
      {"inited not a number", {{"game_energy_inited", {1, "five", 2}}}, "\"game_energy_inited\" entry 1"},
      {"inited beyond 32 bits", {{"game_energy_inited", {1, "2147483648", 2}}}, "not a 32-bit integer"},
      {"inited a fraction", {{"game_energy_inited", {1, 4.5, 2}}}, "not a 32-bit integer"},
      {"battle config too short", {{"game_battle_config", {Json::array(), Json::array(), 1}}}, "needs 11 entries"},
      {"switches not a list", battleWith(0, true), "\"game_battle_config\" entry 0"},
      {"switch not a boolean", battleWith(1, {true, "yes"}), "entry 1/1"},
      {"window of no frames", battleWith(2, 0), "outside 1..9000"},
      {"window far too long", battleWith(2, 2000000000), "outside 1..9000"},
      {"hurt rows not lists", battleWith(3, {5}), "entry 3/0"},
      {"hurt row too short", battleWith(5, {{50}}), "entry 5/0: element 1 is missing"},
      {"longest limit not numbers", battleWith(4, {"x"}), "entry 4/0"},
      {"treasure level missing for the room", battleWith(6, {1}), "entry 6: element 1"},
      {"space not a number", battleWith(7, Json::object()), "entry 7"},
      {"threshold overflow", battleWith(10, "99999999999"), "entry 10"},
  };
  GameData::g_GameType = Room3V3;
  for (const Case& c : cases) {
    // Each case starts from fresh fields, so a value written by an earlier case cannot hide in the
    // snapshot. The reset comes before the room type, which has to be set again for every case.
    GameData::ResetForBattle();
    GameData::g_GameType = Room3V3;
    const std::string before = tuningSnapshot();
    Config(c.table);
    try {
      GameData::InitGameConfig();
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const GameConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("bad server configuration"), std::string::npos);
    }
    EXPECT_EQ(tuningSnapshot(), before) << c.what << ": a refused configuration must write nothing";
  }
  // The same short list serves a single room, which reads entry 0.
  Config({{"game_energy_recovery", {1}}});
  // Only the entry that the room needs has to exist: Room3V3 failed on this list because it reads
  // element 1.
  GameData::g_GameType = RoomSingle;
  EXPECT_NO_THROW(GameData::InitGameConfig());
  EXPECT_EQ(GameData::g_nEnergyRecovery, 1);
}

// Clear is narrower than ResetForBattle: it zeroes the map size, the position flag and the frame
// counter and empties the troop list, but the troop manager itself stays usable.
TEST_F(GameDataConfig, ClearResetsWhatTheBattleScreenLeaves) {
  using G = GameData;
  G::g_v2MapSize = FixVector2(Fix64(3), Fix64(4));
  G::g_bPosisionEnabled = true;
  G::g_uGameLogicFrame = 99;
  G::Clear();
  EXPECT_EQ(G::g_v2MapSize, FixVector2(Fix64::Zero, Fix64::Zero));
  EXPECT_FALSE(G::g_bPosisionEnabled);
  EXPECT_EQ(G::g_uGameLogicFrame, 0);
  EXPECT_TRUE(G::g_troopManager->listTroops().empty());
}

// Compares a full state dump from just after the fixture's reset with one taken after a configured
// battle and a second reset. Equal text means that nothing in the dump carries over.
TEST_F(GameDataConfig, ResetForBattlePutsEveryFieldBack) {
  std::ostringstream fresh;
  StateDigestDump::Write(fresh);
  // Kept for its address alone. After the reset it is compared with the new manager and never
  // followed.
  TroopManager* const oldTroops = GameData::g_troopManager;

  Config({{"game_energy_recovery", {9, 9, 9, 9}}, {"game_energy_inited", {9, 9, 9}},
          {"game_battle_config", goodBattleConfig()}});
  GameData::g_GameType = RoomAdventure;
  GameData::InitGameConfig();
  using G = GameData;
  G::g_nMaxEnergy = 10;
  G::g_uGameLogicFrame = 1234;
  G::g_fixGameLogicTime = Fix64(80);
  G::g_fixPoisonRing = Fix64(3);
  G::g_bPosisionEnabled = true;
  G::g_v2MapCenter = FixVector2(Fix64(1), Fix64(2));
  G::g_bRplayMode = true;
  G::g_bPause = true;
  // Seeding and then drawing once moves the random state away from its start, so the later check
  // for a seed of 1 proves that the reset restores it. Otherwise a battle's random numbers would
  // depend on the one before.
  SRandom::seed(77);
  SRandom::Next();

  GameData::ResetForBattle();
  std::ostringstream again;
  StateDigestDump::Write(again);
  EXPECT_EQ(again.str(), fresh.str());
  EXPECT_FALSE(G::g_bRplayMode);
  EXPECT_FALSE(G::g_bPause);
  EXPECT_EQ(G::g_map, nullptr);
  EXPECT_EQ(SRandom::randSeed, 1u);
  EXPECT_NE(G::g_troopManager, nullptr);
  EXPECT_NE(G::g_troopManager, oldTroops) << "the run-long managers are made anew";
}

}  // namespace
}  // namespace HotFix_Common
