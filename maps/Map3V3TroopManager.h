#pragma once
// The wave schedule of the three-against-three map, from
// "Json/basic_moba_troops.json": one wave per row, in schedule order,
// [not read, gap in whole seconds, [[unit id, level], ...], optional effect
// text]. Each wave is due at the sum of the gaps up to it; once a wave has
// come it moves to the end, due its own gap after the last wave, so the
// schedule repeats for the whole battle.
//
// One schedule per process, as the map mode has it, rebuilt from time 0 by
// every three-against-three map at its construction; the battle set-up also
// empties it (Reset), so no battle sees another's rotation.

#include <string_view>
#include <vector>

#include "maps/MapRespawnList.h"

namespace HotFix_Common {

class Map3V3TroopManager {
 public:
  static constexpr std::string_view kTablePath = "Json/basic_moba_troops.json";

  // Made on first use; the language's static initialisation is the lock.
  static Map3V3TroopManager& Instance();

  bool Inited() const { return m_bInited; }

  // Empties the schedule and rebuilds it from the table, read at once.
  // TableError when the table is missing or a cell cannot be read; the
  // schedule is then empty and not inited.
  void Init();
  // Rebuilds the schedule from table text; on TableError the schedule is left
  // as it was.
  void InitAsync(std::string_view dataJson, std::string_view file = kTablePath);

  // The first wave; none when the schedule is empty. Valid until Next or the
  // next Init.
  MapRespawnList* Current();
  // The first wave becomes due its gap after the last one and moves to the end.
  void Next();

  const std::vector<MapRespawnList>& listTroop() const { return m_listTroop; }

  // Every unit of the schedule has a row in the unit catalogue; TableError
  // names the table's row and cell otherwise (a wave that cannot be built
  // would fail the logic step of every lap). Nothing is checked while the
  // catalogue is not loaded.
  void CheckUnits() const;

  // Empty and not inited.
  void Reset();

  static std::vector<MapRespawnList> Parse(std::string_view dataJson, std::string_view file);

 private:
  Map3V3TroopManager() = default;

  std::vector<MapRespawnList> m_listTroop;
  bool m_bInited = false;
};

}  // namespace HotFix_Common
