#pragma once
// Takes the computer hero out of the reach of an enemy soldier casting at it,
// and keeps it there for a moment after it arrived.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateAvoidWalk.h"

namespace HotFix_Common {

class BattleUnitObject;

class AIStateAvoid_Soldier : public AIStateAvoidWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // The first living enemy soldier to avoid (kind 1) that casts a skill at
    // the hero, with the hero within the reach of the skill's main target
    // rule, and leaves an escape point (beyond that reach by twice the
    // hero's width). A skill without a main target rule is no danger.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  // Logic frames the state runs on after arriving.
  static constexpr int kDelayStopFrames = 15;

  AIStateAvoid_Soldier(PlayerAI* player, BattleUnitObject* soldier, FixVector3 point);

  BattleUnitObject* m_lockSoldier = nullptr;
  int m_nDelayStopFrames = kDelayStopFrames;
  bool m_bStopping = false;

  BattleUnitObject* AvoidSolider() const { return m_lockSoldier; }

  AIStateKind Kind() const override { return AIStateKind::Avoid_Soldier; }
  void execute() override;
};

}  // namespace HotFix_Common
