// The battle screen after the battle: the 3 s wait, the result's route per
// room type and replay, each failure row of the screen (the network error
// view), and the bounded wait that ends a result that never routes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "tests/view/battle/ScreenHarness.h"
#include "tests/view/support/LogCapture.h"

namespace {

using namespace battleview_test;
using Score = Packet::GameResultPacket::PlayerScorePacket;
using HotFix_Common::GameData;

// Plays battles through ScreenHarness: most tests open a launch, run frames until the battle is
// playing, end it with or without a score list, and run on until the recording shell is asked for
// something. FramesToRoute counts those frames, so a test can check both what was asked for and
// when. Scores are built under player id -1, which matches the local player here; a list without
// an own score is made by overwriting that id. Table tests open a new harness for each row,
// because the shell's calls pile up and are compared as a whole.
Score OwnScore(int win, int ladder, int newLadder) {
  Score s;
  s.set_playerid(-1);  // the own id of a battle whose seats are all computers
  s.set_win(win);
  s.set_ladder(ladder);
  s.set_newladder(newLadder);
  return s;
}

// Frames after the end until something was asked of the shell; the count.
int FramesToRoute(ScreenHarness& h, int limit = 2000) {
  // Only requests made after this point end the loop, so one made during EndBattle itself would
  // not count. If nothing is asked for, the result is the limit itself, and 2000 lies far above
  // the 183 frames accepted below.
  const std::size_t before = h.shell->calls.size();
  int frames = 0;
  while (h.shell->calls.size() == before && frames < limit) {
    h.Frame();
    ++frames;
  }
  return frames;
}

TEST(ScreenResult, EachRoomRoutesItsResultAfterThreeSeconds) {
  struct Row {
    const char* what;
    const char* room;
    std::optional<int> catalog;
    std::vector<Score> scores;  // the end's result list; empty: none
    const char* expected;
  };
  // The same zero scores part by room: "single" with 0 to 0 ends in the error view, "adventure"
  // still gets the lose scene. A ladder of 1200 to 1180 is enough to give "single" its lose scene.
  const std::vector<Row> rows = {
      {"single won", "single", {}, {OwnScore(1, 0, 0)}, "canvas BattleWinSceneCanvas"},
      {"single lost on the ladder", "single", {}, {OwnScore(0, 1200, 1180)}, "scene+ BattleLoseScene"},
      {"single lost without ladder values", "single", {}, {OwnScore(0, 0, 0)}, "scene+ BattleNetworkErrorScene"},
      {"adventure lost without ladder values", "adventure", 1, {OwnScore(0, 0, 0)}, "scene+ BattleLoseScene"},
      {"3v3 with scores", "3v3", {}, {OwnScore(1, 0, 0)}, "scene Battle3V3ResultScene"},
      {"3v3 treasure with scores", "3v3treasure", {}, {OwnScore(0, 0, 0)}, "scene Battle3V3ResultScene"},
      {"2v2 without a result", "2v2", {}, {}, "scene+ BattleNetworkErrorScene"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScreenHarness h;
    h.Open(RoomLaunch(row.room, row.catalog));
    ASSERT_TRUE(h.PlayUntilPlaying());
    // An empty list is passed as a null pointer, so the 2v2 row ends with no result at all, not
    // with a result of zero players.
    h.EndBattle(row.scores.empty() ? nullptr : &row.scores);
    const int frames = FramesToRoute(h);
    EXPECT_GE(frames, 180) << "3 s at 60 frames a second";
    // The error view is asked for at the next frame's delivery.
    EXPECT_LE(frames, 183);
    // Guards back(), which is undefined on an empty vector. The ASSERT leaves the whole test, so
    // later rows do not run after it fails.
    ASSERT_FALSE(h.shell->calls.empty());
    EXPECT_EQ(h.shell->calls.back(), row.expected);
    // Once routed, nothing is asked again.
    for (int i = 0; i < 120; ++i) h.Frame();
    EXPECT_EQ(h.shell->calls.size(), 1u) << h.shell->calls.back();
    EXPECT_TRUE(h.Mediator().ResultRouted());
  }
}

TEST(ScreenResult, TheLocalPlayerWhoLeftATeamBattleGoesBackToTheMainScene) {
  ScreenHarness h;
  h.Open(RoomLaunch("3v3", {}, true));  // scripted: the first person seat is this device's
  ASSERT_TRUE(h.PlayUntilPlaying());
  HotFix_Common::Player* local = LockStep::deref(GameData::g_troopManager).LocalPlayer;
  ASSERT_NE(local, nullptr);
  // A 3v3 battle with scores otherwise goes to Battle3V3ResultScene; this flag alone sends the
  // player home. It has to be set before the route is chosen.
  local->setExit(true);
  const std::vector<Score> scores = {OwnScore(0, 0, 0)};
  h.EndBattle(&scores);
  FramesToRoute(h);
  // FramesToRoute stops after the first frame with a request, so this exact match also says that
  // the scene and the preference are asked for in the same frame, in this order.
  EXPECT_EQ(h.shell->calls, (std::vector<std::string>{"scene mainScene", "pref MainPopWindow=MultiplayerScene"}));
}

TEST(ScreenResult, AReplayRoutesByItsRoomType) {
  struct Row {
    const char* room;
    std::optional<int> catalog;
    const char* expected;
  };
  for (const Row& row : {Row{"3v3", {}, "scene Battle3V3ResultScene"}, Row{"3v3treasure", {}, "scene Battle3V3ResultScene"},
                         Row{"single", {}, "scene BattleLogResultScene"},
                         Row{"adventure", 3, "scene BattleLogResultScene"}}) {
    SCOPED_TRACE(row.room);
    ScreenHarness h;
    h.Open(ReplayLaunch(row.room, row.catalog));
    ASSERT_TRUE(h.PlayUntilPlaying());
    // No scores are given, and still each room finds its scene: a replay needs no own score,
    // unlike the 2v2 battle above that ended in the error view.
    h.EndBattle(nullptr);
    FramesToRoute(h);
    EXPECT_EQ(h.shell->calls, std::vector<std::string>{row.expected});
  }
}

TEST(ScreenResult, AResultThatNeverRoutesEndsInTheNetworkErrorViewAfterABoundedWait) {
  Score someoneElse = OwnScore(1, 0, 0);
  // The list is then not empty but holds no row for the own id -1, which is a different case from
  // passing no list.
  someoneElse.set_playerid(1234);
  struct Row {
    const char* what;
    HotFix_View::BattleLaunch launch;
    std::vector<Score> scores;
    std::vector<std::string> errors;
  };
  const char* timeout = "battle result: no result screen after 10 s; showing the network error view";
  std::vector<Row> rows;
  rows.push_back({"no own score", RoomLaunch("single"), {someoneElse}, {timeout}});
  rows.push_back({"a replay of two against two", ReplayLaunch("2v2"), {}, {"error result scene!!", timeout}});
  // The rows are not const because Open takes the launch by move; a row's launch can be used once
  // only.
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Starts before the harness, so lines logged while the battle opens and plays are caught too.
    // The comparison at the end is exact, and any extra line fails it.
    view::testing::LogCapture log;
    ScreenHarness h;
    h.Open(std::move(row.launch));
    ASSERT_TRUE(h.PlayUntilPlaying());
    h.EndBattle(row.scores.empty() ? nullptr : &row.scores);
    const int frames = FramesToRoute(h, 5000);
    // 3 s of wait, then 10 s for a route.
    EXPECT_GE(frames, 13 * 60);
    // The accepted range is 780 to 783 frames. The limit of 5000 lies well above it, so a missing
    // route shows up as a count of 5000.
    EXPECT_LE(frames, 13 * 60 + 3);
    EXPECT_EQ(h.shell->calls, std::vector<std::string>{"scene+ BattleNetworkErrorScene"});
    EXPECT_EQ(log.Lines(), row.errors);
  }
}

TEST(ScreenResult, ALostConnectionShowsTheErrorViewOnceAndAReconnectChangesNothing) {
  ScreenHarness h;
  h.Open(RoomLaunch("3v3"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  // Sent twice to show that a second loss does not open a second view. The frames that follow give
  // the waiting request time to reach the shell.
  h.bus.SendNotification("UDP_DISCONNECTED");
  h.bus.SendNotification("UDP_DISCONNECTED");
  h.bus.SendNotification("UDP_RECONNECTED");
  for (int i = 0; i < 3; ++i) h.Frame();
  EXPECT_EQ(h.shell->calls, std::vector<std::string>{"scene+ BattleNetworkErrorScene"});
  EXPECT_EQ(h.Mediator().State(), HotFix_View::InitState::Playing) << "the battle goes on behind the view";
}

}  // namespace
