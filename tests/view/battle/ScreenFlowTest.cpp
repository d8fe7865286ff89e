// The battle screen from the loader's word to the battle, on the Null
// platform: the states in their order, the progress it reports (to the
// loading mediator, or to the game server in a matched game), the held
// "GAME_START", and the same battle as the headless set-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "battle/GameData.h"
#include "battle/StateDigest.h"
#include "fixedpoint/SRandom.h"
#include "maps/navhelp/NavHelpUtils.h"
#include "tests/view/battle/ScreenHarness.h"
#include "view/battle/hud/BattleGameTimeUI.h"
#include "view/ui/Text.h"

namespace {

using HotFix_View::InitState;
using namespace battleview_test;

// A bundled room as RoomLaunch takes it, with the name of the loading mediator that hears its
// progress: the notifications go out as that name plus ".GAME_INIT_PROGRESS" or ".CLOSE".
struct Room {
  const char* room;
  std::optional<int> catalog;
  const char* loadMediator;
};

// The mediator follows from room and catalog: 3v3treasure shares the one of 3v3, and adventure 6
// alone among the adventures here loads with Battle1V1LoadMediator.
const Room kRooms[] = {
    {"single", {}, "BattleLoadMediator"},          {"3v3", {}, "Battle3V3LoadMediator"},
    {"3v3treasure", {}, "Battle3V3LoadMediator"}, {"2v2", {}, "Battle2V2LoadMediator"},
    {"adventure", 1, "BattleLoadMediator"},        {"adventure", 2, "BattleLoadMediator"},
    {"adventure", 3, "BattleLoadMediator"},        {"adventure", 4, "BattleLoadMediator"},
    {"adventure", 5, "BattleLoadMediator"},        {"adventure", 6, "Battle1V1LoadMediator"},
    {"adventure", 99, "BattleLoadMediator"},
};

std::string Name(const Room& r) {
  return std::string(r.room) + (r.catalog ? std::to_string(*r.catalog) : std::string());
}

// The states the screen went through, each once, in order.
std::vector<InitState> Distinct(const std::vector<InitState>& states) {
  // Only neighbours are merged: LoadResource, LoadResource, BattleLogicInit, LoadResource keeps
  // three entries, so a fall back to an earlier state stays visible.
  std::vector<InitState> out;
  for (InitState s : states)
    if (out.empty() || out.back() != s) out.push_back(s);
  return out;
}

TEST(ScreenFlow, EachRoomTypeLoadsThroughEveryStateAndReportsItsProgress) {
  for (const Room& room : kRooms) {
    SCOPED_TRACE(Name(room));
    ScreenHarness h;
    auto watcher = std::make_shared<ProgressWatcher>(room.loadMediator);
    h.bus.RegisterMediator(watcher);
    HotFix_View::BattleMediator& m = h.Open(RoomLaunch(room.room, room.catalog));
    EXPECT_EQ(h.targetFrameRate, 60);
    EXPECT_EQ(m.ListNotificationInterests(),
              (std::vector<std::string>{"GAME_START", "UDP_DISCONNECTED", "UDP_RECONNECTED", "SHOW_GAME_STATUS",
                                        "LOADDER_INIT_SUCCESSED"}));
    EXPECT_FALSE(h.stage.GetScene().ActiveSelf(m.Root())) << "the canvas waits hidden for Init";

    std::vector<InitState> states;
    for (int i = 0; i < 3; ++i) {
      h.Frame();
      states.push_back(m.State());
    }
    EXPECT_EQ(m.State(), InitState::WaittingForLoadder) << "nothing happens before the loader is ready";
    h.LoaderReady();
    EXPECT_TRUE(h.stage.GetScene().ActiveSelf(m.Root()));
    // FramesUntil asks before each frame and once more at the end, so `states` gets one sample per
    // frame; the counts below rest on that.
    ASSERT_TRUE(h.FramesUntil([&] {
      states.push_back(m.State());
      return m.State() == InitState::Playing && HotFix_Common::GameData::g_uGameLogicFrame >= 3;
    })) << "the battle never began";
    EXPECT_TRUE(h.shell->calls.empty()) << h.shell->calls.front();
    // 3v3treasure is not "3v3", so it expects 99 as well. The std::string makes this a comparison
    // of text, where two char pointers would compare addresses.
    EXPECT_EQ(HotFix_Common::GameData::g_nMaxEnergy, std::string(room.room) == "3v3" ? 10 : 99);

    const std::vector<InitState> expected = {InitState::WaittingForLoadder, InitState::LoadResource,
                                             InitState::BattleLogicInit,    InitState::InitPlayerView,
                                             InitState::EnterBattle,        InitState::Playing};
    EXPECT_EQ(Distinct(states), expected);
    // BattleLogicInit, InitPlayerView and EnterBattle last one frame each
    // in a battle without a game server.
    for (InitState s : {InitState::BattleLogicInit, InitState::InitPlayerView, InitState::EnterBattle})
      EXPECT_EQ(std::count(states.begin(), states.end(), s), 1) << HotFix_View::InitStateName(s);

    // The progress: 0 until the positions are in, 70 until the grid object
    // is, 90 rising while the grid is built, 100 for 0.2 s; 101 is never sent.
    const std::vector<int>& p = watcher->progress;
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), 0);
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
    EXPECT_EQ(std::count(p.begin(), p.end(), 101), 0);
    EXPECT_GE(std::count(p.begin(), p.end(), 70), 1);
    EXPECT_GE(std::count(p.begin(), p.end(), 90), 1);
    EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](int v) { return v > 90 && v < 100; })) << "the grid's own steps";
    // Counted by a float sum rather than as 0.2 * 60 = 12: rounded steps of 1/60 may add up to
    // just under 0.2 and need a thirteenth frame.
    float waited = 0;
    int frames100 = 0;
    for (; waited < 0.2f; ++frames100) waited += 1.0f / 60;
    EXPECT_EQ(std::count(p.begin(), p.end(), 100), frames100) << "100 is reported for 0.2 s";
    // The number of frames that began in LoadResource: with 50 samples the last of the 50 frames
    // leaves the state without sending, so 49 values are expected.
    const auto sends = std::count(states.begin(), states.end(), InitState::LoadResource);
    EXPECT_EQ(static_cast<long>(p.size()), sends - 1) << "every loading frame but the last sends";
    EXPECT_EQ(watcher->closed, 1) << "the battle closes the loading mediator once it runs";
  }
}

