// The lockstep frame loop: rendered frames at any rate become the same logic
// frames; catch-up, the due-time jump, waiting, pause, the end of the battle,
// the interpolation factor and the outer guard.

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/BattleLogic.h"
#include "battle/GameData.h"
#include "battle/exchange/LocalFrameExchange.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"
#include "net/wire/MessageOps.h"

namespace HotFix_Common {
namespace {

// Raw 273 is a Fix64 with 12 fraction bits: 273 / 4096 = 0.066650390625, which a float holds
// exactly. Small multiples such as 6 * L are exact too, which is why these tests can compare times
// with EXPECT_EQ instead of a tolerance. A rounded value such as 0.0667f would break those
// comparisons.
constexpr float L = 0.066650390625f;  // the frame length, raw 273

// Counts the map rule's calls; throws on the frames it is told to.
class CountingMap : public MapObject {
 public:
  // The call is counted and its frame noted before anything is thrown, so a failing frame still
  // appears in framesSeen. The counter read here is the value before the frame is counted: the
  // frame that takes the counter from 46 to 47 records 46.
  void OnLogic() override {
    ++calls;
    framesSeen.push_back(GameData::g_uGameLogicFrame);
    if (GameData::g_uGameLogicFrame == throwAt) throw LockStep::NullReferenceError();
    if (GameData::g_uGameLogicFrame == throwPlainAt) throw std::runtime_error("plain failure");
    // As the rules end a battle: the flag, within the frame.
    if (GameData::g_uGameLogicFrame == endAt) GameData::g_bBattleEnd = true;
  }
  int calls = 0;
  // The three triggers are compared with the frame counter, which starts at 0 and goes up, so -1
  // matches no frame and leaves the trigger off.
  int throwAt = -1;
  int throwPlainAt = -1;
  int endAt = -1;
  std::vector<int> framesSeen;
};

// A matched game as the loop sees it: frames arrive in a queue, none is made
// locally, and every call of the loop is counted.
class FakeLiveExchange : public LocalFrameExchange {
 public:
  // Both ends are included: Arrive(3, 10) queues eight frames, and a from above to queues none.
  // The frames carry a number and no operations.
  void Arrive(int from, int to) {
    for (int f = from; f <= to; ++f) {
      Packet::SingleFramePacket frame;
      frame.set_frame(f);
      queue.push_back(frame);
    }
  }
  // An empty queue gives nullopt, which the loop takes as "nothing has arrived": it runs no logic
  // frame and leaves the due time where it is.
  std::optional<Packet::SingleFramePacket> PopFirstPacket() override {
    ++pops;
    if (queue.empty()) return std::nullopt;
    auto f = queue.front();
    queue.pop_front();
    return f;
  }
  // The loop's catch-up reads this count. In a live battle it runs frames until two are left here,
  // so the count must fall with each PopFirstPacket.
  int WaitingFrameCount() const override { return static_cast<int>(queue.size()); }
  // This and the next three overrides only count and do not call the base class, so nothing is
  // sent and no local frame is made. HandledFrame is not overridden and still comes from
  // LocalFrameExchange.
  void AddCommand() override { ++adds; }
  void SendCommand() override { ++sends; }
  void OnUDPUpdate(float) override { ++udpUpdates; }
  void EndGame() override { ++endGames; }
  int GameInitCurrentFrame() const override { return currentFrame; }

