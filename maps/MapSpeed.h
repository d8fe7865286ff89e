#pragma once
// The speed adventure (map catalogue 2): the base map's rules on an
// adventure map of the adventure bundle.

#include "maps/MapObject.h"

namespace HotFix_Common {

class MapSpeed : public MapObject {
 public:
  explicit MapSpeed(const MapInfo& mapInfo = MapInfo());
};

}  // namespace HotFix_Common
