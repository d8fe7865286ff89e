// Map scene files: the shipped map, its baked grid, and the files that must
// not start a battle.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "battle/ports/SimpleLoader.h"
#include "maps/MapScene.h"
#include "maps/MapSceneBake.h"
#include "maps/MapSceneError.h"
#include "pathfinding/Pathfinding.h"

namespace {

using namespace HotFix_Common;
using nlohmann::json;
namespace fs = std::filesystem;

// Loads map scene files through MapScene::Load and checks the Scene and MapSceneInfo it fills, or
// the MapSceneError it throws. The first two tests read the shipped map: one builds a Terrain from
// its grid bytes and searches paths on it, the other bakes the grid again and compares bytes. The
// fixture tests point SimpleLoader at a temporary directory, write variations of one small valid
// document there and load them. The resource root is shared by the whole process, so the fixture
// saves it before the change and puts it back afterwards.
const char* kShipped = "Level/MapLevel1.json";

TEST(MapScene, ShippedMapHoldsWhatTheBattleReads) {
  Scene scene;
  const MapSceneInfo map = MapScene::Load(kShipped, scene);
  EXPECT_EQ(map.file, kShipped);
  EXPECT_EQ(map.name, "MapLevel1");
  EXPECT_EQ(scene.GetName(map.level), "MapLevel1");
  EXPECT_EQ(MapScene::ScenePath("MapLevel1"), kShipped);

  const SceneObjectHandle view = scene.FindChild(map.level, "CameraView");
  ASSERT_TRUE(view);
  ASSERT_TRUE(scene.GetBounds(view));
  // Twice these extents is 60 x 36, the same area as FogX and FogY below and as the grid's world
  // size.
  EXPECT_EQ(scene.GetBounds(view)->extents, (Vector3f{30, 0, 18}));
  const json* mini = scene.GetComponent(view, "MiniMapCameraSize");
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ((*mini)["FogX"], 60);
  EXPECT_EQ((*mini)["FogY"], 36);
  EXPECT_EQ((*mini)["CameraSize"], 18);
  EXPECT_TRUE(scene.GetBounds(scene.FindChild(map.level, "CameraFollowRect")));

  // Numbered children in file order.
  const auto bases = scene.Children(scene.Find("BaseList"));
  ASSERT_EQ(bases.size(), 2u);
  EXPECT_EQ(scene.GetName(bases[0]), "1");
  EXPECT_EQ(scene.GetLocalPosition(bases[0]), (Vector3f{-26, 0, 0}));
  EXPECT_EQ(scene.GetLocalPosition(bases[1]), (Vector3f{26, 0, 0}));
  const auto towers = scene.Children(scene.Find("TowerList"));
  ASSERT_EQ(towers.size(), 4u);
  // Names count from 1 while the index counts from 0, so towers[3] must be named "4".
  for (std::size_t i = 0; i < towers.size(); ++i) EXPECT_EQ(scene.GetName(towers[i]), std::to_string(i + 1));

  EXPECT_EQ(map.gridObject, scene.Find("AStarMap1/AStar"));
  EXPECT_EQ(map.grid.nodeRadius, 0.25f);
  EXPECT_EQ(map.grid.gridWorldSize.x, 60.0f);
  EXPECT_EQ(map.grid.gridWorldSize.y, 36.0f);
  EXPECT_EQ(map.grid.dataAsset, "Level/Map1/map1.bytes");
  // One byte per node: a node is 2 x 0.25 = 0.5 wide, so 60 / 0.5 = 120 columns and 36 / 0.5 = 72
  // rows.
  EXPECT_EQ(map.grid.data.size(), 120u * 72u);

  // The battle's grid: bases, towers and the centre stand on reachable ground.
  auto grid = std::make_shared<Terrain>(map.grid, scene);
  // The nodes are made here from the loaded bytes, so this has to come before the walkable checks
  // and searches.
  grid->CreateGrid();
  Pathfinding pf(grid);
  // One centre, two bases and four towers make 7 spots and so 49 ordered searches. Both directions
  // are tried, and so is the path from a spot to itself, which must succeed too.
  std::vector<FixVector3> spots{FixVector3::Zero};
  for (auto h : bases) spots.emplace_back(scene.GetLocalPosition(h));
  for (auto h : towers) spots.emplace_back(scene.GetLocalPosition(h));
  for (const FixVector3& a : spots) {
    EXPECT_TRUE(pf.CheckWalkable(a)) << a.ToString();
    for (const FixVector3& b : spots) EXPECT_TRUE(pf.FindPath(PathRequest{a, b, {}}).success);
  }
  // The river is blocked but for its bridges; the walled pocket was pruned.
  EXPECT_FALSE(pf.CheckWalkable(FixVector3(0, 0, 6)));
  EXPECT_TRUE(pf.CheckWalkable(FixVector3(0, 0, 12)));
  // The point lies well inside the 60 x 36 world, whose edges are at x = 30 and z = 18, so the
  // answer concerns the ground there and not clamping at the border.
  EXPECT_FALSE(pf.CheckWalkable(FixVector3(26, 0, 14)));
}

TEST(MapScene, BakedGridEqualsTheShippedGridBytes) {
  const BakedGrid baked = BakeMapGrid(kShipped);
  EXPECT_EQ(baked.dataAsset, "Level/Map1/map1.bytes");
  EXPECT_EQ(baked.gridSizeX, 120);
  EXPECT_EQ(baked.gridSizeY, 72);
  const auto shipped = SimpleLoader::LoadBytes(baked.dataAsset);
  ASSERT_TRUE(shipped);
  // Fatal on purpose: std::equal below takes no end for the second range and would read past it if
  // the shipped file were shorter.
  ASSERT_EQ(baked.bytes.size(), shipped->size());
  // The loaded bytes are plain char, which may be signed. Without the cast a byte of 200 would
  // read as -56 and never equal the baked 200.
  EXPECT_TRUE(std::equal(baked.bytes.begin(), baked.bytes.end(), shipped->begin(),
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  // The pocket is walkable ground by the rays but unreachable: the save blocks it.
  std::size_t walkable = 0;
  for (auto b : baked.bytes) {
    // The baker writes a node as blocked (0) or as both walkable and buildable (3); a lone 1 or 2
    // would mean a half-set node.
    EXPECT_TRUE(b == 0 || b == 3);
    walkable += b != 0;
  }
  // Guards against a bake that matches but is nearly empty: of the 120 x 72 = 8640 nodes more than
  // 4320 must be open.
  EXPECT_GT(walkable, baked.bytes.size() / 2);
}

// ---- Files that must not start a battle ------------------------------------

class MapSceneErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before SetResourceRoot below replaces it, otherwise TearDown would restore the
    // temporary directory.
    m_oldRoot = SimpleLoader::ResourceRoot();
    // The process id keeps test programs that run at the same time out of each other's files.
    m_root = fs::temp_directory_path() / ("ostrelle-mapscene-" + std::to_string(::getpid()));
    // write() creates no directories, so a test that needs a folder other than level/t has to add
    // it here.
    fs::create_directories(m_root / "res" / "level" / "t");
    SimpleLoader::SetResourceRoot(m_root);
    // One byte of 3 for each node of the valid document: 6 x 4 nodes of diameter 1.
    write("Level/T/t.bytes", std::string(6 * 4, '\3'));
  }
  void TearDown() override {
    SimpleLoader::SetResourceRoot(m_oldRoot);
    // The overload with an error code does not throw, so a failed clean-up cannot turn a passed
    // test into a failed one.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  void write(const std::string& path, const std::string& content) {
    std::string lower = path;  // the loader matches paths lower-cased
    // std::tolower is undefined for negative values, hence the detour through unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the caller loads it.
    std::ofstream(m_root / "res" / lower, std::ios::binary) << content;
  }
  // Returns a fresh document per call, so a test can edit its copy freely. Its parts must agree:
  // the name "T" matches the first object, and the 2 x 2 height field has four heights.
  static json Valid() {
    return json::parse(R"({
      "format": "ostrelle.mapscene", "version": 1, "name": "T",
      "geometry": [{"type": "box", "layer": 9, "min": [-3, -1, -2], "max": [3, 0, 2]},
                   {"type": "heightField", "layer": 9, "origin": [0, 0], "cellSize": 1, "width": 2, "depth": 2,
                    "heights": [0, 0, 0, 0]}],
      "objects": [
        {"name": "T", "children": [{"name": "b"}, {"name": "a"}, {"name": "c", "position": [1, 2, 3]}]},
        {"name": "AStarMapT", "children": [{"name": "AStar", "components": {"Terrain":
          {"nodeRadius": 0.5, "gridWorldSize": [6, 4], "data": "Level/T/t.bytes"}}}]}
      ]})");
  }
  // Refers into the given document, so assignments change it. It relies on the grid object being
  // objects[1] with AStar as its first child.
  static json& terrain(json& doc) { return doc["objects"][1]["children"][0]["components"]["Terrain"]; }

