/*
 * Walks the hero to one enemy unit chosen by AIAvoid, ending on arrival, on the unit's death or
 * when the move fails. A timer kept on the player limits how often the builder searches. The
 * builder and execute also meet through the exclusion list: a unit that execute could not reach is
 * refused there for a while.
 */
#include "ai/states/AIStateAttack_LongestUnit.h"

#include "ai/AIAvoid.h"
#include "ai/AIExcludeUnitsManager.h"
#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "fixedpoint/Errors.h"

namespace HotFix_Common {

AIStateAttack_LongestUnit::Builder AIStateAttack_LongestUnit::builder;

AIState* AIStateAttack_LongestUnit::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  PlayerAI& self = LockStep::deref(player);
  if (!(GameData::g_fixGameLogicTime > self.m_fixCheckUnitLongestTime)) return nullptr;
  // The due time grows from its old value, not from the current time, and does so even if no unit
  // is found. With a step of 2 and a due time of 10, a check at 10.5 sets 12.
  self.m_fixCheckUnitLongestTime += self.m_fixAiTime;
  Fix64 threshold;
  BattleUnitObject* unit = AIAvoid::GetUnitPositionLongestTime(self, threshold);
  if (!unit || AIExcludeUnitsManager::CheckExistUnit(unit, GameData::g_uGameLogicFrame)) return nullptr;
  return GameData::Arena().make<AIStateAttack_LongestUnit>(player, unit);
}

AIStateAttack_LongestUnit::AIStateAttack_LongestUnit(PlayerAI* player, BattleUnitObject* unit)
    : AIState(player),
      m_lockUnit(unit),
      m_fixDistanceThreshold(LockStep::deref(LockStep::deref(unit).m_unitBase.get()).m_unitWidth) {
  m_bHeroCanMove = false;
}

void AIStateAttack_LongestUnit::execute() {
  UnitHero& hero = aistate::heroOf(m_player);
  if (m_lockUnit->m_bKilled) stop();
  switch (hero.MoveToTarget(m_lockUnit, m_fixDistanceThreshold, false)) {
    case MoveResult::FAILURE:
      // No way there: leave it alone for a while.
      AIExcludeUnitsManager::AddUnit(m_lockUnit, GameData::g_uGameLogicFrame + kExcludeFrames);
      stop();
      break;
    case MoveResult::ARRIVED: stop(); break;
    case MoveResult::SUCCESS: break;
  }
}

}  // namespace HotFix_Common
