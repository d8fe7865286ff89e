// Three against three: the result of the battle, with each player's counters,
// scores and the most valuable player of each troop.

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/units/BattleUnitObject.h"
#include "fixedpoint/Errors.h"
#include "maps/Map3V3.h"
#include "maps/Map3V3Shared.h"

namespace HotFix_Common {

MapObject::Scores Map3V3::GetResult(int /*value*/) {
  // The side whose crystal stands while the other's fell; none while both
  // stand (or both fell in one step: the first crystal's fall decides).
  auto troopOf = [](const BattleUnitObject* unit) {
    return unit && unit->m_player && unit->m_player->m_troop ? unit->m_player->m_troop->m_troopId : -1;
  };
  int winner = -1;
  if (m_Crystal1 && m_Crystal1->m_bKilled)
    winner = troopOf(m_Crystal2);
  else if (m_Crystal2 && m_Crystal2->m_bKilled)
    winner = troopOf(m_Crystal1);
  return Map3V3Shared::TeamScores(winner, true, true);
}

}  // namespace HotFix_Common
