#pragma once
// Beside a map's LightmapSave: at its start the map's lightmaps join the
// scene's (after those already installed) and the map's renderers point at
// them; when the map's textures are installed already (all of them, in
// their order, known by name), only the renderers are re-pointed, so a map
// loaded twice installs its lightmaps once.

#include "view/render/Textures.h"
#include "view/scene/Component.h"

namespace app {

class LightmapAutoLoad : public view::Component {
 public:
  // The registry the lightmaps' pages live in (their names say which
  // textures are installed); it outlives the component.
  explicit LightmapAutoLoad(const view::TextureRegistry& textures) : m_textures(&textures) {}

  // The start step; false (one line logged) without a LightmapSave on the node.
  bool Load();

 protected:
  void OnStart() override { Load(); }

 private:
  const view::TextureRegistry* m_textures;
};

}  // namespace app
