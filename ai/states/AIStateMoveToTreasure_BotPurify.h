#pragma once
// Walks a computer hero that carries enough of the purify effect to the
// nearest purify bot. Made by the map's rule, not by the builder lists; not
// cancellable, and while it runs the computer places no card.

#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"
#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;
class UnitTreasure;

class AIStateMoveToTreasure_BotPurify : public AIState {
 public:
  static constexpr int kPurifyBotUnitId = 4007;
  // The effect the bot answers.
  static constexpr int kPurifyEffectId = 8;

  class Builder final : public AIStateBuilder {
   public:
    // The treasure player's nearest living purify bot (a later one only when
    // strictly nearer).
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateMoveToTreasure_BotPurify(PlayerAI* player, UnitTreasure* bot);

  // 0 without effect 8, else (effect - 1) x 100; plus the buffs' value of 8.
  static Fix64 PurifyValue(const BattleUnitObject& hero);

  UnitTreasure* m_lockBot = nullptr;

  AIStateKind Kind() const override { return AIStateKind::MoveToTreasure_BotPurify; }
  void execute() override;
};

}  // namespace HotFix_Common