  std::deque<Packet::SingleFramePacket> queue;
  int pops = 0, adds = 0, sends = 0, udpUpdates = 0, endGames = 0, currentFrame = 0;
};

class RecordingNotifications : public Notifications {
 public:
  void SendNotification(const std::string& name, const std::any&) override { sent.push_back(name); }
  // Just one name can be registered at a time; clearing the field makes a loading screen look
  // absent to the loop.
  bool HasMediator(const std::string& name) const override { return name == registered; }
  std::string registered;
  std::vector<std::string> sent;
};

// A battle driven directly (no session): a counting map, a given exchange.
class LoopFixture : public ::testing::Test {
 protected:
  // The reset comes first so that the map is made in the new battle's arena and g_map points to
  // it. The fixture keeps a plain pointer for setting triggers and does not delete the map.
  void SetUp() override {
    GameData::ResetForBattle();
    BattleServices::Install(BattleServices::Headless());
    map = GameData::Arena().make<CountingMap>();
    GameData::g_map = map;
    GameData::g_bBattleEnd = false;
  }
  void TearDown() override {
    // The failing-frame test installs a sink that holds a reference to its local vector. That
    // vector is gone when the test body returns, so the sink must not stay installed for the next
    // test.
    LogTools::SetErrorSink({});
    FrameExchange::Install(nullptr);
    GameData::ResetForBattle();
  }
  // The exchange is installed before the battle is built and started. A test may call this twice:
  // the new BattleLogic is constructed first and then replaces the old one, so references from an
  // earlier loop() call are no longer valid.
  void Start(std::shared_ptr<IFrameExchange> exchange) {
    FrameExchange::Install(exchange);
    logic = std::make_unique<BattleLogic>();
    logic->init();
    logic->startBattle();
  }
  // Usable only after Start, since logic is null until then.
  LockStepLogic& loop() { return *logic->lockStepLogic(); }

  CountingMap* map = nullptr;
  std::unique_ptr<BattleLogic> logic;
};

TEST_F(LoopFixture, LocalBattleRunsOneFramePerDueTimeAndSkipsTimeLostInAStall) {
  auto exchange = std::make_shared<LocalFrameExchange>();
  exchange->Init(1001, nullptr);
  Start(exchange);

  // The clock starts two frame lengths below zero and the first due time is 0, so 3 * L leaves it
  // at L. A frame is due only when the clock is strictly past the due time.
  logic->updateLogic(3 * L);  // accumulated L: the first frame is due
  EXPECT_EQ(GameData::g_uGameLogicFrame, 1);
  EXPECT_EQ(loop().NextGameTime(), L);

  logic->updateLogic(5 * L);  // a stall of five frame lengths
  EXPECT_EQ(GameData::g_uGameLogicFrame, 2) << "missed frames are skipped, not run";
  EXPECT_EQ(loop().AccumilatedTime(), 6 * L);
  EXPECT_EQ(loop().NextGameTime(), 6 * L) << "the next due time jumps to the first multiple not below";

  // The clock goes from 6 L to 6.5 L, just past the due time of 6 L, so half a frame length is
  // enough for the third frame. The next due time is then the first multiple not below 6.5 L,
  // which is 7 L.
  logic->updateLogic(L / 2);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 3);
  EXPECT_EQ(loop().NextGameTime(), 7 * L);
  EXPECT_EQ(GameData::g_fixGameLogicTime.m_rawValue, 3 * 273);
  EXPECT_EQ(exchange->HandledFrame(), 3) << "local frames are numbered one past the counter";
}

TEST_F(LoopFixture, LiveCatchUpRunsFramesUntilTwoWaitThenResynchronises) {
  auto exchange = std::make_shared<FakeLiveExchange>();
  exchange->Arrive(1, 5);
  Start(exchange);

  logic->updateLogic(3 * L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 3) << "5 waiting: run until 2 wait";
  EXPECT_EQ(exchange->queue.size(), 2u);
  EXPECT_EQ(exchange->HandledFrame(), 3);
  EXPECT_EQ(loop().NextGameTime(), L);
  EXPECT_EQ(exchange->udpUpdates, 1);

  // Clock and due time are both L here, and equal is not due. The following step takes the clock
  // to 2 L and one frame runs.
  logic->updateLogic(0);  // not due again yet
  EXPECT_EQ(GameData::g_uGameLogicFrame, 3);
  logic->updateLogic(L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 4) << "2 waiting: one frame per due time";
}

TEST_F(LoopFixture, WithoutAnArrivedFrameTheClientWaits) {
  auto exchange = std::make_shared<FakeLiveExchange>();
  Start(exchange);

  logic->updateLogic(3 * L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 0);
  EXPECT_EQ(loop().NextGameTime(), 0.0f) << "the due time does not move while waiting";
  // The factor is (clock + L - due time) / L. With the clock at L and the due time still 0 that is
  // 2.
  EXPECT_FLOAT_EQ(loop().Interpolation(), 2.0f) << "the factor grows past 1 while waiting";
  logic->updateLogic(L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 0);

  exchange->Arrive(1, 1);
  logic->updateLogic(0);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 1);
  // The clock stood at 2 L when the late frame ran, so the due time goes from 0 straight to 2 L,
  // with no burst of frames to make up for the wait.
  EXPECT_EQ(loop().NextGameTime(), 2 * L);
}

