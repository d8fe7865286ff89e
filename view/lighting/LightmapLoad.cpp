/*
 * Merges several maps' lightmaps into one scene in two passes: the first counts the textures, the
 * second gives each loader a start slot, moves its renderers there and copies its textures to the
 * same slots.
 */
#include "view/lighting/LightmapLoad.h"

namespace LightmapStore {

void LightmapLoad::LoadLightmap(view::Scene& scene, const std::vector<const LightmapSave*>& loaders) {
  std::vector<view::LightmapEntry>& installed = scene.Lighting().lightmaps;
  installed.clear();
  std::size_t total = 0;
  for (const LightmapSave* loader : loaders)
    if (loader) total += loader->TextureCount();
  if (total == 0) return;
  std::vector<view::LightmapEntry> lightmaps(total);
  int offset = 0;
  for (const LightmapSave* loader : loaders) {
    if (!loader) continue;
    loader->ShowLightmap(offset);
    if (loader->textureData)
      for (std::size_t j = 0; j < loader->textureData->size(); ++j)
        lightmaps[static_cast<std::size_t>(offset) + j] = (*loader->textureData)[j].Entry();
    // With 2 textures in the first loader and 3 in the second, the second starts at 2 and its
    // saved slot 1 becomes 3.
    offset += static_cast<int>(loader->TextureCount());
  }
  installed = std::move(lightmaps);
}

void LightmapLoad::ClearLightmap(view::Scene& scene) { scene.Lighting().lightmaps.clear(); }

}  // namespace LightmapStore
