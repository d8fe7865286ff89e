// The A* search: shortest costs against Dijkstra, the exact path among equal
// ones against a literal transcription of the rules and hand-worked
// fixtures, reuse of one pathfinder, failures and grid edges.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>

#include "ReferenceSearch.h"
#include "TestGrids.h"
#include "pathfinding/Pathfinding.h"

namespace {

using namespace HotFix_Common;
using pftest::Centre;
using pftest::GridFromPicture;

PathResult Find(Pathfinding& pf, int sx, int sy, int ex, int ey) {
  const Terrain& t = pf.grid();
  return pf.FindPath(PathRequest{Centre(t, sx, sy), Centre(t, ex, ey), {}});
}

std::vector<std::pair<int, int>> Walked(const Terrain& t, int sx, int sy) {
  std::vector<std::pair<int, int>> out;
  for (int i : pftest::WalkedNodes(t, sx + sy * t.gridSizeX()))
    out.emplace_back(i % t.gridSizeX(), i / t.gridSizeX());
  return out;
}

int WalkedCost(const Terrain& t, int sx, int sy) {
  const auto nodes = pftest::WalkedNodes(t, sx + sy * t.gridSizeX());
  int cost = 0;
  for (std::size_t i = 1; i < nodes.size(); ++i) cost += pftest::StepCost(t, nodes[i - 1], nodes[i]);
  return cost;
}

TEST(AStar, CostsEqualDijkstraOnRandomGrids) {
  std::mt19937 rng(2024);
  int found = 0, unreachable = 0;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    const int w = 8 + static_cast<int>(seed % 23), h = 6 + static_cast<int>(seed % 17);
    auto t = pftest::RandomGrid(w, h, 0.05 + 0.01 * (seed % 30), 0.15, seed);
    Pathfinding pf(t);
    for (int q = 0; q < 25; ++q) {
      const int sx = static_cast<int>(rng() % static_cast<unsigned>(w)), sy = static_cast<int>(rng() % static_cast<unsigned>(h));
      const int ex = static_cast<int>(rng() % static_cast<unsigned>(w)), ey = static_cast<int>(rng() % static_cast<unsigned>(h));
      const PathResult r = Find(pf, sx, sy, ex, ey);
      const int best = pftest::ShortestCost(*t, sx, sy, ex, ey);
      ASSERT_EQ(r.success, best != INT_MAX) << "seed " << seed << " (" << sx << "," << sy << ")->(" << ex << "," << ey << ")";
      if (!r.success) {
        EXPECT_TRUE(r.path.empty());
        ++unreachable;
        continue;
      }
      ++found;
      EXPECT_EQ(WalkedCost(*t, sx, sy), best) << "seed " << seed;
      // Every step goes to a walkable neighbour.
      const auto nodes = Walked(*t, sx, sy);
      for (std::size_t i = 1; i < nodes.size(); ++i) {
        EXPECT_LE(std::abs(nodes[i].first - nodes[i - 1].first), 1);
        EXPECT_LE(std::abs(nodes[i].second - nodes[i - 1].second), 1);
        EXPECT_TRUE(t->NodeFormXY(nodes[i].first, nodes[i].second)->walkable);
      }
      EXPECT_EQ(nodes.back(), std::make_pair(ex, ey));
      EXPECT_EQ(r.path.back(), Centre(*t, ex, ey));
    }
  }
  EXPECT_GT(found, 900);
  EXPECT_GT(unreachable, 20);
}