TEST_F(LoopFixture, SendTicksComeOncePerFrameLengthAndCatchUpOnePerRenderedFrame) {
  auto exchange = std::make_shared<FakeLiveExchange>();
  Start(exchange);
  logic->updateLogic(10 * L);  // accumulated 8 L: ticks at 0, L, ..., 7 L are due
  EXPECT_EQ(exchange->adds, 1);
  // Rendered frames of zero length add no time, so they only work off the backlog, one tick each.
  // Seven ticks remain after the first; the tick at 8 L equals the clock and is not due, so the
  // count stops at 8 however many more are rendered.
  for (int i = 0; i < 20; ++i) logic->updateLogic(0);
  EXPECT_EQ(exchange->adds, 8);
  EXPECT_EQ(exchange->sends, 8);
  EXPECT_EQ(loop().NextSendCommand(), 8 * L);
}

TEST_F(LoopFixture, InterpolationFactorAtKnownPoints) {
  auto exchange = std::make_shared<LocalFrameExchange>();
  exchange->Init(1001, nullptr);
  Start(exchange);

  // The clock is at -2 L and the due time at 0: (-2 L + L - 0) / L = -1. Each further L adds 1
  // until a frame runs and moves the due time on.
  logic->updateLogic(0);
  EXPECT_EQ(loop().Interpolation(), -1.0f) << "right after the start";
  logic->updateLogic(L);
  EXPECT_EQ(loop().Interpolation(), 0.0f);
  logic->updateLogic(L);
  EXPECT_EQ(loop().Interpolation(), 1.0f) << "exactly at the due time, not yet due";
  EXPECT_EQ(GameData::g_uGameLogicFrame, 0);
  logic->updateLogic(L / 2);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 1);
  EXPECT_EQ(loop().Interpolation(), 0.5f) << "half a frame past the due time";
  logic->updateLogic(L / 4);
  EXPECT_EQ(loop().Interpolation(), 0.75f);
}

TEST_F(LoopFixture, PauseFreezesEverythingIncludingInterpolation) {
  auto exchange = std::make_shared<LocalFrameExchange>();
  exchange->Init(1001, nullptr);
  Start(exchange);
  logic->updateLogic(3 * L);
  const float acc = loop().AccumilatedTime();
  const float interp = loop().Interpolation();

  GameData::g_bPause = true;
  for (int i = 0; i < 10; ++i) logic->updateLogic(L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 1);
  EXPECT_EQ(loop().AccumilatedTime(), acc);
  EXPECT_EQ(loop().Interpolation(), interp);

  GameData::g_bPause = false;
  // The ten paused updates added no time, so the clock goes from L to 2 L, past the due time of L,
  // and exactly one frame runs.
  logic->updateLogic(L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 2);
}

