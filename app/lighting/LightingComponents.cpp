/*
 * Turns JSON records of lighting components into builders, closures that add the component to a
 * node when run. The parsers check shapes and resolve sprites first, so a malformed record fails
 * before the scene is touched. RegisterLightingComponents enters the parsers in the asset layer's
 * table. ApplyMapLighting reads a map's document, parses its component list through that table,
 * runs the builders on the map's root and last runs the steps they queued for after the tree.
 */
#include "app/lighting/LightingComponents.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/lighting/LightingMapUtils.h"
#include "app/lighting/LightmapAutoLoad.h"
#include "battle/ports/LogTools.h"
#include "json/StrictJson.h"
#include "view/assets/Bundle.h"
#include "view/lighting/LightmapSave.h"

namespace app {
namespace {

using HotFix_Common::LogTools;

view::Vec4 Vector4(const view::JsonAt& at) {
  if (!at.IsArray() || at.Size() != 4) at.Fail("expected [sx, sy, ox, oy]");
  return {at.Element(0).Number(), at.Element(1).Number(), at.Element(2).Number(), at.Element(3).Number()};
}

view::ComponentBuilder ParseLightmapSave(const view::JsonAt& at, view::TemplateResources& resources) {
  at.OnlyMembers({"type", "textureData", "rendererData"});
  std::vector<LightmapStore::LightmapTextureData> textures;
  if (const auto list = at.Member("textureData")) {
    if (!list->IsArray()) list->Fail("expected a list");
    for (std::size_t i = 0; i < list->Size(); ++i) {
      const view::JsonAt record = list->Element(i);
      record.OnlyMembers({"lightmapNear", "lightmapFar"});
      const auto near = record.Member("lightmapNear");
      // Only the far texture is required. Without a near one the record holds an empty TextureId,
      // and LightmapAutoLoad then recognises the lightmap by its colour texture's name.
      textures.emplace_back(near ? resources.Sprite(near->String()).page : view::TextureId{},
                            resources.Sprite(record.Required("lightmapFar").String()).page);
    }
  }
  struct Renderer {
    std::string path;
    int index;
    view::Vec4 scaleOffset;
  };
  std::vector<Renderer> renderers;
  if (const auto list = at.Member("rendererData")) {
    if (!list->IsArray()) list->Fail("expected a list");
    for (std::size_t i = 0; i < list->Size(); ++i) {
      const view::JsonAt record = list->Element(i);
      record.OnlyMembers({"renderer", "lightmapIndex", "lightmapScaleOffset"});
      const auto scaleOffset = record.Member("lightmapScaleOffset");
      // Without a scaleOffset the scale is 1 and the offset 0, which leaves lightmap coordinates
      // unchanged.
      renderers.push_back({record.Required("renderer").String(), record.Required("lightmapIndex").Integer(),
                           scaleOffset ? Vector4(*scaleOffset) : view::Vec4{1, 1, 0, 0}});
    }
  }
  // The builder owns both lists, since it runs after the JSON records have been read. It copies
  // from them instead of moving, so it can be run again for another node.
  return [textures = std::move(textures), renderers = std::move(renderers)](view::TemplateBuild& b,
                                                                              view::NodeHandle n) {
    auto* save = b.scene.Add<LightmapStore::LightmapSave>(n);
    if (!save) return;
    save->textureData = textures;
    // The renderers are named by path: found once the whole tree exists.
    b.afterTree.push_back([&scene = b.scene, n, renderers] {
      // Looked up again through the node handle instead of keeping the pointer from above; if the
      // component has gone by now, the step ends quietly. The scene is held by reference and must
      // still exist when the step runs.
      auto* save = scene.Get<LightmapStore::LightmapSave>(n);
      if (!save) return;
      // Set even when the list is empty or no path is found, so rendererData then holds an empty
      // list instead of none.
      save->rendererData.emplace();
      for (const Renderer& r : renderers) {
        // A path that finds nothing costs one log line and only its own entry: with three
        // renderers and one wrong path, the other two are still stored in their order.
        const view::NodeHandle node = scene.Find(n, r.path);
        if (!node)
          LogTools::LogError("LightmapSave: no renderer \"" + r.path + "\" below \"" + scene.Name(n) + "\"");
        else
          save->rendererData->emplace_back(node, r.index, r.scaleOffset);
      }
    });
  };
}

view::AmbientMode ParseAmbientMode(const view::JsonAt& at) {
  const auto m = at.Member("ambientMode");
  // A missing member means skybox, the same default as the component's own field. A name that is
  // present must match exactly, so "Flat" is refused.
  if (!m) return view::AmbientMode::Skybox;
  static constexpr std::array<std::pair<const char*, view::AmbientMode>, 4> kModes{
      {{"skybox", view::AmbientMode::Skybox},
       {"trilight", view::AmbientMode::Trilight},
       {"flat", view::AmbientMode::Flat},
       {"custom", view::AmbientMode::Custom}}};
  for (const auto& [name, mode] : kModes)
    if (m->String() == name) return mode;
  m->Fail("expected one of skybox, trilight, flat, custom");
}

view::ComponentBuilder ParseLightingMapUtils(const view::JsonAt& at, view::TemplateResources&) {
  at.OnlyMembers({"type", "skyColor", "equatorColor", "groundColor", "skyBox", "ambientMode"});
  const view::Color sky = at.Colour("skyColor", view::Color::White());
  const view::Color equator = at.Colour("equatorColor", view::Color::White());
  const view::Color ground = at.Colour("groundColor", view::Color::White());
  const std::string skyBox = at.String("skyBox", "");
  const view::AmbientMode mode = ParseAmbientMode(at);
  // The values are captured by copy because the JSON record need not outlive the parse. They are
  // set directly after Add, since Apply reads them when the component starts.
  return [=](view::TemplateBuild& b, view::NodeHandle n) {
    if (auto* utils = b.scene.Add<LightingMapUtils>(n)) {
      utils->skyColor = sky;
      utils->equatorColor = equator;
      utils->groundColor = ground;
      utils->skyBox = skyBox;
      utils->ambientMode = mode;
    }
  };
}

}  // namespace

void RegisterLightingComponents(view::Assets& assets) {
  view::TemplateComponents& types = assets.Components();
  types.Register("LightmapSave", ParseLightmapSave);
  // The lambdas and each LightmapAutoLoad they add keep this pointer, so the registry must outlive
  // both the registered types and the components.
  const view::TextureRegistry* textures = &assets.Textures();
  types.Register("LightmapAutoLoad", [textures](const view::JsonAt& at, view::TemplateResources&) {
    at.OnlyMembers({"type"});
    return view::ComponentBuilder([textures](view::TemplateBuild& b, view::NodeHandle n) {
      b.scene.Add<LightmapAutoLoad>(n, *textures);
    });
  });
  types.Register("LightingMapUtils", ParseLightingMapUtils);
}

bool ApplyMapLighting(view::Assets& assets, view::Scene& scene, view::NodeHandle map, std::string_view mapName,
                      std::string_view bundleName) {
  if (!scene.Alive(map) || mapName.empty()) return false;
  // Most maps have no lighting: without the bundle or the asset, nothing is said.
  const auto bundle = view::Bundle::Open(assets.Root(), bundleName);
  if (!bundle || !bundle->Find(mapName)) return false;
  const auto bytes = assets.Read(bundleName, mapName);
  if (!bytes) return false;
  // One name stands for all three: RegisterLightingComponents enters them together, so finding
  // LightmapSave means the others were registered with it.
  if (!assets.Components().Find("LightmapSave")) RegisterLightingComponents(assets);
  const std::string where = std::string(bundleName) + "/" + std::string(mapName);
  try {
    const nlohmann::json doc = strictjson::Parse(*bytes);
    const view::JsonAt root(doc, "");
    root.OnlyMembers({"lighting", "components"});
    if (root.Required("lighting").Integer() != 1) root.Required("lighting").Fail("expected version 1");
    // The whole list is parsed before the first builder runs. If the third component is malformed,
    // the exception leaves the map without the first two as well.
    std::vector<view::ComponentBuilder> builders =
        assets.ParseComponents(root.Required("components"), bundleName);
    view::TemplateBuild build{scene, {}};
    // Builders go first and their queued steps second: LightmapSave's step needs the component
    // already on the map's root and searches for its renderers below that root.
    for (const auto& builder : builders) builder(build, map);
    for (const auto& step : build.afterTree) step();
  } catch (const strictjson::Error& e) {
    // Text that does not parse ends here, and a record of the wrong shape in the handler below;
    // both name the bundle and map, as in "lighting lightmaps/forest: ...".
    LogTools::LogError("lighting " + where + ": " + e.what());
    return false;
  } catch (const view::JsonShapeError& e) {
    LogTools::LogError("lighting " + where + ": " + e.what());
    return false;
  }
  // Also true when some renderer paths were not found; those are only logged.
  return true;
}

}  // namespace app
