#pragma once
// The battle screen's choice of the map object by room type, with the energy
// cap that goes with it.

#include <memory>
#include <optional>

#include "battle/RoomType.h"

namespace HotFix_Common {

class MapObject;

struct MapChoice {
  std::unique_ptr<MapObject> map;
  int maxEnergy = 99;
};

// None for a room type the battle does not know (the battle is refused).
// Single rooms play on the base map with an energy cap of 99; three against
// three caps energy at 10; three against three with treasure, adventure (by
// map catalogue) and two against two keep 99. Until their game modes exist
// every known type plays on the base map.
std::optional<MapChoice> ChooseMap(RoomType roomType, int mapCatalog);

}  // namespace HotFix_Common