TEST(AStar, FindsExactlyThePathOfTheRulesAmongEqualOnes) {
  // Open fields and sparse obstacles are full of equally short paths; the
  // literal transcription fixes which one every client finds.
  std::mt19937 rng(77);
  int compared = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const int w = 5 + static_cast<int>(seed % 20), h = 4 + static_cast<int>(seed % 13);
    auto t = pftest::RandomGrid(w, h, (seed % 4) * 0.07, (seed % 3) * 0.1, seed * 31);
    Pathfinding pf(t);
    pftest::LiteralAStar literal(*t);
    for (int q = 0; q < 30; ++q) {
      const int sx = static_cast<int>(rng() % static_cast<unsigned>(w)), sy = static_cast<int>(rng() % static_cast<unsigned>(h));
      const int ex = static_cast<int>(rng() % static_cast<unsigned>(w)), ey = static_cast<int>(rng() % static_cast<unsigned>(h));
      const auto want = literal.FindPath(sx, sy, ex, ey);
      const PathResult r = Find(pf, sx, sy, ex, ey);
      ASSERT_EQ(r.success, !want.empty());
      if (!r.success) continue;
      ASSERT_EQ(Walked(*t, sx, sy), want) << "seed " << seed << " (" << sx << "," << sy << ")->(" << ex << "," << ey << ")";
      ++compared;
    }
  }
  EXPECT_GT(compared, 800);
}

TEST(AStar, TieBreaksOnAnOpenGridAsWorkedByHand) {
  // 3 x 3, (0,0) to (2,1): (1,0) and (1,1) both have fCost 24; (1,1) has the
  // lower hCost, is expanded first and reaches the end first.
  auto t = GridFromPicture({"...", "...", "..."});
  Pathfinding pf(t);
  const PathResult r = Find(pf, 0, 0, 2, 1);
  ASSERT_TRUE(r.success);
  EXPECT_EQ(Walked(*t, 0, 0), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}}));
  EXPECT_EQ(r.path, (std::vector<FixVector3>{Centre(*t, 1, 1), Centre(*t, 2, 1), Centre(*t, 2, 1)}));

  // Through the gap beside a wall: of the equal detours, the one whose
  // diagonal steps lower hCost soonest comes out of the heap first, and
  // every turn is a look point.
  auto wall = GridFromPicture({".....", "..#..", "....."});
  Pathfinding pw(wall);
  const PathResult around = Find(pw, 0, 1, 4, 1);
  ASSERT_TRUE(around.success);
  EXPECT_EQ(Walked(*wall, 0, 1), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 1}}));
  EXPECT_EQ(around.path, (std::vector<FixVector3>{Centre(*wall, 1, 1), Centre(*wall, 2, 0), Centre(*wall, 3, 1),
                                                  Centre(*wall, 4, 1), Centre(*wall, 4, 1)}));
}

TEST(AStar, StraightRunHasNoIntermediatePoints) {
  auto t = GridFromPicture({"..........", "..........", ".........."});
  Pathfinding pf(t);
  const FixVector3 end = Centre(*t, 8, 1) + FixVector3(0.2f, 0.0f, 0.1f);
  const PathResult r = pf.FindPath(PathRequest{Centre(*t, 1, 1), end, {}});
  ASSERT_TRUE(r.success);
  EXPECT_EQ(r.path, (std::vector<FixVector3>{Centre(*t, 2, 1), Centre(*t, 8, 1), end}));
}

TEST(AStar, StartAndEndInOneNode) {
  auto t = GridFromPicture({"...", "..."});
  Pathfinding pf(t);
  const FixVector3 end = Centre(*t, 1, 1) + FixVector3(0.3f, 0.0f, -0.2f);
  const PathResult r = pf.FindPath(PathRequest{Centre(*t, 1, 1), end, {}});
  EXPECT_TRUE(r.success);
  EXPECT_EQ(r.path, (std::vector<FixVector3>{Centre(*t, 1, 1), Centre(*t, 1, 1), end}));
  EXPECT_EQ(r.ToString(), "[{0,0,0.5}{0,0,0.5}{0.2998046875,0,0.300048828125}]");
}

TEST(AStar, BlockedStartOrEndFailsAtOnce) {
  auto t = GridFromPicture({"..#", "#..", "..."});
  Pathfinding pf(t);
  for (auto [sx, sy, ex, ey] : {std::array{2, 0, 0, 0}, std::array{0, 0, 0, 1}, std::array{0, 1, 2, 0}}) {
    const PathResult r = Find(pf, sx, sy, ex, ey);
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.path.empty());
  }
  // The start's parent and cost are still written, before the check.
  const int start = 0 + 1 * 3;  // (0, 1), the last search's start
  EXPECT_EQ(pf.SearchState(start).parent, start);
  EXPECT_EQ(pf.SearchState(start).gCost, 0);
}

