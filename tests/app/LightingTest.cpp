// The shell's lighting components: a map's lightmaps installed at its start
// (once, however often the map is loaded), the light set-up of a map, the
// lighting record shipped beside a map, and the editor scenes' utilities.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editor/MapEditorInit.h"
#include "app/editor/SceneUtilities.h"
#include "app/editor/StartScene.h"
#include "app/lighting/LightingComponents.h"
#include "app/lighting/LightingMapUtils.h"
#include "app/lighting/LightmapAutoLoad.h"
#include "app/routine/RoutineManager.h"
#include "pathfinding/PathRequestManager.h"
#include "tests/app/AppTestSupport.h"
#include "view/assets/Assets.h"
#include "view/lighting/LightmapSave.h"
#include "view/render/ImageCodec.h"
#include "view/scene/Drawable.h"
#include "view/ui/Text.h"

namespace {

using LightmapStore::LightmapSave;
using LightmapStore::LightmapTextureData;
using view::NodeHandle;
using view::TextureId;

// A small picture below the root (its folder made).
bool Picture(const battletest::TempDir& root, const std::string& file, std::uint8_t grey) {
  // The file name may contain a folder, as in "lm/m_dir_0.png", so the parent is made before the
  // picture is written.
  std::filesystem::create_directories((root.path() / file).parent_path());
  // Two by two pixels of four bytes make the 16 bytes; the grey value fills the alpha byte as
  // well.
  return view::WritePng(view::Image{2, 2, std::vector<std::uint8_t>(16, grey)}, root.path() / file);
}

// A renderer that draws nothing. It is here for the lightmapIndex and lightmapScaleOffset it
// inherits, which the lighting components write and the cases read.
class Quad : public view::Drawable {
 public:
  void Emit(const view::DrawContext&, const view::DrawEntity&, std::vector<view::DrawItem>&) const override {}
};

// Builds maps by hand, without files, and lets a scene update start their LightmapAutoLoad. That
// component adds the map's textures to the scene's lightmap list and points the renderers at the
// places they got there. The registry is declared before the scene, so it outlives the components
// that were given it.
class Lighting : public ::testing::Test {
 protected:
  // A page of the registry named like the asset layer names its pictures.
  TextureId page(const std::string& name) { return textures.Add(name, view::Image{1, 1, {255, 255, 255, 255}}); }

  // A map: "Ground" (slot 0) and "Walls" (slot 1), its two lightmaps named
  // "<prefix>_dir_N" / "<prefix>_light_N", and a LightmapAutoLoad.
  NodeHandle map(const std::string& prefix) {
    const NodeHandle root = scene.Create(prefix);
    for (int slot = 0; slot < 2; ++slot) {
      const NodeHandle n = scene.Create(slot == 0 ? "Ground" : "Walls", root);
      // -1 is neither slot, so a 0 or 1 read later must have been written by the load.
      scene.Add<Quad>(n)->lightmapIndex = -1;
    }
    auto* save = scene.Add<LightmapSave>(root);
    // Both lists are optional values and have to be given a value before anything can be added to
    // them.
    save->textureData.emplace();
    save->rendererData.emplace();
    for (int slot = 0; slot < 2; ++slot) {
      const std::string n = std::to_string(slot);
      // lookup returns the existing page for a known name, so two maps built with one prefix share
      // their texture ids. That is what makes the second one a copy of the first.
      save->textureData->emplace_back(lookup(prefix + "_dir_" + n), lookup(prefix + "_light_" + n));
      // The slot counts within this map's own textures; the place in the scene's list is worked
      // out at load time.
      save->rendererData->emplace_back(scene.Find(root, slot == 0 ? "Ground" : "Walls"), slot, view::Vec4{1, 1, 0, 0});
    }
    // Nothing is installed yet; the load comes with the next scene update.
    scene.Add<app::LightmapAutoLoad>(root, textures);
    return root;
  }
  TextureId lookup(const std::string& name) {
    // Looks before adding, so a name asked for twice does not get a second page.
    const TextureId id = textures.Find(name);
    return id ? id : page(name);
  }
  int slotOf(NodeHandle root, const char* renderer) const {
    return scene.Get<Quad>(scene.Find(root, renderer))->lightmapIndex;
  }

