// The shipped server configuration (data/config/server.json) gives the
// computer players values with which every behaviour state can be reached;
// the built-in defaults leave some of them off.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/GameDataConfig.h"
#include "battle/defs/DefinitionTables.h"
#include "battle/defs/UnitManager.h"
#include "battle/ports/ConfigDataUtils.h"

namespace HotFix_Common {
namespace {

nlohmann::json shippedConfig() {
  const char* data = std::getenv("OSTRELLE_DATA");
  const std::filesystem::path file = std::filesystem::path(data && *data ? data : "data") / "config" / "server.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

TEST(ShippedConfiguration, LetsTheComputerPlayersReachEveryState) {
  LoadDefinitionTables();
  ConfigDataUtils::Instance().SetConfig(shippedConfig());
  for (RoomType room : {RoomSingle, Room3V3, RoomAdventure, Room2V2, Room3V3Treasure}) {
    SCOPED_TRACE(static_cast<int>(room));
    const GameConfigValues values = ReadGameConfig(ConfigDataUtils::Instance(), room);
    ASSERT_TRUE(values.battle.has_value());
    const auto& b = *values.battle;
    // Every arena level places cards in arsenal towers and attacks them.
    for (bool on : b.aiPlaceCardInArsenalTower) EXPECT_TRUE(on);
    for (bool on : b.aiAttackArsenalTower) EXPECT_TRUE(on);
    EXPECT_GE(b.aiHeroHurtInFrame, kMinAIHeroHurtInFrame);
    EXPECT_LE(b.aiHeroHurtInFrame, kMaxAIHeroHurtInFrame);
    // Both flight rules have rows; the longest-lived attack has units that
    // exist.
    EXPECT_FALSE(b.aiHeroHurt2.empty());
    EXPECT_FALSE(b.aiHeroHurt3.empty());
    ASSERT_FALSE(b.aiLongestLimit.empty());
    for (int id : b.aiLongestLimit) EXPECT_NE(UnitManager::Instance().getUnitBaseById(id), nullptr) << id;
    // Boxes from arena level 1 on, the forced box walk after a quiet spell,
    // and a purify threshold the sample debuffs (20 to 50) reach.
    ASSERT_TRUE(b.aiPickTreasureLevel.has_value());
    EXPECT_LE(*b.aiPickTreasureLevel, 1);
    EXPECT_GT(b.placeCardSpace, 0);
    EXPECT_GT(b.pickPurifyBotThreshold, 0);
    EXPECT_LE(b.pickPurifyBotThreshold, 50);
  }
  ConfigDataUtils::Instance().Clear();
}

}  // namespace
}  // namespace HotFix_Common
