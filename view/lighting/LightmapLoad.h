#pragma once
// Installs the lightmaps of several maps in one scene: the maps' textures
// one after the other, each map's renderers re-pointed at its own slots.

#include <vector>

#include "view/lighting/LightmapSave.h"
#include "view/scene/Scene.h"

namespace LightmapStore {

class LightmapLoad {
 public:
  LightmapLoad() = delete;
  // The scene's lightmaps become the loaders' textures, in loader order;
  // each loader's renderers first move to the slot its textures start at.
  // None at all leaves the scene without lightmaps. Missing loaders are
  // skipped.
  static void LoadLightmap(view::Scene& scene, const std::vector<const LightmapSave*>& loaders);
  static void ClearLightmap(view::Scene& scene);
};

}  // namespace LightmapStore
