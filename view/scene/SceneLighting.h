#pragma once
// The scene's lighting as the renderers read it: the installed lightmaps
// (a renderer's lightmap slot indexes this list), the lightmaps' mode, the
// sun and the ambient light. Baked light is the only light the backend
// draws: a drawable whose slot names an installed lightmap has its colour
// multiplied by that lightmap's colour texture; the rest is bookkeeping
// that travels with the scene (what a lighting set-up asked for).

#include <cstdint>
#include <string>
#include <vector>

#include "view/core/Math.h"
#include "view/render/Textures.h"
#include "view/scene/NodeHandle.h"

namespace view {

// One installed lightmap.
struct LightmapEntry {
  TextureId directional;  // the light's dominant direction (kept, not drawn: our quads have no normals)
  TextureId colour;       // the light itself: what the backend multiplies by
  friend constexpr bool operator==(LightmapEntry, LightmapEntry) = default;
};

enum class LightmapsMode : std::uint8_t { NonDirectional, CombinedDirectional };

// Where the ambient light comes from: the sky box, three colours (sky,
// equator, ground), one flat colour, or something else that sets it.
enum class AmbientMode : std::uint8_t { Skybox, Trilight, Flat, Custom };

struct SceneLighting {
  std::vector<LightmapEntry> lightmaps;
  LightmapsMode lightmapsMode = LightmapsMode::CombinedDirectional;
  NodeHandle sun;
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSkyColor, ambientEquatorColor, ambientGroundColor, ambientLight;
  std::string skybox;  // the sky box material's name; empty: none
};

}  // namespace view