TEST_F(LoopFixture, BadFrameTimesAreIgnoredAndHugeOnesEnd) {
  auto exchange = std::make_shared<LocalFrameExchange>();
  exchange->Init(1001, nullptr);
  Start(exchange);
  logic->updateLogic(3 * L);
  const float acc = loop().AccumilatedTime();
  // An infinite or NaN step would stay in the clock for good, and a negative one would run it
  // backwards. Each is dropped whole, leaving the clock unchanged.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), -1.0f, -L}) {
    logic->updateLogic(bad);
    EXPECT_EQ(loop().AccumilatedTime(), acc) << bad;
  }
  EXPECT_EQ(GameData::g_uGameLogicFrame, 1);

  // Beyond float precision for one more frame length: the jump still ends.
  logic->updateLogic(1.0e9f);
  // Near 1e9 neighbouring floats are 64 apart, so adding one frame length gives the same number
  // again. A due time advanced only by repeated addition would never reach the clock.
  EXPECT_EQ(GameData::g_uGameLogicFrame, 2);
  EXPECT_GE(loop().NextGameTime(), loop().AccumilatedTime());
  // 3.0e38 is still below the largest float, about 3.4e38, so the clock stays finite and the due
  // time has to as well.
  logic->updateLogic(3.0e38f);
  EXPECT_TRUE(std::isfinite(loop().NextGameTime()));
}

TEST_F(LoopFixture, TheFirstFortySixFramesOnlyRecordPositions) {
  auto exchange = std::make_shared<LocalFrameExchange>();
  exchange->Init(1001, nullptr);
  Start(exchange);
  while (GameData::g_uGameLogicFrame < 46) logic->updateLogic(L);
  EXPECT_EQ(map->calls, 0) << "counter values 0 to 45 run no rule";
  logic->updateLogic(L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 47);
  ASSERT_EQ(map->calls, 1);
  EXPECT_EQ(map->framesSeen[0], 46) << "the first full frame runs at counter 46";
}

