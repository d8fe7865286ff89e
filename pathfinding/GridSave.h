#pragma once
// Turning a built grid into the grid bytes a map ships.

#include <cstdint>
#include <vector>

#include "pathfinding/Pathfinding.h"

namespace HotFix_Common {

// Every walkable node farther than a node's diameter from the world origin
// that has no path to the origin becomes blocked (penalty 10): ground that
// no unit can reach from the centre must not be chosen for spawns or
// placements. Then logs "gridSizeX, gridSizeY" and returns the bytes: 0
// blocked, 1 walkable, 3 walkable and buildable, x fastest.
std::vector<std::uint8_t> SaveGrid(Pathfinding& pathfinding);

// The bytes of the grid as it stands.
std::vector<std::uint8_t> EncodeGridBytes(const Terrain& grid);

}  // namespace HotFix_Common
