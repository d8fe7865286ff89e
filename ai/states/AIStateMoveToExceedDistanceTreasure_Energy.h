#pragma once
// Walks the computer hero to an energy treasure anywhere on the map. Not
// cancellable. Its shared builder marks itself for removal at every ask, so
// each manager drops it from its list the first time it yields a state there:
// one such walk per computer player and battle.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateEnergyWalk.h"

namespace HotFix_Common {

class AIStateMoveToExceedDistanceTreasure_Energy : public AIStateEnergyWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // Sets m_bNeedRmove; the treasure player's first living energy unit.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  using AIStateEnergyWalk::AIStateEnergyWalk;

  AIStateKind Kind() const override { return AIStateKind::MoveToExceedDistanceTreasure_Energy; }
};

}  // namespace HotFix_Common
