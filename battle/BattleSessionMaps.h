#pragma once
// The battle screen's choice of the map object by room type, with the energy
// cap that goes with it.

#include <memory>
#include <optional>

#include "battle/RoomType.h"

namespace HotFix_Common {

class MapInfo;
class MapObject;

struct MapChoice {
  std::unique_ptr<MapObject> map;
  int maxEnergy = 99;
};

// The map of the match, made from its map info; none for a room type the
// battle does not know (the battle is refused). Single rooms play on the base
// map, three against three caps energy at 10, every other known room keeps
// 99. Adventure rooms pick their mode by the map's catalogue (99: the guided
// first battle); a catalogue without a mode plays on the base map.
std::optional<MapChoice> ChooseMap(RoomType roomType, const MapInfo& mapInfo);

}  // namespace HotFix_Common
