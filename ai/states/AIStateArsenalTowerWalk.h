#pragma once
// What the two arsenal-tower walks share: the tower (still held by the
// treasure side when chosen) and the end of the walk once the tower is gone
// or belongs to the player.

#include "ai/AIState.h"

namespace HotFix_Common {

class UnitArsenalTower;

class AIStateArsenalTowerWalk : public AIState {
 public:
  AIStateArsenalTowerWalk(PlayerAI* player, UnitArsenalTower* tower);

  UnitArsenalTower* m_lockArsenalTower = nullptr;

 protected:
  // The tower is killed or already the player's.
  bool towerDone() const;
};

}  // namespace HotFix_Common