  fs::path m_root, m_oldRoot;
};

// The children are named b, a, c so that file order differs from sorted order.
TEST_F(MapSceneErrors, AValidFixtureLoadsWithChildrenInFileOrder) {
  write("Level/T.json", Valid().dump());
  Scene scene;
  const MapSceneInfo map = MapScene::Load("Level/T.json", scene);
  const auto children = scene.Children(map.level);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(scene.GetName(children[0]), "b");
  EXPECT_EQ(scene.GetName(children[1]), "a");
  EXPECT_EQ(scene.GetName(children[2]), "c");
  EXPECT_EQ(scene.GetLocalPosition(children[2]), (Vector3f{1, 2, 3}));
  EXPECT_EQ(map.grid.data.size(), 24u);
  // The baker reads a map whose bytes do not exist yet.
  json doc = Valid();
  terrain(doc)["data"] = "Level/T/new.bytes";
  write("Level/T2.json", doc.dump());
  Scene other;
  MapSceneOptions noBytes;
  noBytes.loadGridBytes = false;
  // This file name was never written, so the load succeeds only because the option skips the
  // bytes; the bake then produces all 24 from the geometry.
  EXPECT_TRUE(MapScene::Load("Level/T2.json", other, noBytes).grid.data.empty());
  EXPECT_EQ(BakeMapGrid("Level/T2.json").bytes.size(), 24u);
}

