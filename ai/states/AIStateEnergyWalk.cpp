/*
 * Walks the hero to an energy treasure and stops on arrival or once the treasure is killed.
 * Ordinary cancelling is switched off; whether the walk may be pre-empted is answered separately,
 * from the distance that is left.
 */
#include "ai/states/AIStateEnergyWalk.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"

namespace HotFix_Common {

AIStateEnergyWalk::AIStateEnergyWalk(PlayerAI* player, UnitTreasure* energy) : AIState(player), m_lockEnergy(energy) {
  m_bHeroCanMove = false;
  m_bCanCancel = false;
}

void AIStateEnergyWalk::execute() {
  UnitHero& hero = aistate::heroOf(m_player);
  if (m_lockEnergy->m_bKilled) stop();
  if (hero.MoveToTarget(m_lockEnergy, GameData::g_fixMoveCompletedThreshold, false) == MoveResult::ARRIVED) stop();
}

bool AIStateEnergyWalk::canCancelInTargetDistance() const {
  const UnitHero& hero = aistate::heroOf(m_player);
  // Exactly 5 away still allows pre-emption; 4.9 does not.
  return FixVector3::Distance(hero.m_fixv3LogicPosition, m_lockEnergy->m_fixv3LogicPosition) >=
         Fix64(kPreemptDistance);
}

}  // namespace HotFix_Common
