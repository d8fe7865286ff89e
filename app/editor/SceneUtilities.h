#pragma once
// Small components of test and editor scenes.
//
// TestScript: at its start, an instance of the template obj1 (whose root
// carries a LightmapSave) is made and its lightmaps installed alone; the
// scene's lightmaps then read without direction.
// TMPMaterialShaderReset: every frame, a text on the node draws with the
// text shader again (a text given another material gets it back).
// WaterPlaneUtils: does nothing (the water plane's marker).

#include <string>

#include "view/assets/Assets.h"
#include "view/scene/Component.h"

namespace app {

class TestScript : public view::Component {
 public:
  // The asset layer outlives the component.
  explicit TestScript(view::Assets& assets) : m_assets(&assets) {}
  std::string obj1;  // "bundle:asset" of the template
  view::NodeHandle Copy() const { return m_copy; }

 protected:
  void OnStart() override;

 private:
  view::Assets* m_assets;
  view::NodeHandle m_copy;
};

class TMPMaterialShaderReset : public view::Component {
 protected:
  void OnUpdate(float seconds) override;
};

class WaterPlaneUtils : public view::Component {};

// Registers MapEditorInitScript ("AStar": a path from the scene's roots),
// TestScript ("obj1"), TMPMaterialShaderReset and WaterPlaneUtils with the
// asset layer's template components.
void RegisterEditorComponents(view::Assets& assets);

}  // namespace app
