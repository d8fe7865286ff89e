// The set-up taken a step at a time, as the battle screen takes it over its
// loading frames: the same battle as SetUp in one call, steps refused out of
// order, a refusal in the middle that leaves nothing, the grid's progress.

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/BattleSetupError.h"
#include "battle/GameData.h"
#include "battle/ports/ConfigDataUtils.h"
#include "battle/ports/LogTools.h"
#include "maps/MapObject.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {
namespace {

using Step = BattleSession::SetUpStep;

// The configuration store outlives battles: each test starts and ends
// with an empty one.
class SessionSteps : public ::testing::Test {
 protected:
  SessionSteps() { ConfigDataUtils::Instance().Clear(); }
  ~SessionSteps() override { ConfigDataUtils::Instance().Clear(); }
  battletest::TestResources resources;
};

BattleSessionOptions Options() {
  BattleSessionOptions options;
  options.serverConfig = battletest::SingleConfig();
  return options;
}

// Every step, one call at a time, with the grid's progress collected.
void RunSteps(BattleSession& session, const Packet::GameInitPacket& setUp, std::vector<float>* progress = nullptr,
              int* gridSteps = nullptr) {
  session.Begin(setUp, Options());
  session.ChooseMap();
  session.LoadLevel();
  session.InitMap();
  session.StartGrid([progress](float v) {
    if (progress) progress->push_back(v);
  });
  int steps = 1;
  while (!session.GridStep()) ++steps;
  if (gridSteps) *gridSteps = steps;
  session.StartBattle();
}

TEST_F(SessionSteps, OneStepAtATimeIsTheBattleOfOneCall) {
  for (const auto& setUp : {battletest::SingleSetUp(), battletest::ThreeVThreeSetUp()}) {
    BattleSession session;
    session.SetUp(setUp, Options());
    const auto whole = battletest::RunDigests(session, 90, {1.0f / 60});
    session.Teardown();

    RunSteps(session, setUp);
    EXPECT_TRUE(session.IsSetUp());
    EXPECT_EQ(session.LastStep(), Step::Started);
    EXPECT_EQ(battletest::RunDigests(session, 90, {1.0f / 60}), whole) << setUp.gametype();
  }
}

TEST_F(SessionSteps, TheStepsGoInTheirOrderOnly) {
  BattleSession session;
  EXPECT_THROW(session.ChooseMap(), std::logic_error) << "nothing begun";
  session.Begin(battletest::SingleSetUp(), Options());
  EXPECT_EQ(session.LastStep(), Step::Begun);
  EXPECT_FALSE(session.IsSetUp());
  EXPECT_THROW(session.LoadLevel(), std::logic_error);
  EXPECT_THROW(session.StartBattle(), std::logic_error);
  EXPECT_THROW(session.Step(1.0f / 60), std::logic_error) << "no logic before the start";
  session.ChooseMap();
  ASSERT_NE(GameData::g_map, nullptr);
  EXPECT_EQ(GameData::g_nMaxEnergy, 99);
  EXPECT_THROW(session.ChooseMap(), std::logic_error) << "a step runs once";
  session.LoadLevel();
  session.InitMap();
  EXPECT_THROW(session.GridStep(), std::logic_error) << "the grid is started first";
  session.StartGrid();
  while (!session.GridStep()) {
  }
  EXPECT_TRUE(session.GridStep()) << "a built grid stays built";
  session.StartBattle();
  EXPECT_TRUE(session.IsSetUp());

  // Tearing down half a set-up leaves nothing either.
  session.Begin(battletest::SingleSetUp(), Options());
  session.ChooseMap();
  session.Teardown();
  EXPECT_EQ(session.LastStep(), Step::None);
  EXPECT_EQ(GameData::g_map, nullptr);
  BattleSession other;
  EXPECT_NO_THROW(other.SetUp(battletest::SingleSetUp(), Options())) << "the process is free for a battle";
}

TEST_F(SessionSteps, ARefusalInTheMiddleReleasesTheBattle) {
  LogTools::SetErrorSink([](std::string_view) {});
  struct SinkReset {
    ~SinkReset() { LogTools::SetErrorSink({}); }
  } sinkReset;
  struct Row {
    const char* what;
    Packet::GameInitPacket setUp;
    Step failsAfter;  // the last step that went through
  };
  auto unknownRoom = battletest::SingleSetUp();
  unknownRoom.set_gametype(static_cast<Packet::RoomType>(9));
  auto missingMap = battletest::SingleSetUp();
  missingMap.set_map(9);
  for (const Row& row : {Row{"unknown room type", unknownRoom, Step::None},
                         Row{"no scene for map 9", missingMap, Step::MapChosen}}) {
    BattleSession session;
    Step reached = Step::None;
    bool refused = false;
    try {
      session.Begin(row.setUp, Options());
      reached = Step::Begun;
      session.ChooseMap();
      reached = Step::MapChosen;
      session.LoadLevel();
    } catch (const BattleSetupError&) {
      refused = true;
    }
    EXPECT_EQ(reached, row.failsAfter) << row.what;
    EXPECT_TRUE(refused) << row.what;
    EXPECT_EQ(session.LastStep(), Step::None) << row.what;
    EXPECT_EQ(GameData::g_map, nullptr) << row.what;
    EXPECT_EQ(Scene::Current().ObjectCount(), 0u) << row.what;
    EXPECT_THROW(session.InitMap(), std::logic_error) << row.what << ": nothing to go on with";
  }
}

TEST_F(SessionSteps, TheGridReportsItsProgressAColumnAStep) {
  // The three-against-three map's grid comes from its grid bytes, a column
  // at a time.
  BattleSession session;
  std::vector<float> progress;
  int steps = 0;
  RunSteps(session, battletest::ThreeVThreeSetUp(), &progress, &steps);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(steps, static_cast<int>(progress.size()) + 1) << "the first step makes the nodes";
  EXPECT_EQ(progress.front(), 0.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_LT(progress.back(), 1.0f);
  EXPECT_TRUE(PathRequestManager::CheckWalkable(FixVector3::Zero)) << "the grid is in place once built";
}

}  // namespace
}  // namespace HotFix_Common
