#pragma once
// Takes the computer hero to an enemy's arsenal tower that has stood long
// enough, and lets it attack once there, until the tower falls. Never
// cancelled, never pre-empted.

#include "ai/AIState.h"
#include "ai/AIStateBuilder.h"
#include "battle/Common.h"

namespace HotFix_Common {

class UnitArsenalTower;

class AIStateAttack_ArsenalTower : public AIState {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // The first living arsenal tower of an enemy player (treasure side
    // included, but a tower still held by the treasure side is no enemy's)
    // that has lived the player's m_nAiAttackArsenalTowerTime, when the
    // player attacks towers at all.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateAttack_ArsenalTower(PlayerAI* player, UnitArsenalTower* tower);

  UnitArsenalTower* m_lockArsenalTower = nullptr;
  Fix64 m_fixDistanceThreshold;  // the tower's width
  bool m_bMoveSuccessed = false;

  AIStateKind Kind() const override { return AIStateKind::Attack_ArsenalTower; }
  void execute() override;
};

}  // namespace HotFix_Common
