#pragma once
// Every halo of the battle, held by the troop manager and stepped once per
// logic frame after the units.

#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class Halo;
class StateVisitor;

class HaloManager {
 public:
  std::vector<Halo*> m_listHalos;  // owned by the battle's arena

  void addHalo(Halo* halo) { m_listHalos.push_back(halo); }
  // The first occurrence.
  void removeHalo(Halo* halo);
  // Every halo steps in list order; then the ended ones go, last first.
  void updateLogic(Fix64 dt);

  const std::vector<Halo*>& HaloList() const { return m_listHalos; }

  // The halos in list order.
  void VisitState(StateVisitor& visitor) const;
};

}  // namespace HotFix_Common
