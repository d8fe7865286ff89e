#pragma once
// What a map keeps of its baked lighting: the lightmaps' textures, and for
// every lit renderer below the map's root its lightmap slot and where its
// light lies in that lightmap (scale x, scale y, offset x, offset y), so
// that the map can install its lightmaps in another scene and re-point its
// renderers there.

#include "view/core/Math.h"
#include "view/render/Textures.h"
#include "view/scene/NodeHandle.h"
#include "view/scene/SceneLighting.h"

namespace view {
class Drawable;
}

namespace LightmapStore {

struct LightmapTextureData {
  view::TextureId lightmapNear;  // the directional texture
  view::TextureId lightmapFar;   // the colour texture
  LightmapTextureData() = default;
  LightmapTextureData(view::TextureId near, view::TextureId far) : lightmapNear(near), lightmapFar(far) {}
  explicit LightmapTextureData(const view::LightmapEntry& entry)
      : lightmapNear(entry.directional), lightmapFar(entry.colour) {}
  view::LightmapEntry Entry() const { return {lightmapNear, lightmapFar}; }
};

struct LightmapRendererData {
  view::NodeHandle renderer;  // the node whose drawable is lit
  int lightmapIndex = -1;     // its slot when saved
  view::Vec4 lightmapScaleOffset{1, 1, 0, 0};
  LightmapRendererData() = default;
  LightmapRendererData(view::NodeHandle node, int index, view::Vec4 scaleOffset)
      : renderer(node), lightmapIndex(index), lightmapScaleOffset(scaleOffset) {}
  LightmapRendererData(view::NodeHandle node, const view::Drawable& drawable);
};

}  // namespace LightmapStore
