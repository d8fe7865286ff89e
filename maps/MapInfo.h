#pragma once
// The description of the match's map: which map, which skin its assets use,
// its catalogue (plain, or one of the adventure modes) and its timed victory
// conditions. The screens before the battle fill it in; the battle only reads
// it. The game modes with unit and card schedules add those lists here.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "maps/MapCardList.h"
#include "maps/MapRespawnList.h"
#include "maps/MapVictoryCondition.h"
#include "net/wire/NetPacket.pb.h"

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
  // The match's set-up as the screens handed it over. The battle itself
  // starts from the frame exchange's copy, which every client received alike.
  Packet::GameInitPacket gameInitPacket;
  // May be absent: the battle then has no timed end.
  std::shared_ptr<const MapVictoryCondition> victory;

  // --- the schedules of the adventure modes (tower defence, face to face) ---
  // Unit waves and card waves of side 1 and side 2, in schedule order. A
  // battle copies them and spends or rotates its copies, never these.
  std::vector<MapRespawnList> RespawnList1;
  std::vector<MapRespawnList> RespawnList2;
  std::vector<MapCardList> CardList1;
  std::vector<MapCardList> CardList2;

  // A map description in its JSON form (an object; every key optional):
  //   {"MapId": 301, "Ad_id": 0, "MapSkin": 6, "Catalog": 3, "IsAdventure": true,
  //    "IsComplete": false, "victory": 5,
  //    "RespawnList1": [{"time": 10, "incTime": 10, "units": [[101, 1]], "effect": "[[[1,200]],[],[]]"}],
  //    "CardList1": [{"incTime": 15, "cards": [[101, 1]]}], ...}
  // victory is a mask of the victory table's condition ids; times are whole
  // seconds, a missing time is the previous entry's time plus incTime.
  // TableError names the file and the key path of a bad value; unknown keys
  // are errors.
  static MapInfo FromJson(std::string_view text, std::string_view file);

  // Every unit of the unit waves has a unit row, every card of the card waves
  // a card row (the catalogues load before the map is made). A mode checks
  // the lists it plays when it is made, so a match naming a unit nobody can
  // build is refused before its first frame instead of failing a logic step
  // at every wave. BattleSetupError names the list, the entry and the id. A
  // map made outside a battle, before any catalogue is loaded, checks nothing.
  static void CheckUnitWaves(const std::vector<MapRespawnList>& waves, const std::string& listName);
  static void CheckCardWaves(const std::vector<MapCardList>& waves, const std::string& listName);
};

}  // namespace HotFix_Common