TEST_F(MapSceneErrors, EveryBadFileIsRejectedByNameAndLeavesTheSceneAlone) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* message;  // part of the error text
  };
  // Each case breaks one thing in an otherwise valid document. "grid bytes too short" widens the
  // world to 8 x 4 = 32 nodes while the file keeps 24 bytes. The misspelt "postion" is the unknown
  // key under test and must stay misspelt. The inner braces around "CameraSize" make a JSON
  // object, which leaves FogX missing.
  const Case cases[] = {
      {"node radius 0", [](json& d) { terrain(d)["nodeRadius"] = 0; }, "node radius"},
      {"node radius negative", [](json& d) { terrain(d)["nodeRadius"] = -0.5; }, "node radius"},
      {"world size 0", [](json& d) { terrain(d)["gridWorldSize"] = {0, 4}; }, "grid world size x"},
      {"world size negative", [](json& d) { terrain(d)["gridWorldSize"] = {6, -4}; }, "grid world size y"},
      {"unknown grid asset", [](json& d) { terrain(d)["data"] = "Level/T/none.bytes"; }, "unknown grid asset"},
      {"grid asset above the root", [](json& d) { terrain(d)["data"] = "../t.bytes"; }, "refused"},
      {"absolute grid asset", [](json& d) { terrain(d)["data"] = "/etc/hostname"; }, "refused"},
      {"grid bytes too short", [](json& d) { terrain(d)["gridWorldSize"] = {8, 4}; }, "needs 32"},
      {"no grid object", [](json& d) { d["objects"].erase(1); }, "Terrain"},
      {"two grid objects", [](json& d) { d["objects"][0]["components"]["Terrain"] = terrain(d); }, "second grid object"},
      {"no level root", [](json& d) { d["name"] = "Elsewhere"; }, "Elsewhere"},
      {"wrong format", [](json& d) { d["format"] = "other"; }, "format"},
      {"unknown key", [](json& d) { d["objects"][0]["postion"] = {1, 2, 3}; }, "objects[0].postion"},
      {"bad position", [](json& d) { d["objects"][0]["children"][2]["position"] = {1, 2}; }, "children[2].position"},
      {"bad layer", [](json& d) { d["geometry"][0]["layer"] = 40; }, "geometry[0].layer"},
      {"height count", [](json& d) { d["geometry"][1]["heights"] = {0, 0, 0}; }, "geometry[1].heights"},
      {"bad mini-map size", [](json& d) { d["objects"][0]["components"]["MiniMapCameraSize"] = {{"CameraSize", 1}}; }, "FogX"},
      {"not an object", [](json& d) { d = json::array(); }, "expected an object"},
  };
  for (const Case& c : cases) {
    json doc = Valid();
    c.change(doc);
    write("Level/Bad.json", doc.dump());
    Scene scene;
    // An object from before the load: the count of 1 below shows that the failed load added
    // nothing and removed nothing.
    const SceneObjectHandle before = scene.Create("unrelated");
    try {
      MapScene::Load("Level/Bad.json", scene);
      // Non-fatal, so the remaining cases still run after one file loads unexpectedly.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const MapSceneError& e) {
      EXPECT_EQ(e.file(), "Level/Bad.json") << c.what;
      EXPECT_NE(std::string(e.what()).find("Level/Bad.json: "), std::string::npos) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(scene.ObjectCount(), 1u) << c.what;
    EXPECT_TRUE(scene.Exists(before));
    // The fixture's box has its top at y = 0 under the origin. A ray from y = 10 with length 20
    // and every layer bit set would hit it if the load had left geometry behind.
    EXPECT_FALSE(scene.RaycastDown({0, 10, 0}, 20, ~0u)) << c.what;
  }
}

TEST_F(MapSceneErrors, MissingMalformedAndRefusedFiles) {
  // The first 60 characters end before the outer brace closes, so the text cannot parse.
  write("Level/Cut.json", Valid().dump().substr(0, 60));
  write("Level/Empty.json", "");
  struct Case {
    const char* path;
    const char* message;
  };
  // The messages separate a path refused for its form from one that is merely absent: no file
  // exists at the refused paths' names in the fixture, yet "missing" would be the wrong answer.
  const Case cases[] = {{"Level/Nothing.json", "missing map scene file"},
                        {"Level/Cut.json", "malformed JSON"},
                        {"Level/Empty.json", "malformed JSON"},
                        {"../res/level/t.json", "refused path"},
                        {"/tmp/x.json", "refused path"}};
  for (const Case& c : cases) {
    Scene scene;
    try {
      MapScene::Load(c.path, scene);
      ADD_FAILURE() << c.path;
    } catch (const MapSceneError& e) {
      EXPECT_EQ(e.file(), c.path);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);
  }
}

}  // namespace
