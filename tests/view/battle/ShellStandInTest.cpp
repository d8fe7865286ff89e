// The shell's stand-in answers to the battle screen: the confirmation's two
// buttons, the result panel with the battle's scores, the error panel, and
// the requests that end the battle.

#include <gtest/gtest.h>

#include <sstream>

#include "app/battle/BattleShellStandIn.h"
#include "battle/exchange/FrameExchange.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/ui/Button.h"
#include "view/ui/Text.h"

namespace {

using namespace battleview_test;

struct StandIn {
  ScreenHarness h;  // its scene, assets and bundles
  view::Scene& scene = h.stage.GetScene();
  std::ostringstream lines;
  // Must stay the last member: members are built in the order of declaration and destroyed in
  // reverse, so the scene, the assets and the stream exist before the shell and outlive it.
  app::BattleShellStandIn shell{scene, h.assets, lines};
  std::string Text(view::NodeHandle root, const char* path) const {
    // The path must lead to a node with a Text, as the result is used unchecked.
    return scene.Get<view::Text>(scene.Find(root, path))->GetText();
  }
  void Click(view::NodeHandle root, const char* path) const {
    scene.Get<view::Button>(scene.Find(root, path))->Click();
  }
};

TEST(ShellStandIn, AConfirmationAnswersOnceAndCloses) {
  for (const char* button : {"panel/btnOk", "panel/btnCancel"}) {
    StandIn s;
    int ok = 0, cancel = 0;
    s.shell.Confirm("确定要退出战斗吗？", [&] { ++ok; }, [&] { ++cancel; });
    const view::NodeHandle dialog = s.shell.Dialog();
    ASSERT_TRUE(s.scene.Alive(dialog));
    EXPECT_EQ(s.Text(dialog, "panel/Text"), "确定要退出战斗吗？");
    // A second click on the closing dialog (its button lives until the
    // frame's end) answers nothing more.
    auto* b = s.scene.Get<view::Button>(s.scene.Find(dialog, button));
    ASSERT_NE(b, nullptr);
    b->Click();
    b->Click();
    EXPECT_EQ(ok, std::string(button) == "panel/btnOk" ? 1 : 0);
    EXPECT_EQ(cancel, std::string(button) == "panel/btnCancel" ? 1 : 0);
    // No frame has run since the click, so the dialog counts as gone from the answer on, not from
    // the frame's end.
    EXPECT_FALSE(s.scene.Alive(dialog));
    EXPECT_EQ(s.lines.str(), "confirm 确定要退出战斗吗？\n");
  }
}

TEST(ShellStandIn, AResultSceneShowsTheScoresAndTheMainSceneLeaves) {
  StandIn s;
  // The session is never handed to the shell, yet the panel shows its scores; it has to be set up
  // and ended before the result scene is loaded.
  HotFix_Common::BattleSession session;
  HotFix_View::BattleLaunch launch = RoomLaunch("3v3");
  session.SetUp(launch.setUp, std::move(launch.options));
  Packet::GameResultPacket::PlayerScorePacket score;
  score.set_playerid(1002);
  score.set_win(1);
  score.set_ladder(10);
  score.set_newladder(12);
  const std::vector<Packet::GameResultPacket::PlayerScorePacket> scores{score};
  session.Exchange().GameToEnd(&scores, 345);

  s.shell.LoadScene("Battle3V3ResultScene", false);
  EXPECT_TRUE(s.shell.ResultShown());
  const view::NodeHandle panel = s.scene.Find("BattleResultPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(s.Text(panel, "panel/Title"), "战斗结束");
  // The score's fields fill the first line, with ladder 10 and new ladder 12 as "10 -> 12"; the
  // 345 given to GameToEnd makes the second.
  EXPECT_EQ(s.Text(panel, "panel/Text"), "player 1002   win 1   ladder 10 -> 12\nscore 345");
  EXPECT_FALSE(s.shell.Leaving());
  s.Click(panel, "panel/btnClose");
  EXPECT_TRUE(s.shell.Leaving()) << "closing the result ends the battle";
  // Closing the panel leaves without a reason; a text appears only when LeaveBattle is given one,
  // as at the end of this test.
  EXPECT_TRUE(s.shell.LeaveReason().empty());

  StandIn t;
  t.shell.LoadScene("BattleNetworkErrorScene", true);
  EXPECT_TRUE(t.scene.Find("BattleNetworkError"));
  t.shell.LoadScene("mainScene", false);
  t.shell.SetPreference("MainPopWindow", "MultiplayerScene");
  EXPECT_TRUE(t.shell.Leaving());
  EXPECT_EQ(t.lines.str(), "scene+ BattleNetworkErrorScene\nscene mainScene\npref MainPopWindow=MultiplayerScene\n");
  t.shell.LeaveBattle("map MapLevel9: no scene");
  EXPECT_EQ(t.shell.LeaveReason(), "map MapLevel9: no scene");
}

}  // namespace
