// The battle canvas's buttons: which show in a battle and in a replay, what
// a click does (a real pointer click for the surrender), the icons, the
// confirmation of a surrender or of leaving the tutorial.

#include <gtest/gtest.h>

#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/ports/LogTools.h"
#include "battle/ports/ScriptHost.h"
#include "tests/view/battle/ScreenHarness.h"
#include "tests/view/support/Input.h"
#include "view/battle/BattleBundles.h"
#include "view/battle/hud/ScreenDrag.h"
#include "view/ui/Button.h"
#include "view/ui/UiImage.h"

namespace {

using namespace battleview_test;
using HotFix_Common::GameData;
using HotFix_Common::LogTools;

// Takes the place of the script side and records what the battle invokes there. `calls` keeps one
// entry per invocation as "Type.Method/argument count"; `last` holds the arguments of the latest
// one only, so a test must read them before another call comes.
class RecordingScriptHost : public HotFix_Common::ScriptHost {
 public:
  // Offers exactly one method, and the argument count is part of the match: Save with 4 arguments
  // is reported as missing.
  bool HasMethod(const std::string& type, const std::string& method, int count) const override {
    return type == "HotFix_Common.BattleResultUpload" && method == "Save" && count == 5;
  }
  void InvokeStatic(const std::string& type, const std::string& method,
                    const std::vector<HotFix_Common::ScriptArg>& args) override {
    calls.push_back(type + "." + method + "/" + std::to_string(args.size()));
    last = args;
  }
  std::vector<std::string> calls;
  std::vector<HotFix_Common::ScriptArg> last;
};

// Opens the screen on construction but leaves the loader's word to the test. `scene` is bound to
// the stage inside `h`, so `h` has to stay declared before it; `m` is set in the constructor's
// body, once the screen is open.
struct Screen {
  ScreenHarness h;
  view::Scene& scene = h.stage.GetScene();
  HotFix_View::BattleMediator* m = nullptr;