TEST_F(LoopFixture, AFailingFrameIsLoggedAndTheBattleGoesOn) {
  std::vector<std::string> errors;
  LogTools::SetErrorSink([&](std::string_view m) { errors.emplace_back(m); });
  auto exchange = std::make_shared<LocalFrameExchange>();
  exchange->Init(1001, nullptr);
  Start(exchange);
  map->throwAt = 50;
  map->throwPlainAt = 52;
  while (GameData::g_uGameLogicFrame < 55) logic->updateLogic(L);

  ASSERT_EQ(errors.size(), 2u);
  // The log names the frame by the number it takes the counter to, so the throw at counter 50 is
  // reported as frame 51.
  EXPECT_NE(errors[0].find("logic frame 51"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Object reference not set"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("plain failure"), std::string::npos) << errors[1];
  EXPECT_EQ(GameData::g_uGameLogicFrame, 55) << "the failing frames were counted";
  EXPECT_EQ(GameData::g_fixGameLogicTime.m_rawValue, 55 * 273);
  EXPECT_EQ(exchange->HandledFrame(), 55);
  EXPECT_EQ(map->framesSeen, (std::vector<int>{46, 47, 48, 49, 50, 51, 52, 53, 54})) << "the next frames ran";
}

TEST_F(LoopFixture, AfterTheEndTheCounterAndClockGoOnAndTheEndExchangeSteps) {
  auto exchange = std::make_shared<FakeLiveExchange>();
  exchange->Arrive(1, 2);
  Start(exchange);
  logic->updateLogic(3 * L);
  // Of the two frames, the first update ran one, because two waiting is not a backlog. This update
  // runs the other.
  logic->updateLogic(L);
  ASSERT_EQ(GameData::g_uGameLogicFrame, 2);

  GameData::g_bBattleEnd = true;
  exchange->Arrive(3, 10);
  for (int i = 0; i < 5; ++i) logic->updateLogic(L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 7);
  EXPECT_EQ(GameData::g_fixGameLogicTime.m_rawValue, 7 * 273);
  EXPECT_EQ(exchange->endGames, 5);
  EXPECT_EQ(exchange->queue.size(), 8u) << "no frame is applied after the end";
}

// A slow client that has many frames waiting when its battle ends must not
// run them: a client that was not behind stops at the end, and so does the
// replay, so anything run after the end would differ between them.
TEST_F(LoopFixture, ACatchUpStopsAtTheFrameThatEndsTheBattle) {
  auto exchange = std::make_shared<FakeLiveExchange>();
  exchange->Arrive(1, 80);
  map->endAt = 50;  // the rule of the frame that takes the counter to 51
  Start(exchange);
  logic->updateLogic(3 * L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 51);
  EXPECT_EQ(map->framesSeen.back(), 50);
  // Counter values 0 to 50 make 51 frames applied, and 80 - 51 = 29 stay queued. The frame that
  // sets the end flag is itself completed and counted.
  EXPECT_EQ(exchange->queue.size(), 29u) << "the frames after the end stay unapplied";
  for (int i = 0; i < 10; ++i) logic->updateLogic(L);
  EXPECT_EQ(map->framesSeen.back(), 50) << "no logic after the end";
  EXPECT_EQ(exchange->queue.size(), 29u);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 61) << "the counter goes on one per due frame";
}

// Holds from the given counter value onward, not just at it, so a catch-up cannot slip past the
// limit.
class HoldAt : public FrameLoopObserver {
 public:
  explicit HoldAt(int frame) : m_frame(frame) {}
  bool HoldCatchUp() override { return GameData::g_uGameLogicFrame >= m_frame; }

 private:
  int m_frame;
};

// The host's frame limit or stop request holds a catch-up after any frame;
// the frames left wait and run later, in order.
TEST_F(LoopFixture, TheObserverHoldsACatchUpAndTheRestRunLater) {
  auto exchange = std::make_shared<FakeLiveExchange>();
  exchange->Arrive(1, 100);
  Start(exchange);
  HoldAt hold(30);
  loop().SetObserver(&hold);
  logic->updateLogic(3 * L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 30);
  EXPECT_EQ(exchange->HandledFrame(), 30);
  // The loop was given the address of a local, while the battle belongs to the fixture and
  // outlives the test body. Detaching also lets the remaining 70 frames run down to 2, which gives
  // 98.
  loop().SetObserver(nullptr);
  logic->updateLogic(0);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 98) << "caught up to 2 waiting in the next rendered frame";
  EXPECT_EQ(exchange->HandledFrame(), 98);
}

TEST_F(LoopFixture, ReplayRunsOneFramePerDueTimeWithAClockOfRaw273PerFrame) {
  auto exchange = std::make_shared<FakeLiveExchange>();
  exchange->Arrive(1, 20);
  GameData::g_bRplayMode = true;
  Start(exchange);
  logic->updateLogic(3 * L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 1) << "no catch-up in a replay";
  for (int i = 0; i < 9; ++i) logic->updateLogic(L);
  EXPECT_EQ(GameData::g_uGameLogicFrame, 10);
  EXPECT_EQ(GameData::g_fixGameLogicTime.m_rawValue, 10 * 273);
  EXPECT_EQ(exchange->adds, 0) << "nothing is sent in a replay";
  EXPECT_EQ(exchange->udpUpdates, 0);

  GameData::g_bBattleEnd = true;
  logic->updateLogic(L);
  EXPECT_EQ(exchange->endGames, 0) << "a replay does not take part in the end exchange";
  EXPECT_EQ(GameData::g_uGameLogicFrame, 11);
}

