#pragma once
// Takes the computer hero out of the reach of an enemy spell it is to avoid.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateAvoidWalk.h"

namespace HotFix_Common {

class BattleUnitObject;

class AIStateAvoid_Magic : public AIStateAvoidWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // The first living enemy magic unit to avoid (kind 1) that has the hero
    // in its reach and leaves an escape point.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateAvoid_Magic(PlayerAI* player, BattleUnitObject* magic, FixVector3 point);

  BattleUnitObject* m_lockMagic = nullptr;

  AIStateKind Kind() const override { return AIStateKind::Avoid_Magic; }
  void execute() override;
};

}  // namespace HotFix_Common
