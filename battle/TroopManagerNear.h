#pragma once
// TroopManager::forUnitsNear, for the files of the troop manager's queries.

#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

template <class Visit>
void TroopManager::forUnitsNear(const std::vector<Troop*>& troops, const FixVector3& center, Fix64 reach,
                                Visit visit) {
  if (m_unitGrid.Useful()) {
    for (BattleUnitObject* u : m_unitGrid.Near(center, reach, troops)) visit(u);
    return;
  }
  for (Troop* t : troops)
    for (Player* p : t->m_listPlayer)
      for (BattleUnitObject* u : p->m_listUnits) visit(u);
}

}  // namespace HotFix_Common
