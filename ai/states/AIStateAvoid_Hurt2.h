#pragma once
// Takes a computer hero that lost too much lately (the first damage window)
// away from its attackers.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateAvoidWalk.h"

namespace HotFix_Common {

class AIStateAvoid_Hurt2 : public AIStateAvoidWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // AIAvoid::CheckHeroHurtInFrames2, and a flight point from the attackers
    // of avoid kind 2.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateAvoid_Hurt2(PlayerAI* player, FixVector3 point);

  AIStateKind Kind() const override { return AIStateKind::Avoid_Hurt2; }
  void execute() override;
};

}  // namespace HotFix_Common
