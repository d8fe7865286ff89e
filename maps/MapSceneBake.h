#pragma once
// Baking a map's grid bytes from its level geometry (what the grid baker
// tool runs). Goes through the ray-cast build, so through floats: the battle
// itself only ever reads the baked bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace HotFix_Common {

struct BakedGrid {
  // The grid asset the scene file names (may be empty).
  std::string dataAsset;
  int gridSizeX = 0;
  int gridSizeY = 0;
  // 0 blocked, 1 walkable, 3 walkable and buildable; x fastest.
  std::vector<std::uint8_t> bytes;
};

// Reads the scene file into a scene of its own (the current scene is not
// touched), builds the grid by ray casts and prunes it as a grid save does.
// MapSceneError as MapScene::Load raises it; the map's existing grid bytes
// are neither needed nor read.
BakedGrid BakeMapGrid(std::string_view scenePath);

}  // namespace HotFix_Common
