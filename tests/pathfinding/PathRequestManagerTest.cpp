// The path-request manager: one instance per battle, the shortcuts without
// one, and deferred delivery.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "TestGrids.h"
#include "battle/ports/LogTools.h"
#include "pathfinding/AStarPath.h"
#include "pathfinding/PathRequestManager.h"

namespace {

using namespace HotFix_Common;
using pftest::Centre;
using pftest::GridFromPicture;

// Drives PathRequestManager through its static calls, first without an instance and then with one
// made by Init, and checks AStarPath separately at the end. RequestPathSync returns its result
// directly, while RequestPath stores a result that a later Update hands to the callback. The
// instance and the LogTools settings outlive a test, so the fixture resets the manager on both
// sides of each test. Clearing the log sink matters as well, because one test installs a sink that
// refers to its own local vector.
class PathRequestManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { PathRequestManager::Reset(); }
  void TearDown() override {
    PathRequestManager::Reset();
    LogTools::SetVerbose(false);
    LogTools::SetInfoSink({});
  }
};

TEST_F(PathRequestManagerTest, WithoutAnInstanceEveryShortcutAnswersItsDefault) {
  std::vector<std::string> log;
  LogTools::SetVerbose(true);
  LogTools::SetInfoSink([&](std::string_view m) { log.emplace_back(m); });
  const FixVector3 p(3, 0, 4);
  EXPECT_EQ(PathRequestManager::GetNodeRadius(), Fix64::Zero);
  // With no grid to ask, a point counts as walkable, although a path request fails.
  EXPECT_TRUE(PathRequestManager::CheckWalkable(p));
  EXPECT_EQ(PathRequestManager::GetNewPosition(p, FixVector3(1, 0, 0), Fix64(5)), p);
  EXPECT_EQ(PathRequestManager::NodeFormXY(0, 0), nullptr);
  EXPECT_EQ(PathRequestManager::NodeFromWorldPoint(p), nullptr);
  EXPECT_EQ(PathRequestManager::GetRandomPosition(), FixVector3::Zero);
  EXPECT_EQ(PathRequestManager::GetRandomWalkablePositionInZone(1, 1), FixVector3::Zero);
  const PathResult r = PathRequestManager::RequestPathSync(PathRequest{p, FixVector3::Zero, {}});
  EXPECT_FALSE(r.success);
  EXPECT_TRUE(r.path.empty());
  // The callback fails the test if it runs: without an instance the request is dropped, not
  // answered with a failure.
  PathRequestManager::RequestPath(PathRequest{p, FixVector3::Zero, [](auto&&...) { FAIL(); }});
  PathRequestManager::UpdateInstance();
  // An instance without a pathfinder says so each frame.
  PathRequestManager::Init();
  ASSERT_NE(PathRequestManager::instance(), nullptr);
  PathRequestManager::instance()->Update();
  // The sink has recorded since the start of the test, so this also shows that no shortcut above
  // added a message beyond these two.
  EXPECT_EQ(log, (std::vector<std::string>{"instance.pathfinding is null", "instance.pathfinding is null"}));
}

TEST_F(PathRequestManagerTest, ShortcutsForwardToTheBattlesGrid) {
  auto t = GridFromPicture({"....", ".##.", "...."});
  PathRequestManager::Init(t);
  EXPECT_EQ(PathRequestManager::GetNodeRadius(), Fix64(0.5f));
  EXPECT_FALSE(PathRequestManager::CheckWalkable(Centre(*t, 1, 1)));
  EXPECT_TRUE(PathRequestManager::CheckWalkable(Centre(*t, 0, 1)));
  EXPECT_EQ(PathRequestManager::NodeFormXY(2, 1), t->NodeFormXY(2, 1));
  // The picture is four nodes wide, so x = 4 is the first column outside it.
  EXPECT_EQ(PathRequestManager::NodeFormXY(4, 1), nullptr);
  EXPECT_EQ(PathRequestManager::NodeFromWorldPoint(Centre(*t, 3, 2)), t->NodeFormXY(3, 2));
  // The node to the right, (1, 1), is blocked, so the move of 3 gives back its starting point.
  EXPECT_EQ(PathRequestManager::GetNewPosition(Centre(*t, 0, 1), FixVector3(1, 0, 0), Fix64(3)), Centre(*t, 0, 1));
  SRandom::seed(3);
  EXPECT_TRUE(t->NodeFromWorldPoint(PathRequestManager::GetRandomPosition())->walkable);
  const PathResult r = PathRequestManager::RequestPathSync(PathRequest{Centre(*t, 0, 1), Centre(*t, 3, 1), {}});
  EXPECT_TRUE(r.success);
  // A separate pathfinder on the same grid gives the expected path. The straight row is blocked at
  // x = 1 and 2, so the path has to bend.
  Pathfinding direct(t);
  EXPECT_EQ(r.path, direct.FindPath(PathRequest{Centre(*t, 0, 1), Centre(*t, 3, 1), {}}).path);
}

