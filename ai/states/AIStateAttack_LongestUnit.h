#pragma once
// Takes the computer hero to the enemy unit most worth attacking (the one
// that must go first, else the longest-lived of the listed kinds). A unit
// the hero cannot reach is left alone for 75 logic frames.

#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"
#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;

class AIStateAttack_LongestUnit : public AIState {
 public:
  // Logic frames an unreachable unit stays excluded.
  static constexpr int kExcludeFrames = 75;

  class Builder final : public AIStateBuilder {
   public:
    // At most once per the player's m_fixAiTime (m_fixCheckUnitLongestTime):
    // AIAvoid::GetUnitPositionLongestTime, unless that unit is excluded now.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateAttack_LongestUnit(PlayerAI* player, BattleUnitObject* unit);

  BattleUnitObject* m_lockUnit = nullptr;
  Fix64 m_fixDistanceThreshold;  // the unit's width

  AIStateKind Kind() const override { return AIStateKind::Attack_LongestUnit; }
  void execute() override;
};

}  // namespace HotFix_Common
