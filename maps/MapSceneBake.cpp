/*
 * Loads a map into a private scene without its grid bytes, builds the grid from the geometry and
 * returns the saved bytes with their dimensions.
 */
#include "maps/MapSceneBake.h"

#include <memory>

#include "maps/MapScene.h"
#include "pathfinding/GridSave.h"
#include "pathfinding/Pathfinding.h"

namespace HotFix_Common {

BakedGrid BakeMapGrid(std::string_view scenePath) {
  Scene level;
  MapSceneOptions options;
  options.loadGridBytes = false;
  MapSceneInfo info = MapScene::Load(scenePath, level, options);

  // A copy, so info.grid still has the asset name after the settings are moved away.
  TerrainSettings settings = info.grid;
  settings.data.clear();  // no bytes: the build casts rays
  settings.editable = false;
  auto terrain = std::make_shared<Terrain>(std::move(settings), level);
  terrain->CreateGrid();
  Pathfinding pathfinding(terrain);

  BakedGrid baked;
  baked.dataAsset = info.grid.dataAsset;
  baked.gridSizeX = terrain->gridSizeX();
  baked.gridSizeY = terrain->gridSizeY();
  baked.bytes = SaveGrid(pathfinding);
  return baked;
}

}  // namespace HotFix_Common