TEST(ScreenFlow, TheClockShowsWholeSecondsAndStopsWithTheBattle) {
  ScreenHarness h;
  HotFix_View::BattleMediator& m = h.Open(RoomLaunch("3v3"));
  ASSERT_TRUE(h.PlayUntilPlaying());
  const auto* clock = h.stage.GetScene().Get<view::Text>(h.stage.GetScene().Find(m.Root(), "gameTime/Text"));
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(h.FramesUntil([&] { return HotFix_Common::GameData::g_uGameLogicFrame >= 1000; }));
  h.Frame();
  // The fixed-point time has 12 fractional bits, so the shift drops the part below a second: raw
  // 272000 / 4096 is about 66.4, which gives 66 seconds and the text "1:06".
  const int seconds = static_cast<int>(HotFix_Common::GameData::g_fixGameLogicTime.m_rawValue >> 12);
  EXPECT_EQ(clock->GetText(), HotFix_Common::BattleGameTimeUI::ToMinuteSeconds(seconds));
  // Seconds have two digits; minutes are neither padded nor carried into hours: 6000 / 60 = 100
  // gives "100:00".
  for (const auto& [whole, text] : std::vector<std::pair<int, std::string>>{
           {0, "0:00"}, {9, "0:09"}, {59, "0:59"}, {66, "1:06"}, {125, "2:05"}, {600, "10:00"}, {6000, "100:00"}})
    EXPECT_EQ(HotFix_Common::BattleGameTimeUI::ToMinuteSeconds(whole), text) << whole;
  h.EndBattle(nullptr);
  // Read before another frame runs; the 120 frames after it are about two seconds, enough for a
  // running clock to change its text.
  const std::string frozen = clock->GetText();
  for (int i = 0; i < 120; ++i) h.Frame();
  EXPECT_EQ(clock->GetText(), frozen) << "the clock stops with the battle";
}

TEST(ScreenFlow, AMatchedGameReportsToTheServerAndWaitsForItsStart) {
  ScreenHarness h;
  auto watcher = std::make_shared<ProgressWatcher>("Battle3V3LoadMediator");
  h.bus.RegisterMediator(watcher);
  auto transport = std::make_shared<RecordingTransport>();
  HotFix_View::BattleMediator& m = h.Open(RoomLaunch("3v3"), transport);
  h.LoaderReady();
  // No "GAME_START" has been sent, so the screen stops here, in a state that a battle without a
  // server leaves after one frame.
  ASSERT_TRUE(h.FramesUntil([&] { return m.State() == InitState::InitPlayerView; }));
  const int progressSent = transport->Count(Packet::GAME_INIT);
  EXPECT_GT(progressSent, 10);
  EXPECT_TRUE(watcher->progress.empty()) << "a matched game's progress goes to the server only";
  Packet::PlayerInitPacket first;
  // The transport keeps serialised bytes, so the first message is parsed back; its game id 77 is
  // the one RecordingTransport hands out.
  ASSERT_TRUE(first.ParseFromString(transport->sent.front().second));
  EXPECT_EQ(first.gameid(), 77);
  EXPECT_EQ(first.progress(), 0);

  // Ready, and saying so every frame until the server's start.
  for (int i = 0; i < 5; ++i) h.Frame();
  EXPECT_EQ(m.State(), InitState::InitPlayerView);
  // Five frames, five messages: the frame that entered the state sent none, and the loading
  // progress has ended.
  EXPECT_EQ(transport->Count(Packet::GAME_PREPARED), 5);
  EXPECT_EQ(transport->Count(Packet::GAME_INIT), progressSent);
  h.bus.SendNotification("GAME_START");
  // The state changes inside SendNotification, before a frame runs; the frame after it begins the
  // play.
  EXPECT_EQ(m.State(), InitState::EnterBattle);
  h.Frame();
  EXPECT_EQ(m.State(), InitState::Playing);
  EXPECT_EQ(transport->Count(Packet::GAME_PREPARED), 5);
}

