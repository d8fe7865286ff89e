#include "battle/BattleSessionMaps.h"

#include "battle/BattleSetupError.h"
#include "battle/defs/TableError.h"
#include "maps/Map2V2.h"
#include "maps/Map3V3.h"
#include "maps/Map3V3Treasure.h"
#include "maps/MapFace2Face.h"
#include "maps/MapInfo.h"
#include "maps/MapObject.h"
#include "maps/MapPick.h"
#include "maps/MapSpeed.h"
#include "maps/MapTD.h"
#include "maps/navhelp/MapNavHelp.h"

namespace HotFix_Common {
namespace {

// The adventure mode of a map catalogue; 99 is the guided first battle, and a
// catalogue without a mode of its own plays on the base map.
std::unique_ptr<MapObject> adventureMap(const MapInfo& mapInfo) {
  switch (mapInfo.Catalog) {
    case 2:
      return std::make_unique<MapSpeed>(mapInfo);
    case 3:
      return std::make_unique<MapTD>(mapInfo);
    case 4:
      return std::make_unique<MapPick>(mapInfo);
    case 6:
      return std::make_unique<MapFace2Face>(mapInfo);
    case 99:
      return std::make_unique<MapNavHelp>(mapInfo);
    default:
      return std::make_unique<MapObject>(mapInfo);
  }
}

std::optional<MapChoice> chooseMap(RoomType roomType, const MapInfo& mapInfo) {
  MapChoice choice;
  switch (roomType) {
    case RoomSingle:
      choice.map = std::make_unique<MapObject>(mapInfo);
      choice.maxEnergy = 99;
      break;
    case Room3V3:
      choice.map = std::make_unique<Map3V3>(mapInfo);
      choice.maxEnergy = 10;
      break;
    case Room3V3Treasure:
      choice.map = std::make_unique<Map3V3Treasure>(mapInfo);
      choice.maxEnergy = 99;
      break;
    case RoomAdventure:
      choice.map = adventureMap(mapInfo);
      choice.maxEnergy = 99;
      break;
    case Room2V2:
      choice.map = std::make_unique<Map2V2>(mapInfo);
      choice.maxEnergy = 99;
      break;
    default:
      return std::nullopt;
  }
  return choice;
}

}  // namespace

std::optional<MapChoice> ChooseMap(RoomType roomType, const MapInfo& mapInfo) {
  try {
    return chooseMap(roomType, mapInfo);
  } catch (const TableError& e) {
    // A mode's own table (the three-against-three waves) cannot be read.
    throw BattleDataError(e.what());
  }
}

}  // namespace HotFix_Common
