// MapInfo: the check of the schedules a mode plays against the catalogues.

#include <string>

#include "battle/BattleSetupError.h"
#include "battle/defs/CardManager.h"
#include "battle/defs/UnitManager.h"
#include "maps/MapInfo.h"

namespace HotFix_Common {
namespace {

// Both numbers count from 0: list RespawnList1, entry 2, unit 0 gives "map info: RespawnList1
// entry 2, unit 0".
std::string where(const std::string& listName, std::size_t entry, const char* what, std::size_t index) {
  return "map info: " + listName + " entry " + std::to_string(entry) + ", " + what + " " + std::to_string(index);
}

}  // namespace

// Stops at the first unknown id, in schedule order. Call it before the list rotates, or the
// reported entry number no longer matches the match's list.
void MapInfo::CheckUnitWaves(const std::vector<MapRespawnList>& waves, const std::string& listName) {
  const UnitManager& units = UnitManager::Instance();
  if (!units.Inited()) return;
  for (std::size_t e = 0; e < waves.size(); ++e)
    for (std::size_t i = 0; i < waves[e].List.size(); ++i) {
      const int id = waves[e].List[i].UnitId;
      if (!units.getUnitBaseById(id))
        throw MapInfoError(where(listName, e, "unit", i) + ": no unit row with id " + std::to_string(id));
    }
}

void MapInfo::CheckCardWaves(const std::vector<MapCardList>& waves, const std::string& listName) {
  const CardManager& cards = CardManager::Instance();
  // The card catalogue has its own loaded state, separate from the unit catalogue's, so one check
  // can run while the other is skipped.
  if (!cards.Inited()) return;
  for (std::size_t e = 0; e < waves.size(); ++e)
    for (std::size_t i = 0; i < waves[e].List.size(); ++i) {
      const int id = waves[e].List[i].CardId;
      // An entry without cards passes, as there is no id to look up.
      if (!cards.getCardById(id))
        throw MapInfoError(where(listName, e, "card", i) + ": no card row with id " + std::to_string(id));
    }
}

}  // namespace HotFix_Common
