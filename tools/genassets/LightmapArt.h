#pragma once
// The sample map's baked light: two lightmaps (the ground's, the walls')
// and the record that installs them on the map's renderers. Light is a
// factor the ground's colour is multiplied by: white leaves it as it is.

#include <nlohmann/json.hpp>

#include <string>

#include "tools/genassets/Canvas.h"

namespace genassets {

constexpr int kLightmapSize = 256;

// Full light with soft shadows spread over the map (a few tenths of it).
Canvas GroundLightmap();
// Light that fades from the walls' far side to their near one, a little warm.
Canvas WallLightmap();
// Each lightmap's directional texture: the light straight from above.
Canvas DirectionalLightmap();

// The map's lighting record: the two lightmaps (assets `prefix` + "_dir_N"
// and "_light_N" of the same bundle) on its "Ground" and "Walls".
nlohmann::ordered_json MapLighting(const std::string& prefix);

}  // namespace genassets
