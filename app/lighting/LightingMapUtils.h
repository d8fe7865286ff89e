#pragma once
// A map's light set-up, applied at its start: the child "Directional Light"
// becomes the scene's sun, and the ambient light comes from the sky box,
// three colours or one flat colour.

#include <string>

#include "view/core/Math.h"
#include "view/scene/Component.h"
#include "view/scene/SceneLighting.h"

namespace app {

class LightingMapUtils : public view::Component {
 public:
  view::Color skyColor, equatorColor, groundColor;
  std::string skyBox;  // the sky box material's name
  view::AmbientMode ambientMode = view::AmbientMode::Skybox;

  // The start step.
  void Apply();

 protected:
  void OnStart() override { Apply(); }
};

}  // namespace app
