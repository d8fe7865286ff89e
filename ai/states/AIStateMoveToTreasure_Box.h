#pragma once
// Walks the computer hero to a treasure box in its vision that the map lets
// it open and it can pay for, and stands there while the hero opens it.

#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"

namespace HotFix_Common {

class UnitTreasure;

class AIStateMoveToTreasure_Box : public AIState {
 public:
  static constexpr int kBoxUnitId = 4001;

  class Builder final : public AIStateBuilder {
   public:
    // From GameData::g_nAIPickTreasureLevel on: the treasure player's first
    // living box treasure within vision that CanPickupTreasure allows and
    // whose price the player has.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateMoveToTreasure_Box(PlayerAI* player, UnitTreasure* box);

  UnitTreasure* m_lockBox = nullptr;

  AIStateKind Kind() const override { return AIStateKind::MoveToTreasure_Box; }
  void execute() override;
};

}  // namespace HotFix_Common
