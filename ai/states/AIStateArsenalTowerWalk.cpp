/*
 * Base for walks to an arsenal tower: its constructor bars the hero's own movement, and derived
 * states can ask towerDone whether to end.
 */
#include "ai/states/AIStateArsenalTowerWalk.h"

#include "ai/PlayerAI.h"
#include "battle/units/UnitArsenalTower.h"

namespace HotFix_Common {

AIStateArsenalTowerWalk::AIStateArsenalTowerWalk(PlayerAI* player, UnitArsenalTower* tower)
    : AIState(player), m_lockArsenalTower(tower) {
  m_bHeroCanMove = false;
}

bool AIStateArsenalTowerWalk::towerDone() const {
  return m_lockArsenalTower->m_bKilled || m_lockArsenalTower->m_player == m_player;
}

}  // namespace HotFix_Common