  explicit Screen(HotFix_View::BattleLaunch launch, std::shared_ptr<view::battle::BattleTransport> transport = {}) {
    m = &h.Open(std::move(launch), std::move(transport));
  }
  view::NodeHandle Node(const char* path) const { return scene.Find(m->Root(), path); }
  // Looks at the whole chain of parents, so a button in a hidden panel or on the still hidden
  // canvas counts as not shown.
  bool Shown(const char* path) const { return scene.ActiveInHierarchy(Node(path)); }
  // Presses the button without a pointer, so visibility plays no part: TheOtherButtonsAskTheShell
  // presses pnlSetup/btnClose in a single room, where the first test finds it hidden. The node has
  // to carry a Button, as the result of Get is used unchecked.
  void Click(const char* path) const { scene.Get<view::Button>(Node(path))->Click(); }
  // The page the icon image shows now.
  view::TextureId Icon(const char* path) const { return scene.Get<view::UiImage>(Node(path))->sprite.page; }
  view::TextureId Picture(const std::string& name) {
    return h.assets.LoadSprite(view::battle::BattleBundles::kImages, name + ".png")->page;
  }
};

TEST(ScreenButtons, WhatShowsInABattleAndInAReplay) {
  struct Row {
    const char* what;
    bool replay;
    int mapId;
  };
  // Map 101 lies outside the range 1 to 9 and map 5 inside it. The replay uses map 5 too, so a
  // hidden info button there comes from the replay and not from the map.
  for (const Row row : {Row{"a battle", false, 101}, Row{"an adventure map 1 to 9", false, 5},
                        Row{"a replay", true, 5}}) {
    SCOPED_TRACE(row.what);
    HotFix_View::BattleLaunch launch = RoomLaunch("single");
    launch.options.mapInfo->MapId = row.mapId;
    if (row.replay) {
      launch.options.replay = true;
      launch.options.script = {};
    }
    Screen s(std::move(launch));
    // No frame runs before the checks below: the loader's word alone has to set the buttons up.
    s.h.LoaderReady();
    EXPECT_EQ(s.Shown("pnlSetup/btnHelp"), !row.replay);
    EXPECT_EQ(s.Shown("pnlPlayController/btnPause"), row.replay);
    EXPECT_EQ(s.Shown("pnlPlayController/btnFastForward"), row.replay);
    EXPECT_EQ(s.Shown("pnlSetup/btnSurrender"), !row.replay);
    EXPECT_FALSE(s.Shown("pnlPlayController/btnClose"));
    EXPECT_EQ(s.Shown("pnlPlayController/btnInfo"), !row.replay && row.mapId >= 1 && row.mapId <= 9);
    EXPECT_FALSE(s.Shown("pnlDetail"));
    EXPECT_FALSE(s.Shown("pnlTroopInfo"));

    // From logic frame 2 the replay's close button shows, and the
    // surrender button stays a battle's.
    ASSERT_TRUE(s.h.FramesUntil([&] { return GameData::g_uGameLogicFrame > 1; }));
    // One frame more, so that the screen has had an update in which the logic frame was already
    // past 1.
    s.h.Frame();
    EXPECT_EQ(s.Shown("pnlPlayController/btnClose"), row.replay);
    EXPECT_EQ(s.Shown("pnlSetup/btnSurrender"), !row.replay);
    EXPECT_FALSE(s.Shown("pnlSetup/btnShowDetail")) << "no detail in a single room";
    EXPECT_FALSE(s.Shown("pnlSetup/btnClose")) << "no tutorial to leave";
  }
}

TEST(ScreenButtons, TeamRoomsShowTheDetailViewButton) {
  Screen s(RoomLaunch("2v2"));
  ASSERT_TRUE(s.h.PlayUntilPlaying());
  s.h.Frame();
  EXPECT_TRUE(s.Shown("pnlSetup/btnShowDetail"));
  s.Click("pnlSetup/btnShowDetail");
  EXPECT_TRUE(s.Shown("pnlDetail"));
  s.Click("pnlDetail");
  EXPECT_FALSE(s.Shown("pnlDetail")) << "a click on the view closes it";
  s.h.bus.SendNotification("SHOW_GAME_STATUS");
  EXPECT_TRUE(s.Shown("pnlDetail"));
}

TEST(ScreenButtons, FastForwardCyclesOneTwoThreeAndPauseToggles) {
  HotFix_View::BattleLaunch launch = RoomLaunch("single");
  launch.options.replay = true;
  launch.options.script = {};
  Screen s(std::move(launch));
  // The battle's driver sets the time scale to 1 as it is made: the
  // buttons are pressed once it plays.
  ASSERT_TRUE(s.h.PlayUntilPlaying());
  EXPECT_EQ(s.Icon("pnlPlayController/btnFastForward/Image"), s.Picture("battle_fastforward1"));
  EXPECT_EQ(s.Icon("pnlPlayController/btnPause/Image"), s.Picture("battle_pause"));
  // The cycle starts at 1, so three presses give 2, 3 and 1 again; the icon's number follows the
  // time scale.
  for (const int expected : {2, 3, 1}) {
    s.Click("pnlPlayController/btnFastForward");
    s.h.Frame();
    EXPECT_EQ(LogTools::timeScale(), static_cast<float>(expected));
    EXPECT_EQ(s.Icon("pnlPlayController/btnFastForward/Image"),
              s.Picture("battle_fastforward" + std::to_string(expected)));
  }
  s.Click("pnlPlayController/btnPause");
  s.h.Frame();
  EXPECT_TRUE(GameData::g_bPause);
  EXPECT_EQ(s.Icon("pnlPlayController/btnPause/Image"), s.Picture("battle_play"));
  s.Click("pnlPlayController/btnPause");
  s.h.Frame();
  EXPECT_FALSE(GameData::g_bPause);
  EXPECT_EQ(s.Icon("pnlPlayController/btnPause/Image"), s.Picture("battle_pause"));
  s.h.Close();
  EXPECT_EQ(LogTools::timeScale(), 1.0f) << "the scene's end sets the time scale back";
}

TEST(ScreenButtons, SurrenderAsksFirstThenLeavesASingleGame) {
  auto host = std::make_shared<RecordingScriptHost>();
  HotFix_View::BattleLaunch launch = RoomLaunch("single");
  HotFix_Common::BattleServices services = HotFix_Common::BattleServices::Headless();
  // The recording host replaces only the script port; the others stay headless. The test keeps its
  // own pointer in `host` to read the calls.
  services.scriptHost = host;
  launch.options.services = services;
  Screen s(std::move(launch));
  ASSERT_TRUE(s.h.PlayUntilPlaying());
  s.h.Frame();

  // A real click: down and up over the button's middle.
  view::battle::ScreenRect r;
  ASSERT_TRUE(view::battle::ScreenRectOf(s.scene, s.Node("pnlSetup/btnSurrender"), s.h.platform.Size(), r));
  const float x = r.x + r.width / 2, y = r.y + r.height / 2;
  s.h.platform.Push(viewtest::Pointer(view::InputKind::PointerDown, 0, x, y));
  s.h.platform.Push(viewtest::Pointer(view::InputKind::PointerUp, 0, x, y));
  // Both events are queued before this one frame, which has to handle the press and the release
  // together.
  s.h.Frame();
  ASSERT_EQ(s.h.shell->calls, std::vector<std::string>{"confirm 确定要退出战斗吗？"});
  EXPECT_FALSE(GameData::g_bPause) << "nothing before the answer";
  // The answer acts inside the callback: no frame runs between it and the checks.
  s.h.shell->pendingOk();
  EXPECT_EQ(host->calls, std::vector<std::string>{"HotFix_Common.BattleResultUpload.Save/5"});
  ASSERT_EQ(host->last.size(), 5u);
  // The size is asserted first because index 4 is read here; std::get throws if that argument is
  // not an int32, so its type is checked as well.
  EXPECT_EQ(std::get<std::int32_t>(host->last[4]), Packet::ROOM_ADVENTURE);
  EXPECT_TRUE(GameData::g_bPause);
  EXPECT_EQ(s.h.shell->calls.back(), "scene+ BattleLoseScene");
}

TEST(ScreenButtons, SurrenderInAMatchedGameGoesOutWithTheNextOperation) {
  Screen s(RoomLaunch("3v3"), std::make_shared<RecordingTransport>());
  s.h.LoaderReady();
  // Without a "GAME_START" a matched game stays in this state, so both clicks fall before the
  // battle runs.
  ASSERT_TRUE(s.h.FramesUntil([&] { return s.m->State() == HotFix_View::InitState::InitPlayerView; }));
  s.Click("pnlSetup/btnSurrender");
  s.h.shell->pendingCancel();
  EXPECT_EQ(HotFix_Common::FrameExchange::Current().gameCommand(), Packet::Normal);
  s.Click("pnlSetup/btnSurrender");
  s.h.shell->pendingOk();
  EXPECT_EQ(HotFix_Common::FrameExchange::Current().gameCommand(), Packet::Surrender);
  EXPECT_EQ(s.h.shell->Starting("confirm").size(), 2u);
}

TEST(ScreenButtons, TheOtherButtonsAskTheShell) {
  Screen s(RoomLaunch("single"));
  ASSERT_TRUE(s.h.PlayUntilPlaying());
  s.Click("pnlPlayController/btnClose");
  s.Click("pnlSetup/btnSetup");
  s.Click("pnlPlayController/btnInfo");
  s.Click("pnlSetup/btnHelp");
  EXPECT_TRUE(s.Shown("pnlHelp"));
  EXPECT_TRUE(s.Shown("pnlHelpTop"));
  s.Click("pnlSetup/btnClose");  // the tutorial's, asked and refused
  // Unlike the surrender, which pauses only after the yes, leaving the tutorial pauses as it asks,
  // and a refusal has to lift the pause again.
  EXPECT_TRUE(GameData::g_bPause) << "the battle waits for the answer";
  s.h.shell->pendingCancel();
  EXPECT_FALSE(GameData::g_bPause);
  EXPECT_EQ(s.h.shell->calls,
            (std::vector<std::string>{"scene mainScene", "scene+ BattleLogScene", "scene+ SetupScene",
                                      "modal prefabs/Canvas/AdventrueCardHelpCanvas HotFix_View.AdventureCardHelpMediator",
                                      "confirm 确定要退出教学吗？"}));
}

TEST(ScreenButtons, ADialogAnsweredAfterTheScreenWentDoesNothing) {
  Screen s(RoomLaunch("single"));
  ASSERT_TRUE(s.h.PlayUntilPlaying());
  s.Click("pnlSetup/btnSurrender");
  s.h.Close();
  // Cleared by hand so that a pause seen afterwards could only come from the late answer; accepted
  // while the screen is open, the same answer pauses the battle and asks for BattleLoseScene.
  GameData::g_bPause = false;
  s.h.shell->pendingOk();
  EXPECT_FALSE(GameData::g_bPause);
  EXPECT_EQ(s.h.shell->calls.back(), "confirm 确定要退出战斗吗？");
}

}  // namespace
