/*
 * Sends the hero to attack an enemy's arsenal tower. The builder scans the enemies' units in list
 * order and returns a state for the first tower that passes every filter, or null. The state then
 * issues moves until the hero arrives, turns attacking on, and from there waits for a reason to
 * stop.
 */
#include "ai/states/AIStateAttack_ArsenalTower.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitHero.h"
#include "fixedpoint/Errors.h"

namespace HotFix_Common {

AIStateAttack_ArsenalTower::Builder AIStateAttack_ArsenalTower::builder;

AIState* AIStateAttack_ArsenalTower::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  PlayerAI& self = LockStep::deref(player);
  for (Player* enemy : aistate::enemyPlayersOf(self))
    for (BattleUnitObject* unit : enemy->m_listUnits) {
      if (unit->m_type != CardType::ArsenalTower || unit->m_bKilled) continue;
      // A tower the treasure side still holds belongs to nobody yet.
      if (LockStep::deref(LockStep::deref(unit->m_player).m_troop).m_bTreasure) continue;
      if (!self.m_bAIAttackArsenalTower) continue;
      // The limit itself is enough: with a limit of 30, a tower that has lived 29 is skipped and
      // one at 30 is taken.
      if (unit->m_fixActuallyDuration < self.m_nAiAttackArsenalTowerTime) continue;
      auto* tower = dynamic_cast<UnitArsenalTower*>(unit);
      if (!tower) continue;
      return GameData::Arena().make<AIStateAttack_ArsenalTower>(player, tower);
    }
  return nullptr;
}

AIStateAttack_ArsenalTower::AIStateAttack_ArsenalTower(PlayerAI* player, UnitArsenalTower* tower)
    : AIState(player),
      m_lockArsenalTower(tower),
      m_fixDistanceThreshold(LockStep::deref(LockStep::deref(tower).m_unitBase.get()).m_unitWidth) {
  m_bHeroCanMove = false;
  m_bCanCancel = false;
}

void AIStateAttack_ArsenalTower::execute() {
  UnitHero& hero = aistate::heroOf(m_player);
  // This does not leave execute, so the move below can still be issued in the same call.
  if (hero.CheckLockedByUnit(GameData::g_listCheckLockUnit) > 0) stop();
  // Once the hero has arrived the flag short-circuits this test, so no further move is issued.
  if (!m_bMoveSuccessed &&
      hero.MoveToPosition(m_lockArsenalTower->m_fixv3LogicPosition, m_fixDistanceThreshold) == MoveResult::ARRIVED) {
    // There: from now on the decision cycle attacks.
    m_bMoveSuccessed = true;
    m_bHeroCanAttack = true;
  }
  if (m_lockArsenalTower->m_bKilled) stop();
}

}  // namespace HotFix_Common
