// Baked light in the draw list: a drawable whose slot names an installed
// lightmap gives its items one light that maps the world's x-z plane into
// its part of the lightmap; everything else stays unlit; lights split
// batches only where they differ.

#include <gtest/gtest.h>

#include "tests/view/lighting/LitPlate.h"
#include "view/render/DrawBatches.h"
#include "view/scene/Camera.h"
#include "view/scene/DrawListBuilder.h"
#include "view/scene/Scene.h"

namespace {

using lighttest::LitPlate;
using view::Vec4;

class NoFootprint : public LitPlate {
 public:
  bool LightmapFootprint(const view::DrawEntity&, Vec4&) const override { return false; }
};

struct LitScene {
  LitScene() {
    for (int i = 0; i < 2; ++i) {
      const view::NodeHandle n = scene.Create(i == 0 ? "Main Camera" : "MiniMap");
      auto* camera = scene.Add<view::Camera>(n);
      camera->depth = i;
      scene.SetLocalPosition(n, {0, 10, -10});
    }
    scene.Lighting().lightmaps = {{{1}, {2}}, {{3}, {}}};  // the second has no colour texture
  }
  template <class D = LitPlate>
  D* plate(view::Vec3 at, int slot, Vec4 scaleOffset = {1, 1, 0, 0}) {
    const view::NodeHandle n = scene.Create("plate");
    scene.SetLocalPosition(n, at);
    auto* p = scene.Add<D>(n);
    p->lightmapIndex = slot;
    p->lightmapScaleOffset = scaleOffset;
    return p;
  }
  const view::DrawList& build() {
    builder.Build(scene, {640, 360}, list);
    return list;
  }
  view::Scene scene;
  view::DrawListBuilder builder;
  view::DrawList list;
};

view::Vec2 LightmapUv(const view::DrawLight& light, view::Vec3 p) {
  const Vec4& m = light.worldToLightmap;
  return {p.x * m.x + m.z, p.z * m.y + m.w};
}

TEST(LitDrawList, ALitDrawableMapsItsFootprintIntoItsPartOfTheLightmapForEveryCamera) {
  LitScene s;
  // A 4 x 2 plate centred at (10, 0, 20), in the right half of the lightmap's top half.
  s.plate({10, 0, 20}, 0, {0.5f, 0.5f, 0.5f, 0});
  const view::DrawList& list = s.build();
  ASSERT_EQ(list.cameras.size(), 2u);
  ASSERT_EQ(list.items.size(), 2u);
  ASSERT_EQ(list.lights.size(), 1u) << "one light for the drawable, whichever camera draws it";
  for (const view::DrawItem& item : list.items) EXPECT_EQ(item.light, 1);
  const view::DrawLight& light = list.lights[0];
  EXPECT_EQ(light.lightmap.value, 2u) << "the lightmap's colour texture";
  // Near left corner (8, 19) is the part's bottom-left; far right (12, 21) its top-right (v = 0 on top).
  struct Corner {
    view::Vec3 world;
    view::Vec2 uv;
  };
  for (const Corner& c : {Corner{{8, 0, 19}, {0.5f, 0.5f}}, Corner{{12, 0, 21}, {1, 0}}, Corner{{10, 0, 20}, {0.75f, 0.25f}}}) {
    const view::Vec2 uv = LightmapUv(light, c.world);
    EXPECT_NEAR(uv.x, c.uv.x, 1e-5f) << c.world.x << "," << c.world.z;
    EXPECT_NEAR(uv.y, c.uv.y, 1e-5f) << c.world.x << "," << c.world.z;
  }
}

TEST(LitDrawList, DrawablesWithoutAUsableLightmapStayUnlit) {
  struct Case {
    const char* why;
    int slot;
    bool footprint;
  };
  for (const Case& c : {Case{"no slot", -1, true}, Case{"a slot past the installed lightmaps", 2, true},
                        Case{"a lightmap without a colour texture", 1, true}, Case{"no lightmap coordinates", 0, false}}) {
    LitScene s;
    if (c.footprint)
      s.plate({0, 0, 0}, c.slot);
    else
      s.plate<NoFootprint>({0, 0, 0}, c.slot);
    const view::DrawList& list = s.build();
    ASSERT_EQ(list.items.size(), 2u) << c.why;
    EXPECT_TRUE(list.lights.empty()) << c.why;
    for (const view::DrawItem& item : list.items) EXPECT_EQ(item.light, 0) << c.why;
  }
}

TEST(LitDrawList, LightsSplitBatchesOnlyWhereTheyDiffer) {
  struct Case {
    const char* what;
    int secondSlot;
    Vec4 secondScaleOffset;
    int batchesPerCamera;
  };
  for (const Case& c : {Case{"one lightmap at one place", 0, {1, 1, 0, 0}, 1},
                        Case{"the same lightmap, another part of it", 0, {0.5f, 0.5f, 0, 0}, 2},
                        Case{"lit and unlit", -1, {1, 1, 0, 0}, 2}}) {
    LitScene s;
    s.plate({0, 0, 0}, 0);
    s.plate({0, 0, 0}, c.secondSlot, c.secondScaleOffset);
    view::DrawPlan plan;
    plan.Build(s.build());
    EXPECT_EQ(plan.Stats().drawCalls, 2 * c.batchesPerCamera) << c.what;
    EXPECT_EQ(plan.Stats().quads, 4) << c.what;
  }
}

}  // namespace
