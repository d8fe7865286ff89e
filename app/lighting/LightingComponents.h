#pragma once
// The lighting components as templates and scene files name them, and a
// map's baked lighting shipped beside it.
//
//   LightmapSave      "textureData": [{"lightmapNear": SPRITE, "lightmapFar": SPRITE}, ...],
//                     "rendererData": [{"renderer": PATH, "lightmapIndex": N,
//                                       "lightmapScaleOffset": [sx, sy, ox, oy]}, ...]
//                     (PATH below the component's node; "" is the node itself)
//   LightmapAutoLoad  no members
//   LightingMapUtils  "skyColor", "equatorColor", "groundColor", "skyBox",
//                     "ambientMode": "skybox" | "trilight" | "flat" | "custom"
//
// A map's lighting is the asset of the map's name in a lightmaps bundle:
//   {"lighting": 1, "components": [ ...components as above... ]}
// attached to the map's root once the map is built.

#include <string_view>

#include "view/assets/Assets.h"
#include "view/scene/Scene.h"

namespace app {

inline constexpr std::string_view kLightmapsBundle = "lightmaps";

// Registers the three types with the asset layer's template components.
void RegisterLightingComponents(view::Assets& assets);

// Attaches the map's lighting to its root when the lightmaps bundle has it
// (registering the types first if need be): true when it did. A map without
// lighting is no error; a record of the wrong shape is refused whole with
// one line.
bool ApplyMapLighting(view::Assets& assets, view::Scene& scene, view::NodeHandle map, std::string_view mapName,
                      std::string_view bundle = kLightmapsBundle);

}  // namespace app
