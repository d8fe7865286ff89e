#pragma once
// The baked lighting of a map, kept on its root: the lightmaps' textures in
// slot order and a record of every lit renderer below the root. Save takes
// both from the scene as it is lit now; ShowLightmap re-points the recorded
// renderers at their lightmaps once those are installed from some slot on.
//
// The lists may be missing (Clear leaves none); a missing list reads as
// empty everywhere.

#include <optional>
#include <vector>

#include "view/lighting/LightmapData.h"
#include "view/scene/Component.h"

namespace view {
class Scene;
}

namespace LightmapStore {

class LightmapSave : public view::Component {
 public:
  std::optional<std::vector<LightmapTextureData>> textureData = std::vector<LightmapTextureData>{};
  std::optional<std::vector<LightmapRendererData>> rendererData = std::vector<LightmapRendererData>{};

  // Both lists anew: one texture record per installed lightmap, in slot
  // order, and the lit renderers of this node's subtree.
  void Save();
  // Appends a record of the node's renderer when it has a lightmap slot,
  // then of its children's, depth first in child order (parents first).
  static void UpdatelightmapRendererData(const view::Scene& scene, view::NodeHandle node,
                                         std::vector<LightmapRendererData>& list);
  // Every recorded renderer that still exists takes its saved slot plus
  // startIndex, and its saved scale-offset.
  void ShowLightmap(int startIndex) const;
  // Both lists become missing.
  void Clear();

  std::size_t TextureCount() const { return textureData ? textureData->size() : 0; }
};

}  // namespace LightmapStore
