#pragma once
// The description of the match's map: which map, which skin its assets use,
// its catalogue (plain, or one of the adventure modes) and its timed victory
// conditions. The screens before the battle fill it in; the battle only reads
// it. The game modes with unit and card schedules add those lists here.

#include <memory>

#include "maps/MapVictoryCondition.h"

namespace HotFix_Common {

class MapInfo {
 public:
  int MapId = 0;
  int Ad_id = 0;
  // Names the map's assets: "MapLevel" + skin, "Level/Map<skin>/map<skin>.bytes".
  int MapSkin = 0;
  // 0 plain; the adventure catalogues pick their mode (2 speed, 3 tower
  // defence, 4 treasure pick, 6 face to face, 99 the guided map).
  int Catalog = 0;
  bool IsAdventure = false;
  bool IsComplete = false;
  // May be absent: the battle then has no timed end.
  std::shared_ptr<const MapVictoryCondition> victory;
};

}  // namespace HotFix_Common
