// The path grid: sizes, the world-to-node mapping, neighbours, the byte build
// and the rejected settings, and the random positions.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pathfinding/GridError.h"
#include "pathfinding/Terrain.h"
#include "TestGrids.h"

namespace {

using namespace HotFix_Common;
using pftest::GridFromPicture;

// Builds Terrain grids of nodes one unit wide from bytes or text pictures and checks what they
// answer from outside. Settings go into a Terrain, which is then built in one call or step by
// step, and after that nodes are looked up by index, by world point or at random. This helper
// supplies the open 40 x 30 grid that the first tests share. The random tests depend on the global
// SRandom seed, so each sets it before it draws and some compare it afterwards to count draws.
std::shared_ptr<Terrain> Open40x30() {
  TerrainSettings s;
  s.nodeRadius = 0.5f;
  s.gridWorldSize = {40.0f, 30.0f};
  s.data.assign(40 * 30, 3);
  auto t = std::make_shared<Terrain>(s);
  t->CreateGrid();
  return t;
}

TEST(Terrain, SizesFollowRadiusAndWorldSize) {
  auto t = Open40x30();
  EXPECT_EQ(t->gridSizeX(), 40);
  EXPECT_EQ(t->gridSizeY(), 30);
  EXPECT_EQ(t->MaxSize(), 1200);
  EXPECT_EQ(t->nodeDiameter(), Fix64(1));
  EXPECT_EQ(t->gridWidth(), Fix64(40));
  EXPECT_EQ(t->gridHeight(), Fix64(30));
  // Cell centres from the bottom-left corner.
  EXPECT_EQ(t->NodeFormXY(0, 0)->worldPosition, FixVector3(-19.5f, 0.0f, -14.5f));
  // The grid is centred on the origin: its right edge is at 20 and its top edge at 15, and the
  // centre of the last node is half a unit inside both.
  EXPECT_EQ(t->NodeFormXY(39, 29)->worldPosition, FixVector3(19.5f, 0.0f, 14.5f));
}

TEST(Terrain, WorldPointsMapToNodesAndClampAtTheEdges) {
  auto t = Open40x30();
  struct Case {
    FixVector3 p;
    // Expected node; -1 means that only the range is checked.
    int x, y;
  };
  // (0, 0, 0) lies on the boundary between nodes 19 and 20 and belongs to the upper one, while
  // -0.01 falls into the lower one. The height of 5 in that case has no influence.
  const Case cases[] = {
      {FixVector3(-20.0f, 0.0f, -15.0f), 0, 0},
      {FixVector3(19.99f, 0.0f, 14.99f), 39, 29},
      {FixVector3(0.0f, 0.0f, 0.0f), 20, 15},
      {FixVector3(-0.01f, 5.0f, -0.01f), 19, 14},
      {FixVector3(25.0f, 0.0f, -40.0f), 39, 0},
      {FixVector3(-1000.0f, 0.0f, 1000.0f), 0, 29},
      // Far outside: the fixed-point mapping wraps, the clamp still holds.
      {FixVector3(Fix64::MaxValue, Fix64::Zero, Fix64::NegativeInfinity), -1, -1},
  };
  for (const Case& c : cases) {
    const Node* n = t->NodeFromWorldPoint(c.p);
    ASSERT_NE(n, nullptr);
    // These hold for the wrapped point as well, where the exact node is not asserted.
    EXPECT_GE(n->gridX, 0);
    EXPECT_LT(n->gridX, 40);
    EXPECT_GE(n->gridY, 0);
    EXPECT_LT(n->gridY, 30);
    if (c.x >= 0) {
      EXPECT_EQ(n->gridX, c.x) << c.p.ToString();
      EXPECT_EQ(n->gridY, c.y) << c.p.ToString();
    }
  }
  // On a node boundary the truncating fixed-point ratio can fall short and
  // give the lower node: on a grid 3 deep, z = 0.5 gives 2/3 (raw 2730) x 3,
  // just below 2, and z = -0.5 gives 1/3 x 3, just below 1.
  auto three = GridFromPicture({"...", "...", "..."});
  EXPECT_EQ(three->NodeFromWorldPoint(FixVector3(0.0f, 0.0f, 0.5f))->gridY, 1);
  EXPECT_EQ(three->NodeFromWorldPoint(FixVector3(0.0f, 0.0f, -0.5f))->gridY, 0);
  EXPECT_EQ(t->NodeFormXY(-1, 0), nullptr);
  // Index lookup does not clamp: one past the edge is null, unlike a world point beyond it.
  EXPECT_EQ(t->NodeFormXY(40, 0), nullptr);
  EXPECT_EQ(t->NodeFormXY(0, 30), nullptr);
  EXPECT_NE(t->NodeFormXY(39, 29), nullptr);
}

TEST(Terrain, NeighboursInGridOrder) {
  auto t = Open40x30();
  std::vector<const Node*> list{t->NodeFormXY(5, 5)};  // emptied first
  t->GetNeighbours(*t->NodeFormXY(0, 0), list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], t->NodeFormXY(0, 1));
  EXPECT_EQ(list[1], t->NodeFormXY(1, 0));
  EXPECT_EQ(list[2], t->NodeFormXY(1, 1));
  t->GetNeighbours(*t->NodeFormXY(5, 5), list);
  // x runs outside and y inside, with the node itself left out. Searches that walk this list
  // depend on the order when costs are equal.
  const int expected[8][2] = {{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}};
  ASSERT_EQ(list.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], t->NodeFormXY(expected[i][0], expected[i][1]));
}

