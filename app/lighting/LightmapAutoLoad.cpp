#include "app/lighting/LightmapAutoLoad.h"

#include <string>
#include <vector>

#include "battle/ports/LogTools.h"
#include "view/lighting/LightmapSave.h"
#include "view/scene/Scene.h"

namespace app {
namespace {

// A lightmap is known by its directional texture's name, or, for a
// lightmap without one, by its colour texture's; a nameless page never
// matches another.
const std::string& KeyName(const view::TextureRegistry& textures, view::TextureId directional,
                           view::TextureId colour) {
  const std::string& near = textures.Name(directional);
  return near.empty() ? textures.Name(colour) : near;
}

}  // namespace

bool LightmapAutoLoad::Load() {
  view::Scene& scene = GetScene();
  const auto* save = scene.Get<LightmapStore::LightmapSave>(Node());
  if (!save) {
    HotFix_Common::LogTools::LogError("LightmapAutoLoad on \"" + scene.Name(Node()) + "\": no LightmapSave beside it");
    return false;
  }
  std::vector<view::LightmapEntry>& installed = scene.Lighting().lightmaps;
  static const std::vector<LightmapStore::LightmapTextureData> kNone;
  const auto& records = save->textureData ? *save->textureData : kNone;

  // Present: the map's lightmaps already stand, in their order, from some
  // slot on (a map loaded before); its renderers point there.
  auto sameAt = [&](std::size_t slot, std::size_t j) {
    const std::string& have = KeyName(*m_textures, installed[slot].directional, installed[slot].colour);
    return !have.empty() && have == KeyName(*m_textures, records[j].lightmapNear, records[j].lightmapFar);
  };
  for (std::size_t i = 0; !records.empty() && i + records.size() <= installed.size(); ++i) {
    std::size_t j = 0;
    while (j < records.size() && sameAt(i + j, j)) ++j;
    if (j == records.size()) {
      save->ShowLightmap(static_cast<int>(i));
      return true;
    }
  }

  const int start = static_cast<int>(installed.size());
  std::vector<view::LightmapEntry> lightmaps = installed;
  for (const auto& record : records) lightmaps.push_back(record.Entry());
  installed = std::move(lightmaps);
  save->ShowLightmap(start);
  return true;
}

}  // namespace app
