#pragma once
// TroopManager::VisitUnits and the nearest-unit choice that goes with it,
// for the queries that read the spatial index.

#include <cstdint>

#include "battle/TargetObject.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

// visit(unit, order) for every unit of the players of `troops`, in walk order.
template <class Visit>
void VisitInWalk(const std::vector<Troop*>& troops, Visit visit) {
  std::uint64_t order = 0;
  for (Troop* t : troops)
    for (Player* p : t->m_listPlayer)
      for (BattleUnitObject* u : p->m_listUnits) visit(u, order++);
}

template <class Visit>
void TroopManager::VisitUnits(const std::vector<Troop*>& troops, const FixVector3& center, Fix64 reach, Visit visit) {
  if (m_unitGrid.Useful())
    m_unitGrid.VisitNear(center, reach, troops, visit);
  else
    VisitInWalk(troops, visit);
}

// The unit a walk that replaces its find only by a strictly nearer one
// ends with, from units offered in any order: the least distance, and of
// equal distances the one the walk meets first.
struct NearestInWalk {
  TargetObject best;
  std::uint64_t order = 0;
  bool found = false;

  // True where a unit at this squared distance surely cannot win, decided
  // without its root (see Fix64::SqrtAtLeast).
  bool SurelyLoses(Fix64 squared, std::uint64_t unitOrder) const noexcept {
    if (!found) return false;
    return unitOrder > order ? Fix64::SqrtAtLeast(squared, best.m_distance) : Fix64::SqrtAbove(squared, best.m_distance);
  }
  void Offer(BattleUnitObject* unit, Fix64 distance, std::uint64_t unitOrder) {
    if (found && (distance > best.m_distance || (distance == best.m_distance && unitOrder > order))) return;
    best = TargetObject(unit, distance);
    order = unitOrder;
    found = true;
  }
};

}  // namespace HotFix_Common
