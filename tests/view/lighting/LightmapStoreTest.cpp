// The lightmap bookkeeping on the scene's renderers: what a map saves of its
// lighting, how several maps install theirs in one scene, and what is never
// touched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/view/lighting/LitPlate.h"
#include "view/lighting/LightmapLoad.h"
#include "view/lighting/LightmapSave.h"
#include "view/scene/Scene.h"

namespace {

using LightmapStore::LightmapLoad;
using LightmapStore::LightmapSave;
using lighttest::LitPlate;
using view::NodeHandle;
using view::Vec4;

// A map root with lit renderers in a small tree; textures are made-up ids.
struct MapTree {
  NodeHandle root;
  std::vector<NodeHandle> renderers;  // in the order the tree holds them
  LightmapSave* save = nullptr;
};

LitPlate* Plate(view::Scene& scene, NodeHandle node, int slot, Vec4 scaleOffset) {
  auto* plate = scene.Add<LitPlate>(node);
  plate->lightmapIndex = slot;
  plate->lightmapScaleOffset = scaleOffset;
  return plate;
}

LitPlate* PlateOf(const view::Scene& scene, NodeHandle node) { return scene.Get<LitPlate>(node); }

// "map": "Ground" (slot 0), "Walls" (slot 1) with a child "Tops" (slot 1),
// and "Decals" (unlit, slot -1): lightmaps `first` and `first + 1` installed
// as the scene's, then saved.
MapTree SavedMap(view::Scene& scene, const std::string& name, std::uint32_t first) {
  MapTree map;
  map.root = scene.Create(name);
  const NodeHandle ground = scene.Create("Ground", map.root);
  const NodeHandle walls = scene.Create("Walls", map.root);
  const NodeHandle tops = scene.Create("Tops", walls);
  const NodeHandle decals = scene.Create("Decals", map.root);
  Plate(scene, ground, 0, {0.5f, 0.5f, 0, 0});
  Plate(scene, walls, 1, {1, 0.5f, 0, 0.5f});
  Plate(scene, tops, 1, {0.25f, 0.25f, 0.75f, 0});
  Plate(scene, decals, -1, {9, 9, 9, 9});
  map.renderers = {ground, walls, tops, decals};
  scene.Lighting().lightmaps = {{{first * 10 + 1}, {first * 10 + 2}}, {{first * 10 + 11}, {first * 10 + 12}}};
  map.save = scene.Add<LightmapSave>(map.root);
  map.save->Save();
  return map;
}

TEST(LightmapSave, RecordsTheInstalledLightmapsAndTheLitRenderersDepthFirst) {
  view::Scene scene;
  const MapTree map = SavedMap(scene, "map", 0);
  ASSERT_TRUE(map.save->textureData && map.save->rendererData);
  ASSERT_EQ(map.save->textureData->size(), 2u);
  EXPECT_EQ((*map.save->textureData)[1].lightmapNear.value, 11u);
  EXPECT_EQ((*map.save->textureData)[1].lightmapFar.value, 12u);
  // Parent before its children, the unlit renderer left out.
  const auto& records = *map.save->rendererData;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].renderer, map.renderers[0]);
  EXPECT_EQ(records[1].renderer, map.renderers[1]);
  EXPECT_EQ(records[2].renderer, map.renderers[2]);
  EXPECT_EQ(records[2].lightmapIndex, 1);
  EXPECT_EQ(records[2].lightmapScaleOffset, (Vec4{0.25f, 0.25f, 0.75f, 0}));
}