  view::TextureRegistry textures;
  view::Scene scene;
};

TEST_F(Lighting, AMapLoadedTwiceInstallsItsLightmapsOnceAndBothCopiesPointAtThem) {
  const NodeHandle first = map("map3v3");
  scene.Update(0.016f);
  ASSERT_EQ(scene.Lighting().lightmaps.size(), 2u);
  // The same map again (a second copy, and the first one's start run again).
  const NodeHandle second = map("map3v3");
  scene.Update(0.016f);
  // Load reports success even though it finds the lightmaps present and adds none.
  EXPECT_TRUE(scene.Get<app::LightmapAutoLoad>(first)->Load());
  EXPECT_EQ(scene.Lighting().lightmaps.size(), 2u);
  for (NodeHandle root : {first, second}) {
    EXPECT_EQ(slotOf(root, "Ground"), 0);
    EXPECT_EQ(slotOf(root, "Walls"), 1);
  }
  EXPECT_EQ(textures.Name(scene.Lighting().lightmaps[1].colour), "map3v3_light_1");
}

TEST_F(Lighting, AnotherMapsLightmapsComeAfterThoseInstalledAndItsRenderersFollowThem) {
  const NodeHandle first = map("first");
  scene.Update(0.016f);
  const NodeHandle second = map("second");
  scene.Update(0.016f);
  // Two lightmaps from each map. The second map's slots 0 and 1 move up by the two already there,
  // to 2 and 3, and the first map's indices stay as they were.
  ASSERT_EQ(scene.Lighting().lightmaps.size(), 4u);
  EXPECT_EQ(textures.Name(scene.Lighting().lightmaps[2].directional), "second_dir_0");
  EXPECT_EQ(slotOf(first, "Walls"), 1);
  EXPECT_EQ(slotOf(second, "Ground"), 2);
  EXPECT_EQ(slotOf(second, "Walls"), 3);
}

TEST_F(Lighting, OnlyAllOfAMapsLightmapsInTheirOrderCountAsPresent) {
  // Someone installed this map's second lightmap alone, and before the first:
  // its renderers would point at the wrong textures, so it installs its own.
  scene.Lighting().lightmaps = {{lookup("map_dir_1"), lookup("map_light_1")}, {lookup("map_dir_0"), lookup("map_light_0")}};
  const NodeHandle root = map("map");
  scene.Update(0.016f);
  // The two reversed entries stay and the map's own two follow, so its slot 0 becomes 0 + 2 = 2.
  ASSERT_EQ(scene.Lighting().lightmaps.size(), 4u);
  EXPECT_EQ(slotOf(root, "Ground"), 2);
  EXPECT_EQ(textures.Name(scene.Lighting().lightmaps[slotOf(root, "Ground")].colour), "map_light_0");
  // Nameless pages never match one another.
  scene.Lighting().lightmaps = {{page(""), page("")}, {page(""), page("")}};
  auto* save = scene.Get<LightmapSave>(root);
  save->textureData = std::vector<LightmapTextureData>{{page(""), page("")}, {page(""), page("")}};
  EXPECT_TRUE(scene.Get<app::LightmapAutoLoad>(root)->Load());
  EXPECT_EQ(scene.Lighting().lightmaps.size(), 4u);
  // Ground already held 2 before this load. Getting 2 again shows that the shift is added to the
  // recorded slot 0, not to the renderer's current index.
  EXPECT_EQ(slotOf(root, "Ground"), 2);
}

TEST_F(Lighting, AnAutoLoadWithoutASaveSaysSoAndInstallsNothing) {
  // Created before the update, so that it is listening when the component starts.
  apptest::LogLines log;
  const NodeHandle n = scene.Create("lonely");
  scene.Add<app::LightmapAutoLoad>(n, textures);
  scene.Update(0.016f);
  EXPECT_TRUE(scene.Lighting().lightmaps.empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Has("no LightmapSave"));
}

TEST_F(Lighting, TheLightSetUpTakesTheSunAndTheAmbientLightOfItsMode) {
  struct Case {
    view::AmbientMode mode;
    const char* skybox;
    // The expected scene values. White is none of the colours given to the component below, so it
    // marks a field that the mode does not take over.
    view::Color sky, equator, ground, flat;
  };
  const view::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white = view::Color::White();
  // Trilight uses the three colours separately, while Flat puts the sky colour into ambientLight
  // and leaves the other three alone.
  for (const Case& c : {Case{view::AmbientMode::Skybox, "Sky_Day", white, white, white, white},
                        Case{view::AmbientMode::Trilight, "", red, blue, green, white},
                        Case{view::AmbientMode::Flat, "", white, white, white, red},
                        Case{view::AmbientMode::Custom, "", white, white, white, white}}) {
    // A new scene for each mode, so colours set by the previous one cannot carry over.
    view::Scene s;
    const NodeHandle root = s.Create("map");
    const NodeHandle sun = s.Create("Directional Light", root);
    auto* utils = s.Add<app::LightingMapUtils>(root);
    utils->ambientMode = c.mode;
    // Set in all four modes, although the scene is expected to show it in Skybox mode alone.
    utils->skyBox = "Sky_Day";
    utils->skyColor = red;
    utils->equatorColor = blue;
    utils->groundColor = green;
    s.Update(0.016f);
    const view::SceneLighting& l = s.Lighting();
    // The component was not handed the light; it found the child by itself.
    EXPECT_EQ(l.sun, sun);
    EXPECT_EQ(l.ambientMode, c.mode);
    EXPECT_EQ(l.skybox, c.skybox);
    EXPECT_EQ(l.ambientSkyColor, c.sky);
    EXPECT_EQ(l.ambientEquatorColor, c.equator);
    EXPECT_EQ(l.ambientGroundColor, c.ground);
    EXPECT_EQ(l.ambientLight, c.flat);
  }
}

// A lightmaps bundle below a resource root: the record of one map and its pictures.
class MapLighting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pictures must be on disk before a record that names them is applied.
    for (const char* name : {"m_dir_0", "m_light_0", "m_dir_1", "m_light_1"})
      ASSERT_TRUE(Picture(root, "lm/" + std::string(name) + ".png", 200));
    sceneRoot = scene.Create("map");
    // Lanes is left out of the record below, as the renderer that must stay unlit.
    for (const char* renderer : {"Ground", "Walls", "Lanes"}) scene.Add<Quad>(scene.Create(renderer, sceneRoot));
  }
  void record(const std::string& components) {
    // The components text is pasted in as it stands, not quoted or checked, which lets a case add
    // a second "components" key or a value of the wrong kind.
    root.Write("lm/Map7.json", R"({"lighting": 1, "components": )" + components + "}");
  }
  battletest::TempDir root;
  view::TextureRegistry textures;
  // Takes the folder and the registry, so both must be declared above it.
  view::Assets assets{root.path(), textures};
  view::Scene scene;
  NodeHandle sceneRoot;
};

