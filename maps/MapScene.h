#pragma once
// Map scene files: one JSON file per map (format in data/res/level/readme.md)
// holding what the battle reads from a map's scene: the level geometry that
// the grid is baked from, the named objects and markers of the game modes
// (bases, towers, respawn points, lanes, treasure markers, the camera
// rectangles) and the grid object with its settings and grid bytes asset.
//
// The battle set-up, after clearing the scene:
//   MapSceneInfo map = MapScene::Load(MapScene::ScenePath(mapObject.MapPath()));
//   auto grid = std::make_shared<Terrain>(map.grid);
//   grid->CreateGrid(progress);
//   PathRequestManager::Init(grid);

#include <string>
#include <string_view>

#include "battle/scene/Scene.h"
#include "pathfinding/Terrain.h"

namespace HotFix_Common {

struct MapSceneInfo {
  // The scene file's asset path, as given.
  std::string file;
  // The level's name; the root object of that name is the level.
  std::string name;
  SceneObjectHandle level;
  // The object that carries the "Terrain" component.
  SceneObjectHandle gridObject;
  // The grid's settings, with the grid bytes loaded (when asked for).
  TerrainSettings grid;
};

struct MapSceneOptions {
  // The grid baker reads a map before its grid bytes exist.
  bool loadGridBytes = true;
};

class MapScene {
 public:
  // "Level/" + scene name + ".json": where the scene of a map asset lives.
  static std::string ScenePath(std::string_view sceneName);

  // Reads the scene file "Res/" + path through SimpleLoader and adds its
  // geometry and objects to `scene` (children in file order). Everything is
  // checked before the scene is touched: on MapSceneError the scene is as it
  // was. The grid asset must lie below the resource root, and its bytes must
  // match the grid's size.
  static MapSceneInfo Load(std::string_view path, Scene& scene = Scene::Current(), MapSceneOptions options = {});
};

}  // namespace HotFix_Common