TEST(Terrain, GridBytesGiveWalkableBuildableAndPenalty) {
  TerrainSettings s;
  s.nodeRadius = 0.5f;
  s.gridWorldSize = {6.0f, 1.0f};
  s.data = {0, 1, 2, 3, 0xFE, 0xFF};
  Terrain t(s);
  std::vector<float> progress;
  t.CreateGrid([&](float p) { progress.push_back(p); });
  struct Want {
    bool walkable, buildable;
    int penalty;
  };
  // The lowest bit makes a node walkable; it is buildable when the two lowest bits are both set.
  // So 2 gives neither, and 0xFE, whose lowest bit is clear, is blocked, while 0xFF counts like 3.
  // Blocked nodes carry a penalty of 10.
  const Want want[] = {{false, false, 10}, {true, false, 0}, {false, false, 10},
                       {true, true, 0},    {false, false, 10}, {true, true, 0}};
  for (int x = 0; x < 6; ++x) {
    const Node& n = *t.NodeFormXY(x, 0);
    EXPECT_EQ(n.walkable, want[x].walkable) << x;
    EXPECT_EQ(n.buildable, want[x].buildable) << x;
    EXPECT_EQ(n.movementPenalty, want[x].penalty) << x;
  }
  // One report per column.
  ASSERT_EQ(progress.size(), 6u);
  EXPECT_FLOAT_EQ(progress[0], 0.0f);
  // Progress is reported as column / width, so the last of 6 columns gives 5/6 and 1 is not
  // reported.
  EXPECT_FLOAT_EQ(progress[5], 5.0f / 6.0f);
}

TEST(Terrain, BuildRunsOneColumnPerStep) {
  TerrainSettings s;
  s.nodeRadius = 0.5f;
  s.gridWorldSize = {3.0f, 2.0f};
  // Row by row: the first three bytes are y = 0, the other three y = 1, which the two checks at
  // the end tell apart.
  s.data = {1, 1, 1, 0, 0, 0};
  Terrain t(s);
  t.StartCreateGrid();
  int steps = 0;
  while (!t.CreateGridStep()) ++steps;
  // The loop counts the calls that return false, so the build takes four calls in all.
  EXPECT_EQ(steps, 3);  // the node array, then columns 0 and 1; column 2 finishes
  EXPECT_TRUE(t.IsBuilt());
  EXPECT_TRUE(t.NodeFormXY(2, 0)->walkable);
  EXPECT_FALSE(t.NodeFormXY(2, 1)->walkable);
}

TEST(Terrain, SettingsThatGiveNoGridAreRejected) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float radius, x, y;
  };
  // With a radius of 0.5, a world of 0.3 is 0.3 nodes wide. With 0.01, a side of 900000 gives 45
  // million nodes, and their square does not fit a 32-bit count.
  const Case cases[] = {
      {0.0f, 40, 30},  {-0.5f, 40, 30}, {nan, 40, 30},   {inf, 40, 30},   {0.5f, 0, 30},
      {0.5f, 40, 0},   {0.5f, -40, 30}, {0.5f, 40, -30}, {0.5f, nan, 30}, {0.5f, 0.3f, 0.3f},  // rounds to 0 nodes
      {1e-5f, 40, 30},                                                                          // below the resolution
      {0.01f, 900000, 900000},                                                                  // far too many nodes
  };
  for (const Case& c : cases) {
    TerrainSettings s;
    s.nodeRadius = c.radius;
    s.gridWorldSize = {c.x, c.y};
    // Construction accepts the bad values; they are judged by Init and by CreateGrid, which both
    // throw.
    Terrain t(s);
    EXPECT_THROW(t.Init(), GridError) << c.radius << " " << c.x << " " << c.y;
    EXPECT_THROW(t.CreateGrid(), GridError);
    EXPECT_FALSE(t.IsBuilt());
    // A rejected grid has no nodes to clamp to, so the lookup gives null.
    EXPECT_EQ(t.NodeFromWorldPoint(FixVector3::Zero), nullptr);
  }
}

TEST(Terrain, GridBytesOfTheWrongLengthAreRejected) {
  // Too few by far, one short and one over. Length 0 is not listed because settings without bytes
  // belong to the build from level geometry.
  for (std::size_t n : {std::size_t{1}, std::size_t{1199}, std::size_t{1201}}) {
    TerrainSettings s;
    s.nodeRadius = 0.5f;
    s.gridWorldSize = {40.0f, 30.0f};
    s.data.assign(n, 1);
    Terrain t(s);
    try {
      t.Init();
      ADD_FAILURE() << n;
    } catch (const GridError& e) {
      // The message must name the expected count, 40 x 30 = 1200.
      EXPECT_NE(std::string(e.what()).find("1200"), std::string::npos) << e.what();
    }
  }
}

