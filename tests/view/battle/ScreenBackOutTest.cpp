// Battles the screen cannot start: it says why in one line to the shell,
// leaves the battle, and leaves nothing of it behind; and a second word
// from the loader changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "battle/GameData.h"
#include "maps/MapObject.h"
#include "tests/view/battle/ScreenHarness.h"
#include "tests/view/support/LogCapture.h"

namespace {

using namespace battleview_test;
using HotFix_Common::GameData;
using HotFix_View::InitState;

TEST(ScreenBackOut, ABattleThatCannotStartLeavesWithOneLine) {
  struct Row {
    const char* what;
    HotFix_View::BattleLaunch launch;
    // Run after the loader's word, before the loading chain goes on.
    std::function<void()> meddle;
    const char* reason;  // what the line to the shell holds
  };
  HotFix_View::BattleLaunch unknownRoom = RoomLaunch("single");
  unknownRoom.setUp.set_gametype(static_cast<Packet::RoomType>(9));
  HotFix_View::BattleLaunch missingScene = RoomLaunch("single");
  missingScene.options.mapInfo->MapSkin = 9;
  std::vector<Row> rows;
  rows.push_back({"an unknown room type", std::move(unknownRoom), {}, "错误的房间类型"});
  rows.push_back({"a map without its positions object", RoomLaunch("3v3"),
                  [] { GameData::g_map->m_strPositionPath.clear(); }, "names no positions object"});
  rows.push_back({"a map whose scene is missing", std::move(missingScene), {}, "Level/MapLevel9.json"});
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    view::testing::LogCapture log;
    ScreenHarness h;
    HotFix_View::BattleMediator& m = h.Open(std::move(row.launch));
    h.LoaderReady();
    if (row.meddle) row.meddle();
    for (int i = 0; i < 60; ++i) h.Frame();
    ASSERT_EQ(h.shell->calls.size(), 1u) << "one line, once";
    EXPECT_EQ(h.shell->calls.front().rfind("leave ", 0), 0u) << h.shell->calls.front();
    EXPECT_NE(h.shell->calls.front().find(row.reason), std::string::npos) << h.shell->calls.front();
    EXPECT_TRUE(m.Left());
    EXPECT_NE(m.State(), InitState::Playing);
    EXPECT_EQ(GameData::g_map, nullptr) << "nothing of the refused battle is left";
    EXPECT_LT(m.Progress(), 70) << "the loading went no further";
    h.Close();
  }
}

TEST(ScreenBackOut, ASecondLoaderWordChangesNothing) {
  ScreenHarness h;
  HotFix_View::BattleMediator& m = h.Open(RoomLaunch("single"));
  h.LoaderReady();
  ASSERT_TRUE(h.FramesUntil([&] { return m.Progress() >= 70; }));
  const auto* map = GameData::g_map;
  h.LoaderReady();
  EXPECT_EQ(GameData::g_map, map) << "no second battle was begun";
  ASSERT_TRUE(h.FramesUntil([&] { return m.State() == InitState::Playing; }));
  EXPECT_TRUE(h.shell->calls.empty());
}

TEST(ScreenBackOut, ClosingTheScreenClearsTheBattleAndItsPorts) {
  ScreenHarness h;
  h.Open(RoomLaunch("3v3"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  for (int i = 0; i < 30; ++i) h.Frame();
  ASSERT_NE(GameData::g_map, nullptr);
  h.Close();
  EXPECT_EQ(GameData::g_map, nullptr);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 0);
  // The simulation's ports are headless again: a battle set up now (the
  // runner's) meets none of the screen's views.
  HotFix_Common::BattleSession session;
  HotFix_View::BattleLaunch launch = RoomLaunch("3v3");
  session.SetUp(launch.setUp, std::move(launch.options));
  EXPECT_FALSE(HotFix_Common::BattleServices::Current().notifications->HasMediator("BattleMediator"));
  for (int i = 0; i < 200; ++i) session.Step(1.0f / 60);
  EXPECT_EQ(h.shell->calls, std::vector<std::string>{});
}

}  // namespace
