/*
 * Moves the hero to a unit or to a fixed point, striking on the way where allowed. A set
 * m_lockUnit takes precedence over m_lockPosition throughout. Each execute call first tries an
 * attack, which replaces that call's step, and otherwise moves on until arrival calls stop().
 */
#include "ai/states/AIStateMoveTo.h"

#include <algorithm>

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

AIStateMoveTo::AIStateMoveTo(PlayerAI* player, BattleUnitObject* unit)
    : AIState(player), m_lockUnit(unit), m_fixMoveCompletedThreshold(GameData::g_fixMoveCompletedThreshold) {
  m_bHeroCanMove = false;
}

AIStateMoveTo::AIStateMoveTo(PlayerAI* player, BattleUnitObject* unit, Fix64 threshold, bool forceMove)
    : AIState(player), m_lockUnit(unit), m_fixMoveCompletedThreshold(threshold), m_bForceMove(forceMove) {
  m_bHeroCanMove = false;
  // Of the four constructors, only this one also forbids cancelling.
  m_bCanCancel = false;
}

AIStateMoveTo::AIStateMoveTo(PlayerAI* player, FixVector3 point)
    : AIState(player), m_lockPosition(point), m_fixMoveCompletedThreshold(GameData::g_fixMoveCompletedThreshold) {
  m_bHeroCanMove = false;
}

AIStateMoveTo::AIStateMoveTo(PlayerAI* player, FixVector3 point, Fix64 threshold, bool forceMove)
    : AIState(player), m_lockPosition(point), m_fixMoveCompletedThreshold(threshold), m_bForceMove(forceMove) {
  m_bHeroCanMove = false;
}

// For a unit this is its position now, so the answer changes as the unit moves.
FixVector3 AIStateMoveTo::LockPosition() const { return m_lockUnit ? m_lockUnit->m_fixv3LogicPosition : m_lockPosition; }

// The null test keeps a walk to a point, which has no unit, from matching a null argument.
bool AIStateMoveTo::SameTarget(const BattleUnitObject* unit) const { return unit && unit == m_lockUnit; }

std::string AIStateMoveTo::ToString() const {
  std::string text = AIState::ToString();
  if (m_lockUnit)
    text += ", m_lockUnit: " + (m_lockUnit->m_unitBase ? m_lockUnit->m_unitBase->m_unitName : std::string());
  else
    text += ", m_lockPosition: " + m_lockPosition.ToString();
  return text;
}

void AIStateMoveTo::execute() {
  UnitHero& hero = aistate::heroOf(m_player);
  if (hero.CanAttack()) {
    // An arsenal tower the hero has locked is struck even on a forced move;
    // anything else only when the move is not forced. A failed first try is
    // followed by the second (the attack is asked twice then).
    const BattleUnitObject* locked = hero.m_lockedAttackUnit;
    // On a forced move with some other unit locked, or none, both sides are false and the hero
    // keeps walking.
    if ((locked && locked->unitId() == kArsenalTowerUnitId && hero.Attack(true)) ||
        (!m_bForceMove && hero.Attack(true))) {
      hero.m_fixCurrentMoveSpeed = Fix64::Zero;
      return;
    }
  }
  if (m_lockUnit) {
    // A killed unit ends the move, but this frame's step towards it is taken.
    if (m_lockUnit->m_bKilled) stop();
    if (hero.MoveToTarget(m_lockUnit, m_fixMoveCompletedThreshold, m_bForceMove) == MoveResult::ARRIVED) stop();
  } else if (hero.MoveToPosition(m_lockPosition, m_fixMoveCompletedThreshold) == MoveResult::ARRIVED) {
    stop();
  }
}

// The flags are set before the player is checked, so the state counts as stopped even without one.
// Zeroing the speed keeps the hero from carrying on with the walk's last speed.
void AIStateMoveTo::stop() {
  m_bMoveCompleted = true;
  m_bMoveStop = true;
  m_bStopped = true;
  if (!m_player) return;
  m_player->ResetAiPlaceCardNextStamp();
  if (m_player->m_hero) m_player->m_hero->m_fixCurrentMoveSpeed = Fix64::Zero;
  m_player->LogAITrace("AIStateMoveTo stop ");
}

// Tells whether a lock on the hero may cancel this move. A walk to a point always may be
// cancelled; a walk to a unit may not if that unit's id is on the list. With ids 10 and 20 listed,
// a walk to unit 20 gives false and one to unit 30 gives true.
bool AIStateMoveTo::CancelForLockedByUnit() const {
  if (!m_lockUnit) return true;
  const auto& locks = GameData::g_listCheckLockUnit;
  return std::find(locks.begin(), locks.end(), m_lockUnit->unitId()) == locks.end();
}

}  // namespace HotFix_Common