// Picture names are given without folder or extension. lightmapNear ends up as the directional
// texture and lightmapFar as the colour. Walls has no lightmapScaleOffset, which is allowed,
// whereas a missing lightmapIndex is refused.
constexpr const char* kRecord = R"([
  {"type": "LightmapSave",
   "textureData": [{"lightmapNear": "m_dir_0", "lightmapFar": "m_light_0"}, {"lightmapNear": "m_dir_1", "lightmapFar": "m_light_1"}],
   "rendererData": [{"renderer": "Ground", "lightmapIndex": 0, "lightmapScaleOffset": [0.5, 0.5, 0, 0.5]},
                    {"renderer": "Walls", "lightmapIndex": 1}]},
  {"type": "LightmapAutoLoad"}])";

TEST_F(MapLighting, TheRecordBesideAMapLightsItsRenderersOnceTheMapStarts) {
  record(kRecord);
  ASSERT_TRUE(app::ApplyMapLighting(assets, scene, sceneRoot, "Map7", "lm"));
  // Applying the record attaches the components; the lightmaps are installed when the update
  // starts them.
  scene.Update(0.016f);
  ASSERT_EQ(scene.Lighting().lightmaps.size(), 2u);
  // The registry's name includes the folder passed to ApplyMapLighting: "m_light_0" becomes
  // "lm/m_light_0".
  EXPECT_EQ(textures.Name(scene.Lighting().lightmaps[0].colour), "lm/m_light_0");
  EXPECT_EQ(textures.Name(scene.Lighting().lightmaps[1].directional), "lm/m_dir_1");
  const auto* ground = scene.Get<Quad>(scene.Find(sceneRoot, "Ground"));
  EXPECT_EQ(ground->lightmapIndex, 0);
  EXPECT_EQ(ground->lightmapScaleOffset, (view::Vec4{0.5f, 0.5f, 0, 0.5f}));
  EXPECT_EQ(scene.Get<Quad>(scene.Find(sceneRoot, "Walls"))->lightmapIndex, 1);
  EXPECT_EQ(scene.Get<Quad>(scene.Find(sceneRoot, "Lanes"))->lightmapIndex, -1);
}

