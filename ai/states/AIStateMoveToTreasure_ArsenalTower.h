#pragma once
// Walks the computer hero to a free arsenal tower in its vision and, once
// there, places a soldier card fit for it on the tower.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateArsenalTowerWalk.h"

namespace HotFix_Common {

class AIStateMoveToTreasure_ArsenalTower : public AIStateArsenalTowerWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // When the player places cards on towers and holds a card fit for one:
    // the treasure player's first living arsenal tower within vision.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateMoveToTreasure_ArsenalTower(PlayerAI* player, UnitArsenalTower* tower);

  bool m_bMoveArrived = false;

  AIStateKind Kind() const override { return AIStateKind::MoveToTreasure_ArsenalTower; }
  void execute() override;
};

}  // namespace HotFix_Common