TEST_F(LoopFixture, TheLoadingScreenClosesOnceWhenTheBattleHasCaughtUp) {
  auto notifications = std::make_shared<RecordingNotifications>();
  notifications->registered = "Battle3V3LoadMediator";
  BattleServices services = BattleServices::Headless();
  services.notifications = notifications;
  BattleServices::Install(services);
  auto exchange = std::make_shared<FakeLiveExchange>();
  exchange->currentFrame = 3;
  exchange->Arrive(1, 10);
  Start(exchange);
  logic->updateLogic(3 * L);  // runs frames 1 to 8: the counter reaches 3
  logic->updateLogic(L);
  EXPECT_EQ(notifications->sent, (std::vector<std::string>{"Battle3V3LoadMediator.CLOSE"}));
  EXPECT_TRUE(loop().CloseLoading());

  notifications->registered.clear();
  auto second = std::make_shared<FakeLiveExchange>();
  second->currentFrame = 0;
  second->Arrive(1, 1);
  Start(second);
  logic->updateLogic(3 * L);
  EXPECT_TRUE(loop().CloseLoading()) << "set even when no loading screen is registered";
  EXPECT_EQ(notifications->sent.size(), 1u);
}

// --- rates, through the whole set-up ---

struct RunTrace {
  // One digest per logic frame, so two runs can be compared frame by frame and not just at their
  // end.
  std::vector<std::uint64_t> digests;
  Packet::GameInitPacket applied;
};

// Runs a whole recorded battle with the given rendered frame times. The resources are declared
// before the session and so are destroyed after it. Each scripted operation carries its own frame
// number as x and its negative as y, so one applied in the wrong frame shows up in the recording.
RunTrace RunAt(const std::vector<float>& dts, int frames) {
  battletest::TestResources resources;
  BattleSession session;
  BattleSessionOptions options;
  options.serverConfig = battletest::SingleConfig();
  // Needed because Recording() is dereferenced after the run. Its packet is copied into the trace,
  // as the session ends with this function.
  options.record = true;
  for (int f : {47, 48, 60, 61, 62, 90}) {
    Packet::SingleFramePacket frame;
    frame.set_frame(f);
    auto* op = frame.add_ops();
    op->set_playerid(1001);
    op->set_x(f);
    op->set_y(-f);
    options.script.Add(frame);
  }
  session.SetUp(battletest::SingleSetUp(), std::move(options));
  RunTrace trace;
  trace.digests = battletest::RunDigests(session, frames, dts);
  trace.applied = session.Recording()->packet;
  return trace;
}

TEST(LockStepRates, AnyRenderedRateGivesTheSameLogicFrames) {
  const int frames = 150;
  const RunTrace at60 = RunAt({1.0f / 60}, frames);
  ASSERT_EQ(at60.digests.size(), static_cast<std::size_t>(frames));
  // Index 0 holds one extra entry ahead of the played frames, so frame i is found at index i.
  ASSERT_EQ(at60.applied.frames_size(), frames + 1);
  for (int i = 1; i <= frames; ++i) EXPECT_EQ(at60.applied.frames(i).frame(), i);
  EXPECT_EQ(at60.applied.frames(60).ops_size(), 1);
  EXPECT_EQ(at60.applied.frames(60).ops(0).x(), 60);

  // At 1/10 s each rendered frame is about 1.5 frame lengths, and 1.5 s is over 22. Such gaps lose
  // time but no logic frames, so the run takes longer on the clock and the sequence of frames must
  // still match.
  const std::vector<std::vector<float>> rates = {
      {1.0f / 30}, {1.0f / 144}, {1.0f / 10},
      // irregular, with stalls of a third of a second and of 1.5 s
      {0.001f, 0.016f, 0.05f, 0.3f, 0.0f, 0.033f, 1.5f, 0.008f, 0.02f}};
  for (const auto& dts : rates) {
    const RunTrace other = RunAt(dts, frames);
    EXPECT_EQ(other.digests, at60.digests) << "first dt " << dts[0];
    EXPECT_TRUE(Packet::Equals(other.applied, at60.applied)) << "first dt " << dts[0];
  }
}

}  // namespace
}  // namespace HotFix_Common
