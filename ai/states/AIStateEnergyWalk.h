#pragma once
// What the two energy walks share: the hero walks to an energy treasure
// until it arrives or the energy is gone; the first builder may pre-empt the
// walk only while the hero is still 5 or more away from it.

#include "ai/AIState.h"
#include "battle/Common.h"

namespace HotFix_Common {

class UnitTreasure;

class AIStateEnergyWalk : public AIState {
 public:
  // The energy treasure's unit id.
  static constexpr int kEnergyUnitId = 4004;
  // Closer than this the walk is not pre-empted.
  static constexpr int kPreemptDistance = 5;

  AIStateEnergyWalk(PlayerAI* player, UnitTreasure* energy);

  UnitTreasure* m_lockEnergy = nullptr;

  void execute() override;
  bool canCancelInTargetDistance() const override;
};

}  // namespace HotFix_Common
