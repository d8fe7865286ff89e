// The frame plan every backend draws by: order within and across cameras,
// what is left out, and where batches break.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/render/DrawBatches.h"

namespace view {
namespace {

// A compact item: camera, layer, material, texture, sort order.
struct Sketch {
  std::uint16_t camera = 0;
  std::uint8_t layer = 0;
  Material material = Material::Textured;
  std::uint32_t texture = 1;
  std::int32_t order = 0;
};

DrawList ListOf(const std::vector<Sketch>& sketches, int cameras = 1) {
  DrawList list;
  list.cameras.resize(static_cast<std::size_t>(cameras));
  for (const Sketch& s : sketches) {
    DrawItem item;
    item.camera = s.camera;
    item.layer = s.layer;
    item.material = s.material;
    item.texture = TextureId{s.texture};
    item.sortOrder = s.order;
    list.items.push_back(item);
  }
  return list;
}

// A quad in the x-y plane at depth z.
DrawQuad MakeQuadXY(float x, float y, float w, float h, float z = 0) {
  DrawQuad q;
  q.corner[0] = {x, y, z};
  q.corner[1] = {x + w, y, z};
  q.corner[2] = {x + w, y + h, z};
  q.corner[3] = {x, y + h, z};
  return q;
}

std::vector<std::uint32_t> OrderOf(const DrawPlan& plan) { return {plan.Order().begin(), plan.Order().end()}; }

TEST(DrawPlan, SortsByCameraThenOrderKeepingTiesInSubmissionOrder) {
  // Item indices:        0            1            2            3             4            5
  const DrawList list = ListOf({{1, 0, {}, 1, 5}, {0, 0, {}, 1, 7}, {0, 0, {}, 1, -3}, {1, 0, {}, 1, 5},
                                {0, 0, {}, 1, 7}, {1, 0, {}, 1, INT32_MIN}},
                               2);
  DrawPlan plan;
  plan.Build(list);
  EXPECT_EQ(OrderOf(plan), (std::vector<std::uint32_t>{2, 1, 4, 5, 0, 3}));
}

TEST(DrawPlan, LeavesOutMaskedLayersAndUnknownCameras) {
  DrawList list = ListOf({{0, 3}, {0, 4}, {2, 0}, {0, 40}, {0, 31}}, 1);
  list.cameras[0].layerMask = (1u << 3) | (1u << 31);
  DrawPlan plan;
  plan.Build(list);
  EXPECT_EQ(OrderOf(plan), (std::vector<std::uint32_t>{0, 4}));
  EXPECT_EQ(plan.Stats().quads, 2);
}

// A full-screen blocker of alpha 0 between two items of one page neither
// draws nor splits their batch; a faint one still draws.
TEST(DrawPlan, FullyTransparentItemsAreLeftOut) {
  struct Case {
    float alpha;
    std::vector<std::uint32_t> order;
    int drawCalls;
  };
  for (const Case& c : {Case{0, {0, 2}, 1}, Case{-0.5f, {0, 2}, 1}, Case{0.01f, {0, 1, 2}, 3}}) {
    DrawList list = ListOf({{0, 0, {}, 1, 0}, {0, 0, {}, 2, 1}, {0, 0, {}, 1, 2}});
    list.items[1].colour.a = c.alpha;
    DrawPlan plan;
    plan.Build(list);
    EXPECT_EQ(OrderOf(plan), c.order) << c.alpha;
    EXPECT_EQ(plan.Stats().drawCalls, c.drawCalls) << c.alpha;
  }
}

TEST(DrawPlan, BatchCountsFollowTextureAndMaterialChanges) {
  struct Case {
    std::string name;
    std::vector<Sketch> items;
    int cameras;
    int drawCalls;
  };
  auto repeat = [](int n, auto make) {
    std::vector<Sketch> v;
    for (int i = 0; i < n; ++i) v.push_back(make(i));
    return v;
  };
  const std::vector<Case> cases = {
      {"empty", {}, 1, 0},
      {"one texture", repeat(50, [](int i) { return Sketch{0, 0, Material::Textured, 1, i}; }), 1, 1},
      {"alternating textures", repeat(50, [](int i) { return Sketch{0, 0, Material::Textured, 1u + (i % 2), i}; }), 1, 50},
      {"alternating materials", repeat(10, [](int i) { return Sketch{0, 0, static_cast<Material>(i % 3), 1, i}; }), 1, 10},
      // Submission alternates, but sort order groups each texture together.
      {"sorted into runs", repeat(40, [](int i) { return Sketch{0, 0, Material::Textured, 1u + (i % 2), (i % 2) * 100}; }), 1, 2},
      // The same texture on two cameras is two calls: each camera draws its own.
      {"one texture, two cameras", repeat(20, [](int i) { return Sketch{static_cast<std::uint16_t>(i % 2), 0, Material::Textured, 1, 0}; }), 2, 2},
      {"untextured quads batch too", repeat(8, [](int i) { return Sketch{0, 0, Material::Textured, 0, i}; }), 1, 1},
  };
  DrawPlan plan;  // reused across frames, as backends do
  for (const Case& c : cases) {
    plan.Build(ListOf(c.items, c.cameras));
    EXPECT_EQ(plan.Stats().drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(plan.Stats().quads, static_cast<int>(c.items.size())) << c.name;
    int covered = 0;
    for (const DrawBatch& b : plan.Batches()) covered += static_cast<int>(b.count);
    EXPECT_EQ(covered, static_cast<int>(c.items.size())) << c.name;
  }
}

// A unit's bar (page 1) and picture (page 2), then another unit's: on a
// disjoint camera the second unit joins the first one's calls when their
// screen boxes are apart, keeps its order wherever they share pixels and
// is left out when wholly outside the view.
TEST(DrawPlan, DisjointCamerasJoinBatchesOnlyPastItemsTheyDoNotOverlap) {
  struct Case {
    const char* what;
    bool disjoint;
    float secondX;  // the second unit's left edge (the first spans -0.9..-0.7)
    std::vector<std::uint32_t> order;
    int drawCalls;
  };
  const Case cases[] = {
      {"apart", true, 0.5f, {0, 2, 1, 3}, 2},
      {"stacked", true, -0.85f, {0, 1, 2, 3}, 4},
      {"a hair apart: within the margin", true, -0.699f, {0, 1, 2, 3}, 4},
      {"apart, plain camera", false, 0.5f, {0, 1, 2, 3}, 4},
      {"out of the view: not drawn", true, 1.05f, {0, 1}, 2},
      {"out of the view, plain camera: drawn", false, 1.05f, {0, 1, 2, 3}, 4},
  };
  for (const Case& c : cases) {
    DrawList list = ListOf({{0, 0, {}, 1, 0}, {0, 0, {}, 2, 0}, {0, 0, {}, 1, 1}, {0, 0, {}, 2, 1}});
    list.cameras[0].batchDisjoint = c.disjoint;  // identity view: quads in device coordinates
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const float x = i < 2 ? -0.9f : c.secondX;
      list.items[i].quad = MakeQuadXY(x, 0, 0.2f, 0.2f);
    }
    DrawPlan plan;
    plan.Build(list);
    EXPECT_EQ(OrderOf(plan), c.order) << c.what;
    EXPECT_EQ(plan.Stats().drawCalls, c.drawCalls) << c.what;
  }
}

// A corner behind the eye makes the box unbounded: nothing moves past it.
TEST(DrawPlan, AnItemBehindTheEyeIsNeverPassed) {
  DrawList list = ListOf({{0, 0, {}, 1, 0}, {0, 0, {}, 2, 1}, {0, 0, {}, 1, 2}});
  list.cameras[0].batchDisjoint = true;
  list.cameras[0].viewProjection.m[11] = 1;  // w = z
  list.cameras[0].viewProjection.m[15] = 0;
  list.items[0].quad = MakeQuadXY(-0.9f, 0, 0.1f, 0.1f, 1);
  list.items[1].quad = MakeQuadXY(0, 0, 0.1f, 0.1f, -1);
  list.items[2].quad = MakeQuadXY(0.8f, 0, 0.1f, 0.1f, 1);
  DrawPlan plan;
  plan.Build(list);
  EXPECT_EQ(OrderOf(plan), (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(plan.Stats().drawCalls, 3);
}

TEST(DrawPlan, CameraRangesPointAtTheirOwnBatches) {
  const DrawList list = ListOf({{2, 0, {}, 5, 0}, {0, 0, {}, 1, 0}, {0, 0, {}, 2, 1}, {2, 0, {}, 5, 1}}, 3);
  DrawPlan plan;
  plan.Build(list);
  ASSERT_EQ(plan.Cameras().size(), 3u);
  EXPECT_EQ(plan.Cameras()[0].count, 2u);
  EXPECT_EQ(plan.Cameras()[1].count, 0u);  // a camera with nothing still clears
  ASSERT_EQ(plan.Cameras()[2].count, 1u);
  const DrawBatch& last = plan.Batches()[plan.Cameras()[2].first];
  EXPECT_EQ(last.camera, 2);
  EXPECT_EQ(last.texture, TextureId{5});
  EXPECT_EQ(last.count, 2u);
}

}  // namespace
}  // namespace view