TEST_F(MapLighting, AMapWithoutARecordIsNoErrorAndABrokenRecordIsRefusedWholeInOneLine) {
  apptest::LogLines log;
  // The fixture has written the pictures but no Map7.json, so the folder exists without a record;
  // the next call names a folder that does not exist at all.
  EXPECT_FALSE(app::ApplyMapLighting(assets, scene, sceneRoot, "Map7", "lm"));
  EXPECT_FALSE(app::ApplyMapLighting(assets, scene, sceneRoot, "Map7", "nowhere"));
  EXPECT_TRUE(log.lines.empty());
  struct Case {
    const char* components;
    // A part of the expected message, so the log line has to point at the field or form that was
    // wrong.
    const char* says;
  };
  for (const Case& c : {Case{R"([{"type": "LightmapSave", "rendererData": [{"renderer": "Ground"}]}])", "lightmapIndex"},
                        Case{R"([{"type": "LightmapSave", "textureData": {}}])", "expected a list"},
                        Case{R"([{"type": "LightmapAutoLoad", "speed": 2}])", "speed"},
                        Case{R"([{"type": "LightmapSave", "rendererData": [{"renderer": "Ground", "lightmapIndex": 0,
                                  "lightmapScaleOffset": [1, 1]}]}])", "[sx, sy, ox, oy]"},
                        Case{R"([{"type": "LightingMapUtils", "ambientMode": "dusk"}])", "skybox, trilight"},
                        Case{R"([], "components": [])", "duplicate"}}) {
    log.lines.clear();
    // Writes the same file again on each pass, so the record has to be read anew by the call
    // below.
    record(c.components);
    EXPECT_FALSE(app::ApplyMapLighting(assets, scene, sceneRoot, "Map7", "lm")) << c.components;
    ASSERT_EQ(log.lines.size(), 1u) << c.components;
    EXPECT_TRUE(log.Has(c.says)) << log.lines[0];
    EXPECT_EQ(scene.Get<LightmapSave>(sceneRoot), nullptr) << "nothing of a refused record is attached";
  }
}

TEST(EditorUtilities, TheStartSceneIsLoadedFromAnyOtherScene) {
  // The result tells whether the start scene had to be loaded: false when it is already the
  // current one.
  EXPECT_FALSE(app::StartScene::Initialize("StartAppScene"));
  EXPECT_TRUE(app::StartScene::Initialize("MapEditorScene"));
}

