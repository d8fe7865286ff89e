/*
 * Records a scene's lighting for one map and later puts it back on the map's renderers. Save walks
 * the subtree of its own node and notes each drawable that has a lightmap slot; ShowLightmap finds
 * the drawables again through the noted node handles and shifts their slots.
 */
#include "view/lighting/LightmapSave.h"

#include "view/scene/Drawable.h"
#include "view/scene/Scene.h"

namespace LightmapStore {

LightmapRendererData::LightmapRendererData(view::NodeHandle node, const view::Drawable& drawable)
    : renderer(node), lightmapIndex(drawable.lightmapIndex), lightmapScaleOffset(drawable.lightmapScaleOffset) {}

namespace {

// Null when the node has no drawable, so callers test the result. The cast relies on whatever
// fills the Drawable role deriving from Drawable.
view::Drawable* RendererOf(const view::Scene& scene, view::NodeHandle node) {
  return static_cast<view::Drawable*>(scene.RoleComponent(node, view::ComponentRole::Drawable));
}

}  // namespace

void LightmapSave::Save() {
  textureData.emplace();
  rendererData.emplace();
  for (const view::LightmapEntry& entry : GetScene().Lighting().lightmaps) textureData->emplace_back(entry);
  UpdatelightmapRendererData(GetScene(), Node(), *rendererData);
}

void LightmapSave::UpdatelightmapRendererData(const view::Scene& scene, view::NodeHandle node,
                                              std::vector<LightmapRendererData>& list) {
  if (!scene.Alive(node)) return;
  if (const view::Drawable* renderer = RendererOf(scene, node); renderer && renderer->lightmapIndex != -1)
    list.emplace_back(node, *renderer);
  for (view::NodeHandle child : scene.Children(node)) UpdatelightmapRendererData(scene, child, list);
}

void LightmapSave::ShowLightmap(int startIndex) const {
  if (!rendererData) return;
  for (const LightmapRendererData& record : *rendererData) {
    view::Drawable* renderer = RendererOf(GetScene(), record.renderer);
    if (!renderer) continue;  // gone since it was saved
    // Computed from the saved slot, not the current one, so repeated calls do not add up: saved
    // slot 1 with start 2 gives 3 each time.
    renderer->lightmapIndex = record.lightmapIndex + startIndex;
    renderer->lightmapScaleOffset = record.lightmapScaleOffset;
  }
}

void LightmapSave::Clear() {
  textureData.reset();
  rendererData.reset();
}

}  // namespace LightmapStore
