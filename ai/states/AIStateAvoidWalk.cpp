/*
 * Keeps an escape point and issues one move towards it per walk() call, returning the result so
 * that the derived state decides when to stop.
 */
#include "ai/states/AIStateAvoidWalk.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

AIStateAvoidWalk::AIStateAvoidWalk(PlayerAI* player, FixVector3 point, Fix64 threshold)
    : AIState(player), m_fixAvoidToPosition(point), m_fixDistanceThreshold(threshold) {
  m_bHeroCanMove = false;
}

MoveResult AIStateAvoidWalk::walk() {
  return aistate::heroOf(m_player).MoveToPosition(m_fixAvoidToPosition, m_fixDistanceThreshold);
}

}  // namespace HotFix_Common
