// The guided battle from the sample main screen: adventure catalogue 99
// picked by its buttons opens the battle with the tutorial map, whose first
// prompts come up in the battle screen's dialogue and go, one click each,
// word for word; the script then waits for the hero at the first target,
// the battle paused no longer. Then the whole guided battle as a person
// plays it (TutorialPilot: clicks on the script assembly's dialogue, the
// on-screen stick held and pulled, cards dragged from the card bar), every
// step in turn and every prompt word for word, to the win canvas and back
// to the main screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFolders.h"
#include "NullClient.h"
#include "app/client/Autopilot.h"
#include "app/client/TutorialPilot.h"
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

// Clicks the button labelled `label` once it is on screen.
void ClickButton(NullClient& c, std::string_view label) {
  for (int frame = 0; frame < 600; ++frame) {
    if (const auto at = app::Autopilot::FindButton(c.scene(), label, c.platform.Size())) {
      c.Click(at->x, at->y);
      c.Run(1);
      return;
    }
    c.Run(1);
  }
  ADD_FAILURE() << "no button \"" << label << "\"";
}

TEST(ClientTutorial, APersonsInputPlaysEveryStepAndPromptToTheWinCanvasAndBackToTheMainScreen) {
  ClientFolders folders;
  NullClient c(folders);
  c.Run(2);
  ClickButton(c, "进入游戏");
  ClickButton(c, "冒险");
  ClickButton(c, "99");
  ClickButton(c, "开始战斗");
  const NavHelpUtils& prompts = NavHelpUtils::Instance();
  for (int frame = 0; frame < 2000 && !prompts.PromptOpen(); ++frame) c.Run(1);
  ASSERT_TRUE(prompts.PromptOpen()) << folders.Log();
  auto* map = dynamic_cast<MapNavHelp*>(GameData::g_map);
  ASSERT_NE(map, nullptr);

  // Two clicks in one frame on the first prompt move the script by one
  // prompt: the dialogue hides at the first, and the next prompt comes with
  // the notification a frame later.
  c.Run(3);
  const std::vector<std::string>& texts = tutorialtest::PromptTexts();
  ASSERT_EQ(prompts.Builder->ShownText(), texts[0]);
  const std::uint64_t first = prompts.OpenSerial();
  c.Click(640, 360);
  c.Click(640, 360);
  c.Run(3);
  ASSERT_TRUE(prompts.PromptOpen());
  EXPECT_EQ(prompts.OpenSerial(), first + 1);
  EXPECT_EQ(prompts.Builder->ShownText(), texts[1]);

  app::TutorialPilot pilot;
  std::vector<int> steps = {0};
  std::vector<std::string> clicked = {texts[0]};
  std::optional<view::Vec2> way;
  for (int frame = 0; frame < 20000 && !way; ++frame) {
    const int before = pilot.PromptsClicked();
    const std::string shown = prompts.PromptOpen() ? prompts.Builder->ShownText() : std::string();
    for (const view::InputEvent& event : pilot.Before(c.scene(), c.platform.Size())) c.input().Push(event);
    if (pilot.PromptsClicked() > before) clicked.push_back(shown);
    c.Run(1);
    if (steps.back() != map->Step()) steps.push_back(map->Step());
    way = app::Autopilot::FindButton(c.scene(), "返回主界面", c.platform.Size());
  }
  std::vector<int> all(18);
  for (int i = 0; i < 18; ++i) all[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(steps, all) << "every step, in turn";
  EXPECT_EQ(clicked, texts) << "every prompt clicked away once, word for word";
  EXPECT_GE(pilot.CardsDragged(), 2) << "the tower's card and cards around the hero";
  EXPECT_TRUE(map->Finished());
  // The script assembly's dialogue showed each prompt once (the final one too).
  std::vector<std::string> shownByScript;
  for (const std::string& line : folders.LogLines("I NavHelpMediator: ")) shownByScript.push_back(line.substr(19));
  EXPECT_EQ(shownByScript, texts);
  ASSERT_TRUE(way) << "the win canvas' way out";
  EXPECT_EQ(folders.LogLines("I BattleWinFacade constructed").size(), 1u);

  c.Click(way->x, way->y);
  c.Run(10);
  EXPECT_EQ(folders.LogLines("I MainFacade constructed").size(), 2u) << "back on the main screen";
  EXPECT_EQ(folders.LogLines("I NavHelpFacade.OnRemove").size(), 1u) << "the dialogue went with the battle";
  EXPECT_EQ(folders.LogLines("E ").size(), 0u) << folders.Log();
}

}  // namespace
}  // namespace clienttest