TEST(AStar, EnclosedEndIsUnreachable) {
  auto t = GridFromPicture({
      ".......",
      ".#####.",
      ".#...#.",
      ".#...#.",
      ".#####.",
  });
  Pathfinding pf(t);
  EXPECT_FALSE(Find(pf, 0, 0, 3, 3).success);
  EXPECT_FALSE(Find(pf, 3, 3, 6, 0).success);
  EXPECT_TRUE(Find(pf, 2, 2, 4, 3).success);
  EXPECT_TRUE(Find(pf, 0, 4, 6, 4).success);
}

TEST(AStar, DiagonalsSlipBetweenBlockedCorners) {
  auto t = GridFromPicture({".#", "#."});
  Pathfinding pf(t);
  const PathResult r = Find(pf, 0, 0, 1, 1);
  ASSERT_TRUE(r.success);
  EXPECT_EQ(Walked(*t, 0, 0), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
}

TEST(AStar, PenalisedGroundIsWalkedAround) {
  auto t = GridFromPicture({".....", "..~..", "....."});
  Pathfinding pf(t);
  ASSERT_TRUE(Find(pf, 0, 1, 4, 1).success);
  EXPECT_EQ(WalkedCost(*t, 0, 1), 48);  // 10 + 14 + 14 + 10 beats 40 + 10 straight through
  for (auto [x, y] : Walked(*t, 0, 1)) EXPECT_FALSE(x == 2 && y == 1);
  // With no way around, the penalty is paid.
  auto corridor = GridFromPicture({"##~##", "#.~.#", "##~##"});
  Pathfinding pc(corridor);
  ASSERT_TRUE(Find(pc, 1, 1, 3, 1).success);
  EXPECT_EQ(WalkedCost(*corridor, 1, 1), 30);
}

TEST(AStar, PointsOffTheGridUseTheNearestEdgeNodes) {
  auto t = GridFromPicture({"....", "....", "...."});
  Pathfinding pf(t);
  const FixVector3 farEnd(500.0f, 0.0f, 500.0f);
  const PathResult r = pf.FindPath(PathRequest{FixVector3(-500.0f, 3.0f, -500.0f), farEnd, {}});
  ASSERT_TRUE(r.success);
  EXPECT_EQ(Walked(*t, 0, 0).back(), std::make_pair(3, 2));
  EXPECT_EQ(r.path.back(), farEnd);
  const PathResult sentinel = pf.FindPath(PathRequest{FixVector3::Infinity, FixVector3(Fix64::MaxValue, Fix64::MaxValue, Fix64::MaxValue), {}});
  EXPECT_TRUE(sentinel.success);
}

TEST(AStar, PathsAlongTheGridEdges) {
  auto t = GridFromPicture({
      "........",
      "#######.",
      "........",
  });
  Pathfinding pf(t);
  const PathResult r = Find(pf, 0, 0, 0, 2);
  ASSERT_TRUE(r.success);
  EXPECT_EQ(WalkedCost(*t, 0, 0), pftest::ShortestCost(*t, 0, 0, 0, 2));
  EXPECT_EQ(r.path, (std::vector<FixVector3>{Centre(*t, 1, 0), Centre(*t, 6, 0), Centre(*t, 7, 1), Centre(*t, 6, 2),
                                             Centre(*t, 0, 2), Centre(*t, 0, 2)}));
}

TEST(AStar, OnePathfinderRepeatedGivesWhatAFreshOneGives) {
  auto t = pftest::RandomGrid(40, 30, 0.2, 0.1, 99);
  Pathfinding reused(t);
  std::mt19937 rng(5);
  for (int q = 0; q < 200; ++q) {
    const int sx = static_cast<int>(rng() % 40), sy = static_cast<int>(rng() % 30);
    const int ex = static_cast<int>(rng() % 40), ey = static_cast<int>(rng() % 30);
    const PathResult a = Find(reused, sx, sy, ex, ey);
    const std::vector<int> walkedA = t->path();
    Pathfinding fresh(t);
    const PathResult b = Find(fresh, sx, sy, ex, ey);
    ASSERT_EQ(a.success, b.success) << q;
    ASSERT_EQ(a.path, b.path) << q;
    if (a.success) {
      ASSERT_EQ(walkedA, t->path()) << q;
    }
  }
}

TEST(AStar, CostsAndParentsOfEarlierSearchesAreNotReset) {
  // Two rooms joined by nothing: the second search never reaches the first
  // room, whose nodes keep what the first search wrote.
  auto t = GridFromPicture({"....#....", "....#....", "....#...."});
  Pathfinding pf(t);
  ASSERT_TRUE(Find(pf, 0, 0, 3, 2).success);
  const int probe = 2 + 1 * 9;
  const SearchNode before = pf.SearchState(probe);
  EXPECT_GT(before.gCost, 0);
  ASSERT_TRUE(Find(pf, 5, 0, 8, 2).success);
  EXPECT_EQ(pf.SearchState(probe).gCost, before.gCost);
  EXPECT_EQ(pf.SearchState(probe).hCost, before.hCost);
  EXPECT_EQ(pf.SearchState(probe).parent, before.parent);
}

TEST(AStar, StraightLineSteppingStopsBeforeWalls) {
  auto t = GridFromPicture({"........", ".....#..", "........"});
  Pathfinding pf(t);
  const FixVector3 start = Centre(*t, 2, 1);
  // Half-node steps: 3.0, 3.5, 4.0, 4.5 relative to the grid's left edge; 5.0 is the wall.
  EXPECT_EQ(pf.GetNewPosition(start, FixVector3(1, 0, 0), Fix64(10)), start + FixVector3(2.0f, 0.0f, 0.0f));
  // A last step shorter than half a node.
  EXPECT_EQ(pf.GetNewPosition(start, FixVector3(1, 0, 0), Fix64(0.7f)), start + FixVector3(Fix64(0.7f), Fix64::Zero, Fix64::Zero));
  // Away from the wall it walks the whole way, and off the grid onto the
  // clamped edge nodes.
  EXPECT_EQ(pf.GetNewPosition(start, FixVector3(-1, 0, 0), Fix64(1)), start - FixVector3(1, 0, 0));
  EXPECT_EQ(pf.GetNewPosition(start, FixVector3(-1, 0, 0), Fix64(5)), start - FixVector3(5, 0, 0));
  // Nothing to walk, or no way to move: the start itself, at once.
  EXPECT_EQ(pf.GetNewPosition(start, FixVector3(1, 0, 0), Fix64(-3)), start);
  EXPECT_EQ(pf.GetNewPosition(start, FixVector3::Zero, Fix64::MaxValue), start);
  // From a blocked start onto walkable ground: only the points stepped onto count.
  const FixVector3 onWall = Centre(*t, 5, 1) + FixVector3(0.0f, 0.0f, 0.25f);
  EXPECT_EQ(pf.GetNewPosition(onWall, FixVector3(0, 0, 1), Fix64(1)), onWall + FixVector3(0, 0, 1));
  EXPECT_TRUE(pf.CheckWalkable(start));
  EXPECT_FALSE(pf.CheckWalkable(Centre(*t, 5, 1)));
}

}  // namespace

namespace {

TEST(AStar, SeesGridEditsMadeAfterItWasMade) {
  auto t = GridFromPicture({"...", "...", "..."});
  Pathfinding pf(t);
  ASSERT_TRUE(Find(pf, 0, 1, 2, 1).success);
  for (int y = 0; y < 3; ++y) t->SetNode(1, y, false, false, 10);
  EXPECT_FALSE(Find(pf, 0, 1, 2, 1).success);
  t->SetNode(1, 2, true, true, 0);
  ASSERT_TRUE(Find(pf, 0, 1, 2, 1).success);
  EXPECT_EQ(Walked(*t, 0, 1), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 1}}));
  t->SetNode(1, 2, true, true, 10);
  ASSERT_TRUE(Find(pf, 0, 1, 2, 1).success);
  EXPECT_EQ(WalkedCost(*t, 0, 1), 38);
  EXPECT_FALSE(t->SetNode(3, 0, true, true, 0));
}

}  // namespace
