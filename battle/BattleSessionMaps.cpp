#include "battle/BattleSessionMaps.h"

#include "maps/MapInfo.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

std::optional<MapChoice> ChooseMap(RoomType roomType, const MapInfo& mapInfo) {
  MapChoice choice;
  switch (roomType) {
    case RoomSingle:
      choice.map = std::make_unique<MapObject>(mapInfo);
      choice.maxEnergy = 99;
      break;
    case Room3V3:
      choice.map = std::make_unique<MapObject>(mapInfo);  // Map3V3
      choice.maxEnergy = 10;
      break;
    case Room3V3Treasure:
      choice.map = std::make_unique<MapObject>(mapInfo);  // Map3V3Treasure
      choice.maxEnergy = 99;
      break;
    case RoomAdventure:
      // By catalogue: 2 MapSpeed, 3 MapTD, 4 MapPick, 6 MapFace2Face,
      // 99 MapNavHelp; any other catalogue is the base map.
      choice.map = std::make_unique<MapObject>(mapInfo);
      choice.maxEnergy = 99;
      break;
    case Room2V2:
      choice.map = std::make_unique<MapObject>(mapInfo);  // Map2V2
      choice.maxEnergy = 99;
      break;
    default:
      return std::nullopt;
  }
  return choice;
}

}  // namespace HotFix_Common
