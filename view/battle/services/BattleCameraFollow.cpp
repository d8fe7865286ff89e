/*
 * Passes the simulation's camera bounds and followed player to the battle world, locking its weak
 * reference for each call only.
 */
#include "view/battle/services/BattleCameraFollow.h"

#include "view/battle/world/BattleWorld.h"

namespace view::battle {

void BattleCameraFollow::InitMoveBounds(const HotFix_Common::Bounds& bounds) {
  if (auto world = m_world.lock()) world->InitMoveBounds(bounds);
}

void BattleCameraFollow::SetPlayer(HotFix_Common::Player* player) {
  if (auto world = m_world.lock()) world->FollowPlayer(player);
}

}  // namespace view::battle