TEST(ScreenFlow, AnEarlyGameStartIsHeldUntilThePlayersViewsExist) {
  for (const bool fromAnotherThread : {false, true}) {
    SCOPED_TRACE(fromAnotherThread ? "from the receive thread" : "on the main thread");
    ScreenHarness h;
    auto transport = std::make_shared<RecordingTransport>();
    HotFix_View::BattleMediator& m = h.Open(RoomLaunch("2v2"), transport);
    auto start = [&] {
      if (!fromAnotherThread) return h.bus.SendNotification("GAME_START");
      // Joined at once, so the send has finished before the test goes on: only the sending thread
      // differs, and the two never run side by side.
      std::thread([&] { h.bus.SendNotification("GAME_START"); }).join();
    };
    start();  // before the loader is even ready
    h.Frame();
    EXPECT_EQ(m.State(), InitState::WaittingForLoadder);
    h.LoaderReady();
    h.Frame();
    start();  // in the middle of the loading
    std::vector<InitState> states;
    ASSERT_TRUE(h.FramesUntil([&] {
      states.push_back(m.State());
      return m.State() == InitState::Playing;
    }));
    EXPECT_TRUE(m.GameStartHeld());
    EXPECT_EQ(Distinct(states).front(), InitState::LoadResource) << "the loading was not skipped";
    EXPECT_NE(std::find(states.begin(), states.end(), InitState::InitPlayerView), states.end());
    EXPECT_GT(HotFix_Common::GameData::g_map != nullptr, 0);
    // The previous test sends one GAME_PREPARED for each frame spent waiting; with the start in
    // hand no frame is spent waiting.
    EXPECT_EQ(transport->Count(Packet::GAME_PREPARED), 0) << "the start was already given";
  }
}

// The digests of every logic frame of a battle, and the generator's state
// right after its set-up.
std::vector<std::uint64_t> HeadlessDigests(const HotFix_View::BattleLaunch& launch, int frames,
                                           std::uint64_t& seedAfterSetUp) {
  HotFix_Common::BattleSession session;
  HotFix_Common::BattleSessionOptions options = launch.options;
  session.SetUp(launch.setUp, std::move(options));
  // Read before the first step: the generator's state is static, and the logic may draw from it
  // from then on.
  seedAfterSetUp = LockStep::SRandom::randSeed;
  std::vector<std::uint64_t> digests;
  session.SetFrameCallback([&] { digests.push_back(session.Digest()); });
  while (session.Frame() < frames) session.Step(1.0f / 60);
  return digests;
}

TEST(ScreenFlow, TheBattleOnScreenIsTheHeadlessBattle) {
  const int frames = 150;
  for (const Room& room : kRooms) {
    SCOPED_TRACE(Name(room));
    std::uint64_t headlessSeed = 0;
    // Runs to its last frame before the screen opens, since both battles use the same static
    // generator and GameData.
    const auto headless = HeadlessDigests(RoomLaunch(room.room, room.catalog), frames, headlessSeed);

    ScreenHarness h;
    HotFix_View::BattleMediator& m = h.Open(RoomLaunch(room.room, room.catalog));
    std::vector<std::uint64_t> digests;
    h.LoaderReady();
    // Frames of views (markers made, the camera placed) run between the
    // set-up and the first logic frame: they draw nothing from the
    // battle's generator.
    std::uint64_t seedBeforeLogic = 0;
    ASSERT_TRUE(h.FramesUntil([&] {
      // The guided battle's prompts pause it until the player dismisses
      // them (headless at once): here each goes as soon as it shows.
      HotFix_Common::NavHelpUtils::Instance().DismissShown();
      // EnterBattle lasts one frame, so this sample falls after the views are made and before the
      // frame that begins the play.
      if (m.State() == InitState::EnterBattle) seedBeforeLogic = LockStep::SRandom::randSeed;
      // Placed at the first sample that finds the battle playing. A logic frame run before that
      // would be missing from `digests` and fail the comparison.
      if (m.State() == InitState::Playing && digests.empty())
        m.Session().SetFrameCallback([&] { digests.push_back(m.Session().Digest()); });
      return m.State() == InitState::Playing && m.Session().Frame() >= frames;
    }));
    // Equal vectors need equal lengths too, so both runs must stop after the same number of logic
    // frames.
    EXPECT_EQ(digests, headless);
    EXPECT_EQ(seedBeforeLogic, headlessSeed);
  }
}

}  // namespace
