/*
 * Registers component types with the asset templates and implements two of them. Each registration
 * works in two stages: the outer function checks and reads the JSON members, and the builder it
 * returns adds the component to a node when the template is built.
 */
#include "app/editor/SceneUtilities.h"

#include "app/editor/MapEditorInit.h"
#include "battle/ports/LogTools.h"
#include "view/lighting/LightmapLoad.h"
#include "view/ui/Text.h"

namespace app {

void TestScript::OnStart() {
  view::Scene& scene = GetScene();
  const auto [bundle, asset] = view::SplitAssetReference(obj1, "");
  m_copy = m_assets->Instantiate(scene, bundle, asset);
  // The save is looked up on the copy's own node; without one the copy stays in the scene and the
  // lighting is left as it was.
  const auto* save = scene.Get<LightmapStore::LightmapSave>(m_copy);
  if (!save) {
    HotFix_Common::LogTools::LogError("TestScript: \"" + obj1 + "\" has no LightmapSave");
    return;
  }
  LightmapStore::LightmapLoad::LoadLightmap(scene, {save});
  scene.Lighting().lightmapsMode = view::LightmapsMode::NonDirectional;
}

// Set again on every update, so another material given to the text does not last.
void TMPMaterialShaderReset::OnUpdate(float) {
  if (auto* text = GetScene().Get<view::Text>(Node())) text->material = view::Material::Textured;
}

void RegisterEditorComponents(view::Assets& assets) {
  view::TemplateComponents& types = assets.Components();
  types.Register("MapEditorInitScript", [](const view::JsonAt& at, view::TemplateResources&) {
    at.OnlyMembers({"type", "AStar"});
    const std::string path = at.Required("AStar").String();
    return view::ComponentBuilder([path](view::TemplateBuild& b, view::NodeHandle n) {
      // The path may name a node built after this one, so the lookup is deferred; the component is
      // then fetched again by its node instead of through a kept pointer.
      if (b.scene.Add<MapEditorInitScript>(n))
        b.afterTree.push_back([&scene = b.scene, n, path] {
          if (auto* s = scene.Get<MapEditorInitScript>(n)) s->AStar = scene.Find(path);
        });
    });
  });
  view::Assets* shared = &assets;
  types.Register("TestScript", [shared](const view::JsonAt& at, view::TemplateResources&) {
    at.OnlyMembers({"type", "obj1"});
    const std::string obj1 = at.Required("obj1").String();
    return view::ComponentBuilder([shared, obj1](view::TemplateBuild& b, view::NodeHandle n) {
      if (auto* script = b.scene.Add<TestScript>(n, *shared)) script->obj1 = obj1;
    });
  });
  types.Register("TMPMaterialShaderReset", [](const view::JsonAt& at, view::TemplateResources&) {
    at.OnlyMembers({"type"});
    return view::ComponentBuilder([](view::TemplateBuild& b, view::NodeHandle n) { b.scene.Add<TMPMaterialShaderReset>(n); });
  });
  types.Register("WaterPlaneUtils", [](const view::JsonAt& at, view::TemplateResources&) {
    at.OnlyMembers({"type"});
    return view::ComponentBuilder([](view::TemplateBuild& b, view::NodeHandle n) { b.scene.Add<WaterPlaneUtils>(n); });
  });
}

}  // namespace app