TEST(LightmapLoad, TwoMapsWithTwoLightmapsEachInstallFourAndTheSecondMapPointsAtSlotsTwoAndThree) {
  view::Scene scene;
  const MapTree first = SavedMap(scene, "first", 0);
  const MapTree second = SavedMap(scene, "second", 5);
  // Another scene's renderers moved them; the load puts them back in place.
  for (const MapTree* map : {&first, &second})
    for (NodeHandle n : map->renderers) PlateOf(scene, n)->lightmapScaleOffset = {7, 7, 7, 7};
  LightmapLoad::LoadLightmap(scene, {first.save, second.save});

  const auto& installed = scene.Lighting().lightmaps;
  ASSERT_EQ(installed.size(), 4u);
  const std::uint32_t colours[] = {2, 12, 52, 62};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(installed[i].colour.value, colours[i]) << i;
  EXPECT_EQ(installed[2].directional.value, 51u);

  struct Case {
    const MapTree* map;
    std::size_t renderer;
    int slot;
    Vec4 scaleOffset;
  };
  for (const Case& c : {Case{&first, 0, 0, {0.5f, 0.5f, 0, 0}}, Case{&first, 2, 1, {0.25f, 0.25f, 0.75f, 0}},
                        Case{&second, 0, 2, {0.5f, 0.5f, 0, 0}}, Case{&second, 1, 3, {1, 0.5f, 0, 0.5f}},
                        Case{&second, 2, 3, {0.25f, 0.25f, 0.75f, 0}}}) {
    const LitPlate* plate = PlateOf(scene, c.map->renderers[c.renderer]);
    EXPECT_EQ(plate->lightmapIndex, c.slot) << scene.Name(c.map->root) << " " << c.renderer;
    EXPECT_EQ(plate->lightmapScaleOffset, c.scaleOffset) << scene.Name(c.map->root) << " " << c.renderer;
  }
  // The renderer that had no slot when saved is never touched.
  for (const MapTree* map : {&first, &second}) {
    EXPECT_EQ(PlateOf(scene, map->renderers[3])->lightmapIndex, -1);
    EXPECT_EQ(PlateOf(scene, map->renderers[3])->lightmapScaleOffset, (Vec4{7, 7, 7, 7}));
  }
}

TEST(LightmapLoad, NoTexturesLeaveTheSceneUnlitAndMissingListsOrLoadersCountNothing) {
  view::Scene scene;
  MapTree lit = SavedMap(scene, "lit", 0);
  MapTree cleared = SavedMap(scene, "cleared", 3);
  cleared.save->Clear();
  EXPECT_FALSE(cleared.save->textureData);
  EXPECT_FALSE(cleared.save->rendererData);
  cleared.save->ShowLightmap(4);  // nothing recorded: nothing moves

  // Only missing lists: the scene's lightmaps go, and stay none.
  LightmapLoad::LoadLightmap(scene, {cleared.save, nullptr});
  EXPECT_TRUE(scene.Lighting().lightmaps.empty());
  EXPECT_EQ(PlateOf(scene, cleared.renderers[0])->lightmapIndex, 0);

  // A cleared loader before a lit one takes no slots.
  LightmapLoad::LoadLightmap(scene, {cleared.save, lit.save});
  EXPECT_EQ(scene.Lighting().lightmaps.size(), 2u);
  EXPECT_EQ(PlateOf(scene, lit.renderers[1])->lightmapIndex, 1);

  LightmapLoad::ClearLightmap(scene);
  EXPECT_TRUE(scene.Lighting().lightmaps.empty());
}

TEST(LightmapSave, ARendererGoneSinceTheSaveIsSkipped) {
  view::Scene scene;
  const MapTree map = SavedMap(scene, "map", 0);
  scene.Destroy(map.renderers[1]);  // "Walls" and its child "Tops"
  scene.EndFrame();
  const NodeHandle reborn = scene.Create("Walls", map.root);  // a new node, not the saved one
  Plate(scene, reborn, 5, {1, 1, 0, 0});
  map.save->ShowLightmap(10);
  EXPECT_EQ(PlateOf(scene, map.renderers[0])->lightmapIndex, 10);
  EXPECT_EQ(PlateOf(scene, reborn)->lightmapIndex, 5);
}

}  // namespace