TEST(EditorUtilities, TheMapEditorBuildsItsGridOverFramesAndThenAnswersPathRequests) {
  // The manager is shared by the whole process, so one left by an earlier case must go first.
  HotFix_Common::PathRequestManager::Reset();
  view::Scene scene;
  const NodeHandle aStar = scene.Create("AStar");
  HotFix_Common::TerrainSettings settings;
  settings.nodeRadius = 0.5f;
  settings.gridWorldSize = {20, 20};
  // A node is 1 wide, twice the radius, so a 20 by 20 world needs 20 * 20 = 400 entries.
  settings.data.assign(400, 3);
  settings.data[0] = 0;  // the corner node is blocked
  scene.Add<app::TerrainGrid>(aStar)->grid = std::make_shared<HotFix_Common::Terrain>(settings);
  scene.Add<app::MapEditorInitScript>(scene.Create("Init"))->AStar = aStar;
  // Starts the script. The grid is then built by routines, which the loop below steps by hand.
  scene.Update(0.016f);
  int frames = 0;
  // The PathRequestHost on aStar is the sign that building has finished; the limit of 100 keeps a
  // build that stalls from hanging the test.
  while (!scene.Get<app::PathRequestHost>(aStar) && frames < 100) {
    app::RoutineManager::Step(0.016);
    ++frames;
  }
  ASSERT_NE(scene.Get<app::PathRequestHost>(aStar), nullptr);
  EXPECT_GT(frames, 1) << "a column a frame";
  using HotFix_Common::Fix64;
  using HotFix_Common::FixVector3;
  // A point among the open nodes, against one by the low corner: a 20 wide grid centred on the
  // origin runs from -10 to 10.
  EXPECT_TRUE(HotFix_Common::PathRequestManager::CheckWalkable(FixVector3(Fix64(5), Fix64::Zero, Fix64(5))));
  EXPECT_FALSE(HotFix_Common::PathRequestManager::CheckWalkable(FixVector3(Fix64(-9), Fix64::Zero, Fix64(-9))));
  // 30 steps of 0.016 pass 0.48 seconds, enough for the script's routine to end and the count to
  // reach 0.
  for (int i = 0; i < 30; ++i) app::RoutineManager::Step(0.016);  // its last wait
  EXPECT_EQ(app::RoutineManager::Count(), 0u);
  scene.Destroy(aStar);
  scene.EndFrame();
  EXPECT_EQ(HotFix_Common::PathRequestManager::instance(), nullptr) << "the editor's grid goes with its object";
}

TEST(EditorUtilities, TheTestSceneInstallsACopysLightmapsAloneWithoutDirection) {
  battletest::TempDir root;
  for (const char* name : {"d", "c"})
    ASSERT_TRUE(Picture(root, "maps/" + std::string(name) + ".png", 9));
  root.Write("maps/lit.json", R"({"template": 1, "root": {"name": "lit", "components": [
      {"type": "LightmapSave", "textureData": [{"lightmapNear": "d", "lightmapFar": "c"}]}]}})");
  view::TextureRegistry textures;
  view::Assets assets(root.path(), textures);
  // The template names its component by type, so the types are registered before anything loads
  // it.
  app::RegisterLightingComponents(assets);
  app::RegisterEditorComponents(assets);
  view::Scene scene;
  // Three empty entries stand in the list beforehand; the single one expected later shows that the
  // list was replaced, not added to.
  scene.Lighting().lightmaps = {{}, {}, {}};
  auto* test = scene.Add<app::TestScript>(scene.Create("Test"), assets);
  // Folder and template name, parted by a colon: maps/lit.json.
  test->obj1 = "maps:lit";
  scene.Update(0.016f);
  EXPECT_TRUE(scene.Alive(test->Copy()));
  ASSERT_EQ(scene.Lighting().lightmaps.size(), 1u);
  EXPECT_EQ(textures.Name(scene.Lighting().lightmaps[0].colour), "maps/c");
  // The record does supply a near picture, "d", and the mode is still set to one without
  // direction.
  EXPECT_EQ(scene.Lighting().lightmapsMode, view::LightmapsMode::NonDirectional);
}

TEST(EditorUtilities, ATextGetsTheTextShaderBackEveryFrame) {
  view::Scene scene;
  const NodeHandle n = scene.Create("label");
  auto* text = scene.Add<view::Text>(n, "确定");
  scene.Add<app::TMPMaterialShaderReset>(n);
  // Stands for other code having changed the material; one update is enough to put it back.
  text->material = view::Material::Grey;
  scene.Update(0.016f);
  EXPECT_EQ(text->material, view::Material::Textured);
}

}  // namespace
