#pragma once
// Walks the computer hero to a free arsenal tower anywhere on the map and
// tries to place a card there whenever it stands at it. Not cancellable; it
// ends when the tower is gone or taken by the player.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateArsenalTowerWalk.h"

namespace HotFix_Common {

class AIStateMoveToExceedDistanceTreasure_ArsenalTower : public AIStateArsenalTowerWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // When the player holds a card fit for a tower: the treasure player's
    // first living arsenal tower.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateMoveToExceedDistanceTreasure_ArsenalTower(PlayerAI* player, UnitArsenalTower* tower);

  AIStateKind Kind() const override { return AIStateKind::MoveToExceedDistanceTreasure_ArsenalTower; }
  void execute() override;
};

}  // namespace HotFix_Common
