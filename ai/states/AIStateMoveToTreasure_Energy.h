#pragma once
// Walks the computer hero to an energy treasure in its vision. Not
// cancellable. The map also inserts it when the centre energy box comes
// into a computer hero's vision.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateEnergyWalk.h"

namespace HotFix_Common {

class AIStateMoveToTreasure_Energy : public AIStateEnergyWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // The treasure player's first living energy unit within the hero's
    // vision.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  using AIStateEnergyWalk::AIStateEnergyWalk;

  AIStateKind Kind() const override { return AIStateKind::MoveToTreasure_Energy; }
};

}  // namespace HotFix_Common
