#include "battle/BattleSessionMaps.h"

#include "maps/MapObject.h"

namespace HotFix_Common {

std::optional<MapChoice> ChooseMap(RoomType roomType, int /*mapCatalog*/) {
  MapChoice choice;
  switch (roomType) {
    case RoomSingle:
      choice.maxEnergy = 99;
      break;
    case Room3V3:
      choice.maxEnergy = 10;
      break;
    case Room3V3Treasure:
    case RoomAdventure:  // the catalogue picks the adventure mode
    case Room2V2:
      choice.maxEnergy = 99;
      break;
    default:
      return std::nullopt;
  }
  choice.map = std::make_unique<MapObject>();
  return choice;
}

}  // namespace HotFix_Common