TEST_F(PathRequestManagerTest, EachBattleGetsAFreshInstanceSizedToItsGrid) {
  auto small = GridFromPicture({"...", "...", "..."});
  PathRequestManager::Init(small);
  int stale = 0;
  PathRequestManager::RequestPath(PathRequest{Centre(*small, 0, 0), Centre(*small, 2, 2), [&](auto&&...) { ++stale; }});
  // The result is already waiting here although no update has run: the search happens at the
  // request and just the delivery is deferred.
  ASSERT_EQ(PathRequestManager::instance()->QueuedResults(), 1u);

  // The next battle, on a larger grid: nothing of the first one survives.
  auto large = GridFromPicture(std::vector<std::string>(5, std::string(30, '.')));
  PathRequestManager::Init(large);
  EXPECT_EQ(PathRequestManager::instance()->QueuedResults(), 0u);
  // If the old queue had survived Init, this step would run the first battle's callback and raise
  // stale.
  PathRequestManager::instance()->Update();
  EXPECT_EQ(stale, 0);
  // Ends at the last of 30 x 5 = 150 nodes. Search storage still sized for the first grid's 9
  // nodes could not hold it.
  const PathResult r = PathRequestManager::RequestPathSync(PathRequest{Centre(*large, 0, 0), Centre(*large, 29, 4), {}});
  ASSERT_TRUE(r.success);
  EXPECT_EQ(r.path.back(), Centre(*large, 29, 4));
  EXPECT_EQ(PathRequestManager::NodeFormXY(29, 4), large->NodeFormXY(29, 4));

  PathRequestManager::Reset();
  EXPECT_EQ(PathRequestManager::instance(), nullptr);
}

TEST_F(PathRequestManagerTest, APathfinderFollowsItsGridWhenRebuiltAtAnotherSize) {
  auto t = GridFromPicture({"...", "..."});
  Pathfinding pf(t);
  ASSERT_TRUE(pf.FindPath(PathRequest{Centre(*t, 0, 0), Centre(*t, 2, 1), {}}).success);
  // World size and bytes must change together, since CreateGrid rejects a byte count that differs
  // from the node count, here 12 x 7 = 84.
  t->gridWorldSize = {12.0f, 7.0f};
  t->data.assign(12 * 7, 1);
  t->CreateGrid();
  const PathResult r = pf.FindPath(PathRequest{Centre(*t, 0, 0), Centre(*t, 11, 6), {}});
  EXPECT_TRUE(r.success);
  // Index 83 is the end node. From (0, 0) to (11, 6) takes 6 diagonal steps and 5 straight ones:
  // 84 + 50 = 134, with no penalties on open ground.
  EXPECT_EQ(pf.SearchState(12 * 7 - 1).gCost, 14 * 6 + 10 * 5);
}

TEST_F(PathRequestManagerTest, DeferredResultsArriveInTheNextStepOutsideTheLock) {
  auto t = GridFromPicture({".....", ".....", "....."});
  PathRequestManager::Init(t);
  std::vector<std::string> delivered;
  // Makes a callback that keeps its own copy of the name but refers to delivered, which must
  // therefore outlive the queued results.
  auto record = [&](std::string name) {
    return [&delivered, name](const std::vector<FixVector3>& path, bool ok, Fix64 value) {
      EXPECT_EQ(value, Fix64::Zero);
      delivered.push_back(name + (ok ? ":ok" : ":no") + (path.empty() ? ":empty" : ""));
    };
  };
  PathRequestManager::RequestPath(PathRequest{Centre(*t, 0, 0), Centre(*t, 4, 2), record("a")});
  // Start and end are the same node. The expected "b:ok" without ":empty" means that such a path
  // succeeds and still holds a point.
  PathRequestManager::RequestPath(PathRequest{Centre(*t, 0, 0), Centre(*t, 0, 0), record("b")});
  EXPECT_TRUE(delivered.empty());

  // A callback that asks again: its request is searched and queued at once
  // (which takes the queue's lock), and delivered by the following step.
  PathRequestManager::RequestPath(PathRequest{Centre(*t, 4, 0), Centre(*t, 0, 2), [&](auto&&...) {
                                                delivered.push_back("c");
                                                PathRequestManager::RequestPath(
                                                    PathRequest{Centre(*t, 0, 0), Centre(*t, 1, 0), record("d")});
                                              }});
  // Runs on a second thread so that a deadlock shows up as a timeout instead of hanging the test
  // here.
  auto step = std::async(std::launch::async, [] { PathRequestManager::UpdateInstance(); });
  if (step.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "delivery deadlocked: callbacks run under the queue's lock";
    // Returning is not possible: the destructor of a future from std::async waits for its thread,
    // which would be stuck for good.
    std::abort();
  }
  // Waits for the thread to finish, so delivered can be read below without a race.
  step.get();
  // "d" was requested during this step but is absent, which shows that an update does not deliver
  // results queued by its own callbacks.
  EXPECT_EQ(delivered, (std::vector<std::string>{"a:ok", "b:ok", "c"}));
  PathRequestManager::UpdateInstance();
  EXPECT_EQ(delivered.back(), "d:ok");
  // An update with nothing queued: the count stays at 4, so no result is delivered twice.
  PathRequestManager::UpdateInstance();
  EXPECT_EQ(delivered.size(), 4u);
}

TEST(AStarPathTest, ThresholdZeroAppendsTheEnd) {
  const std::vector<FixVector3> waypoints{FixVector3(1, 0, 0), FixVector3(2, 0, 0), FixVector3(2, 0, 3)};
  const FixVector3 end(2, 0, 3);
  // The end equals the last waypoint, yet a threshold of zero still appends it, giving 4 points
  // and a finish index of 3.
  const AStarPath exact(waypoints, end, Fix64::Zero);
  EXPECT_EQ(exact.lookPoints.size(), 4u);
  EXPECT_EQ(exact.lookPoints.back(), end);
  EXPECT_EQ(exact.finishLineIndex, 3);
  // The distance from the last waypoint to the end is 0, within the threshold of 1, so the
  // waypoints stay as they are.
  const AStarPath near(waypoints, end, Fix64(1));
  EXPECT_EQ(near.lookPoints, waypoints);
  EXPECT_EQ(near.finishLineIndex, 2);
}

}  // namespace
