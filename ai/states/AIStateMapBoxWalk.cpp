/*
 * Brings the hero to the treasure on a map spot and holds it there. The spot is read again on each
 * call, so a changed owner or a vanished treasure ends the walk.
 */
#include "ai/states/AIStateMapBoxWalk.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"
#include "maps/MapTreasure.h"

namespace HotFix_Common {

AIStateMapBoxWalk::AIStateMapBoxWalk(PlayerAI* player, MapTreasure* box) : AIState(player), m_lockBox(box) {
  m_bHeroCanMove = false;
}

void AIStateMapBoxWalk::execute() {
  BattleUnitObject* unit = m_lockBox->m_unit;
  // Gone, or another player has claimed the spot since.
  if (!unit || unit->m_bKilled || m_lockBox->OrderPlayer != m_player) {
    stop();
    // Leaving here matters, as the unit may be null and is used below.
    return;
  }
  UnitHero& hero = aistate::heroOf(m_player);
  // The hero's treasure list, not the move's result, decides when walking turns into standing.
  if (!hero.CheckTreasureInList(dynamic_cast<UnitTreasure*>(unit))) {
    hero.MoveToTarget(unit, GameData::g_fixMoveCompletedThreshold, false);
  } else {
    hero.m_fixCurrentMoveSpeed = Fix64::Zero;
    m_bHeroCanAttack = true;
  }
}

}  // namespace HotFix_Common
