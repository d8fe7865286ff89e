// The grid build from level geometry (what the baker runs): one 3 x 3 grid of
// unit nodes per case, judged at its centre node, which sits on the origin.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/scene/Scene.h"
#include "pathfinding/Terrain.h"

namespace {

using namespace HotFix_Common;

struct Geometry {
  std::vector<std::pair<int, std::pair<Vector3f, Vector3f>>> boxes;
  // layer, origin x, origin z, cell size, width, depth, heights
  struct Field {
    int layer;
    float ox, oz, cell;
    int w, d;
    std::vector<float> heights;
  };
  std::vector<Field> fields;
};

struct Case {
  const char* what;
  Geometry geometry;
  bool walkable;
  int penalty;
};

Geometry::Field Slope(float perUnit) {
  // A patch from -0.4 to 0.4 around the centre; the corners (at +-0.5) miss it.
  std::vector<float> h;
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) h.push_back(1.0f + perUnit * 0.4f * static_cast<float>(x));
  return {kGroundLayer, -0.4f, -0.4f, 0.4f, 3, 3, h};
}

const std::pair<Vector3f, Vector3f> kFloor{{-5, -1, -5}, {5, 0, 5}};

TEST(RayCastBuild, JudgesEachNodeByItsCentreAndCorners) {
  const Case cases[] = {
      {"flat ground", {{{kGroundLayer, kFloor}}, {}}, true, 0},
      {"nothing below", {}, false, 0},
      {"a layer outside the mask", {{{5, kFloor}}, {}}, false, 0},
      {"an obstacle between the corners", {{{kGroundLayer, kFloor}, {kObstacleLayer, {{-0.4f, 0, -0.4f}, {0.4f, 1.5f, 0.4f}}}}, {}}, true, 0},
      {"an obstacle under the corners", {{{kGroundLayer, kFloor}, {kObstacleLayer, {{-0.6f, 0, -0.6f}, {0.6f, 1.5f, 0.6f}}}}, {}}, false, 10},
      // On an obstacle the centre height counts as 0, so only the corners
      // measure it: a low one is walked over.
      {"a low obstacle", {{{kGroundLayer, kFloor}, {kObstacleLayer, {{-1, 0, -1}, {1, 0.15f, 1}}}}, {}}, true, 0},
      {"a step under one corner", {{{kGroundLayer, kFloor}, {kGroundLayer, {{-1, 0, -1}, {0.2f, 0.3f, 1}}}}, {}}, false, 10},
      {"a small step", {{{kGroundLayer, kFloor}, {kGroundLayer, {{-1, 0, -1}, {0.2f, 0.15f, 1}}}}, {}}, true, 0},
      {"a gentle slope", {{}, {Slope(0.5f)}}, true, 0},
      {"a steep slope", {{}, {Slope(2.0f)}}, false, 10},
      // A ray cast from inside a box does not hit it: tall obstacles need walls of ground.
      {"an obstacle above the cast", {{{kGroundLayer, kFloor}, {kObstacleLayer, {{-5, 0, -5}, {5, 12, 5}}}}, {}}, true, 0},
  };
  for (const Case& c : cases) {
    Scene level;
    for (const auto& [layer, box] : c.geometry.boxes) level.AddBox(layer, box.first, box.second);
    for (const auto& f : c.geometry.fields) level.AddHeightField(f.layer, f.ox, f.oz, f.cell, f.w, f.d, f.heights);
    TerrainSettings s;
    s.nodeRadius = 0.5f;
    s.gridWorldSize = {3.0f, 3.0f};
    Terrain t(s, level);
    t.CreateGrid();
    const Node& centre = *t.NodeFromWorldPoint(FixVector3::Zero);
    EXPECT_EQ(centre.gridX, 1);
    EXPECT_EQ(centre.walkable, c.walkable) << c.what;
    EXPECT_EQ(centre.movementPenalty, c.penalty) << c.what;
    for (const Node& n : t.grid()) EXPECT_TRUE(n.buildable) << c.what;
  }
}

TEST(RayCastBuild, IsOneStepAfterTheNodes) {
  Scene level;
  level.AddBox(kGroundLayer, kFloor.first, kFloor.second);
  TerrainSettings s;
  s.nodeRadius = 0.5f;
  s.gridWorldSize = {4.0f, 4.0f};
  Terrain t(s, level);
  int reports = 0;
  t.StartCreateGrid([&](float) { ++reports; });
  EXPECT_FALSE(t.CreateGridStep());
  EXPECT_TRUE(t.CreateGridStep());
  EXPECT_EQ(reports, 0);
  for (const Node& n : t.grid()) EXPECT_TRUE(n.walkable);
}

}  // namespace
