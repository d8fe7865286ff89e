#pragma once
// Walks the computer hero to a unit or a point: the orders of the decision
// cycle (walk a lane point, attack a unit, pick a treasure) and the moves of
// counter cards. On the way the hero still strikes whatever its attack
// reaches, except on a forced move, which only strikes an arsenal tower it
// has locked.

#include <string>

#include "ai/AIState.h"
#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;

class AIStateMoveTo : public AIState {
 public:
  // The arsenal tower unit, which even a forced move attacks when locked.
  static constexpr int kArsenalTowerUnitId = 2003;

  // To a unit, at GameData::g_fixMoveCompletedThreshold.
  AIStateMoveTo(PlayerAI* player, BattleUnitObject* unit);
  // To a unit at `threshold`; such a move may not be cancelled.
  AIStateMoveTo(PlayerAI* player, BattleUnitObject* unit, Fix64 threshold, bool forceMove);
  // To a point, at GameData::g_fixMoveCompletedThreshold.
  AIStateMoveTo(PlayerAI* player, FixVector3 point);
  // To a point at `threshold`; stays cancellable.
  AIStateMoveTo(PlayerAI* player, FixVector3 point, Fix64 threshold, bool forceMove);

  BattleUnitObject* m_lockUnit = nullptr;
  FixVector3 m_lockPosition;
  bool m_bMoveCompleted = false;
  bool m_bMoveStop = false;
  Fix64 m_fixMoveCompletedThreshold;
  bool m_bForceMove = false;

  // The locked unit's position, else the point.
  FixVector3 LockPosition() const;
  // The unit is the locked one (and not none).
  bool SameTarget(const BattleUnitObject* unit) const;

  AIStateKind Kind() const override { return AIStateKind::MoveTo; }
  // "AIStateMoveTo, m_lockUnit: <unit name>" or "AIStateMoveTo, m_lockPosition: <point>".
  std::string ToString() const override;
  void execute() override;
  // Completed: the card decision may come at once; the hero stands.
  void stop() override;
  // No locked unit, or one whose id is not in GameData::g_listCheckLockUnit.
  bool CancelForLockedByUnit() const override;
};

}  // namespace HotFix_Common
