/*
 * Copies a map's light settings into the lighting record its scene shares, so the last map applied
 * wins. A missing sun is logged and does not stop the ambient part.
 */
#include "app/lighting/LightingMapUtils.h"

#include "battle/ports/LogTools.h"
#include "view/scene/Scene.h"

namespace app {

void LightingMapUtils::Apply() {
  view::Scene& scene = GetScene();
  view::SceneLighting& lighting = scene.Lighting();
  if (const view::NodeHandle sun = scene.Find(Node(), "Directional Light"))
    lighting.sun = sun;
  else
    HotFix_Common::LogTools::LogError("LightingMapUtils on \"" + scene.Name(Node()) +
                                      "\": no child \"Directional Light\"; the sun stays as it was");
  lighting.ambientMode = ambientMode;
  // Each mode writes only the fields listed under it, and the rest keep what an earlier map left.
  // Flat takes its single colour from skyColor.
  switch (ambientMode) {
    case view::AmbientMode::Skybox:
      lighting.skybox = skyBox;
      break;
    case view::AmbientMode::Trilight:
      lighting.ambientSkyColor = skyColor;
      lighting.ambientGroundColor = groundColor;
      lighting.ambientEquatorColor = equatorColor;
      break;
    case view::AmbientMode::Flat:
      lighting.ambientLight = skyColor;
      break;
    case view::AmbientMode::Custom:
      break;
  }
}

}  // namespace app
