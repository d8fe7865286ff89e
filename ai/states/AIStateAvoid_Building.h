#pragma once
// Takes the computer hero out of the reach of an enemy building that shoots at it.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateAvoidWalk.h"

namespace HotFix_Common {

class BattleUnitObject;

class AIStateAvoid_Building : public AIStateAvoidWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // The first living enemy building to avoid (kind 1) that has locked the
    // hero, has it in its reach and leaves an escape point.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateAvoid_Building(PlayerAI* player, BattleUnitObject* building, FixVector3 point);

  BattleUnitObject* m_lockBuilding = nullptr;

  AIStateKind Kind() const override { return AIStateKind::Avoid_Building; }
  void execute() override;
};

}  // namespace HotFix_Common
