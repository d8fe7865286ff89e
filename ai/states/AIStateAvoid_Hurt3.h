#pragma once
// Takes a computer hero that lost too much lately (the second damage window)
// away from its attackers.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateAvoidWalk.h"

namespace HotFix_Common {

class AIStateAvoid_Hurt3 : public AIStateAvoidWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // AIAvoid::CheckHeroHurtInFrames3, and a flight point from the attackers
    // of avoid kinds 2 and 3.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateAvoid_Hurt3(PlayerAI* player, FixVector3 point);

  AIStateKind Kind() const override { return AIStateKind::Avoid_Hurt3; }
  void execute() override;
};

}  // namespace HotFix_Common
