// The guided battle from the sample main screen: adventure catalogue 99
// picked by its buttons opens the battle with the tutorial map, whose first
// prompts come up in the battle screen's dialogue and go, one click each,
// word for word; the script then waits for the hero at the first target,
// the battle paused no longer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFolders.h"
#include "NullClient.h"
#include "battle/GameData.h"
#include "maps/navhelp/MapNavHelp.h"
#include "maps/navhelp/NavHelpUtils.h"
#include "tests/maps/TutorialPromptTexts.h"

namespace clienttest {
namespace {

using HotFix_Common::GameData;
using HotFix_Common::MapNavHelp;
using HotFix_Common::NavHelpUtils;

TEST(ClientTutorial, TheMainScreensGuidedBattleShowsItsPromptsAndEachClickMovesOn) {
  ClientFolders folders;
  NullClient c(folders);
  c.Run(2);
  c.Click(640, 460);  // the start screen's "进入游戏"
  c.Run(3);
  c.Click(1080, 260);  // adventure
  c.Run(1);
  c.Click(1060, 360);  // its last catalogue: the guided battle
  c.Run(1);
  c.Click(640, 580);  // "开始战斗"
  const NavHelpUtils& prompts = NavHelpUtils::Instance();
  for (int frame = 0; frame < 2000 && !prompts.PromptOpen(); ++frame) c.Run(1);
  auto* map = dynamic_cast<MapNavHelp*>(GameData::g_map);
  ASSERT_NE(map, nullptr) << folders.Log();
  ASSERT_TRUE(prompts.PromptOpen());
  EXPECT_TRUE(GameData::g_bPause) << "a prompt pauses the battle";

  // The first chain: three prompts, each clicked away once it shows.
  const std::vector<std::string>& texts = tutorialtest::PromptTexts();
  for (std::size_t i = 0; i < 3; ++i) {
    c.Run(3);
    ASSERT_TRUE(prompts.PromptOpen()) << "prompt " << i;
    EXPECT_EQ(prompts.Builder->ShownText(), texts[i]);
    EXPECT_EQ(map->Step(), 0);
    c.Click(640, 360);
    c.Run(1);
  }
  c.Run(5);
  EXPECT_FALSE(prompts.PromptOpen());
  EXPECT_EQ(map->Step(), 1) << "waiting for the hero at the first target";
  EXPECT_FALSE(GameData::g_bPause);
  const int frame = GameData::g_uGameLogicFrame;
  c.Run(30);
  EXPECT_GT(GameData::g_uGameLogicFrame, frame) << "the battle runs again";
  // The joystick's template comes with the player's controls (not in the
  // packaged sample yet); nothing else may fail.
  for (const std::string& line : folders.LogLines("E "))
    EXPECT_NE(line.find("no asset \"Joystick\""), std::string::npos) << line;
}

}  // namespace
}  // namespace clienttest