TEST(Terrain, NodeTextForm) {
  // An "o" in the picture is ground that is walkable but not buildable. Two nodes side by side put
  // the centres at x = -0.5 and 0.5.
  auto t = GridFromPicture({"o."});
  EXPECT_EQ(t->NodeFormXY(0, 0)->ToString(),
            "walkable = True, buildable = False, worldPosition = x:-0.5 y:0 z:0, gridX = 0, gridY = 0");
}

// ---- Random positions -------------------------------------------------------

TEST(TerrainRandom, EachAttemptDrawsXThenY) {
  // One open node among 15, so the result is known whatever the seed, and blocked draws are likely
  // on the way.
  auto t = GridFromPicture({"#####", "###.#", "#####"});
  SRandom::seed(12345);
  const FixVector3 p = t->GetRandomWalkablePosition();
  EXPECT_EQ(p, pftest::Centre(*t, 3, 1));
  const auto after = SRandom::randSeed;

  // The same draws by hand: a blocked draw still uses up two generator steps.
  SRandom::seed(12345);
  int attempts = 0;
  while (true) {
    ++attempts;
    // The upper bound is exclusive: x is 0 to 4 and y is 0 to 2. Drawing y first would give other
    // nodes from the same seed.
    const int x = SRandom::Range(0, 5);
    const int y = SRandom::Range(0, 3);
    if (x == 3 && y == 1) break;
  }
  // Equal seeds mean that both sides made the same number of draws, blocked attempts included.
  EXPECT_EQ(SRandom::randSeed, after);
  // Makes sure that this seed really met a blocked node; with a hit at once the test would show
  // nothing about retries.
  EXPECT_GT(attempts, 1);
}

TEST(TerrainRandom, GroundWithoutWalkableNodeGivesZeroWithoutDrawing) {
  auto t = GridFromPicture({"###", "###"});
  SRandom::seed(77);
  EXPECT_EQ(t->GetRandomWalkablePosition(), FixVector3::Zero);
  // The untouched seed proves that no draw was made. Drawing until a hit would not end here.
  EXPECT_EQ(SRandom::randSeed, 77u);

  // Walkable ground only in the left third: the other zones have none.
  auto z = GridFromPicture({"..####", "..####", "..####", "..####", "..####", "..####"});
  // Zones are two nodes wide and two high; columns 2 and 3 cover x = 2 to 5, which is blocked in
  // each row.
  for (int row = 1; row <= 3; ++row)
    for (int col = 2; col <= 3; ++col) {
      EXPECT_EQ(z->GetRandomWalkablePositionInZone(row, col), FixVector3::Zero);
      EXPECT_EQ(SRandom::randSeed, 77u);
    }
  // Zones off the grid (rows and columns beyond 1..3) hold no node at all.
  for (int rc : {-5, 0, 4, 1000000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    EXPECT_EQ(z->GetRandomWalkablePositionInZone(rc, 1), FixVector3::Zero);
    EXPECT_EQ(z->GetRandomWalkablePositionInZone(1, rc), FixVector3::Zero);
  }
  EXPECT_EQ(SRandom::randSeed, 77u);
}

TEST(TerrainRandom, ZonesAreThirdsOfTheGrid) {
  auto t = GridFromPicture(std::vector<std::string>(9, std::string(12, '.')));
  SRandom::seed(4242);
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col)
      for (int i = 0; i < 20; ++i) {
        // Maps the position back to its node. Zones count from 1 and are 4 x 3 nodes here, so row
        // 2, column 3 covers x = 8 to 11 and y = 3 to 5.
        const Node* n = t->NodeFromWorldPoint(t->GetRandomWalkablePositionInZone(row, col));
        EXPECT_GE(n->gridX, (col - 1) * 4);
        EXPECT_LT(n->gridX, col * 4);
        EXPECT_GE(n->gridY, (row - 1) * 3);
        EXPECT_LT(n->gridY, row * 3);
      }
}

TEST(TerrainRandom, NarrowGridZonesUseTheFirstColumn) {
  // Two nodes wide: a third is 0 nodes, so every draw of x gives 0.
  auto t = GridFromPicture({".#", "##", "##"});
  SRandom::seed(9);
  EXPECT_EQ(t->GetRandomWalkablePositionInZone(1, 1), pftest::Centre(*t, 0, 0));
  // Column 3 would start at 2 x 0 = 0, so it reaches the same node as column 1.
  EXPECT_EQ(t->GetRandomWalkablePositionInZone(1, 3), pftest::Centre(*t, 0, 0));
  // Each row zone is one node high; the second is y = 1, where the first column is blocked.
  EXPECT_EQ(t->GetRandomWalkablePositionInZone(2, 1), FixVector3::Zero);
}

}  // namespace
