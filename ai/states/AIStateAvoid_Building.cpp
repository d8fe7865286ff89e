/*
 * Moves the hero away from an enemy building that is aiming at it. The builder runs the cheap
 * filters first, then the reach test, then the search for an escape point, and the first building
 * to pass them all wins. The state walks to that fixed point and ends on arrival, on failure or
 * when the building dies.
 */
#include "ai/states/AIStateAvoid_Building.h"

#include "ai/AIAvoid.h"
#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

AIStateAvoid_Building::Builder AIStateAvoid_Building::builder;

AIState* AIStateAvoid_Building::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  const UnitHero& hero = aistate::heroOf(player);
  for (Player* enemy : aistate::enemyPlayersOf(*player))
    for (BattleUnitObject* building : enemy->m_listUnits) {
      if (building->m_bKilled || building->m_type != CardType::Building) continue;
      if (!building->m_unitBase || building->m_unitBase->m_bAIAvoid != 1) continue;
      // A building locked on another unit is passed over, even with the hero in its reach.
      if (building->m_lockedAttackUnit != &hero) continue;
      if (!aistate::inReach(hero, *building, building->m_fixAttackDistance)) continue;
      const FixVector3 point = AIAvoid::GetAvoidPoint(*player, *building, building->m_fixAttackDistance);
      // An infinite point means no escape was found, so the search goes on with the next building.
      if (FixVector3::IsInfinity(point)) continue;
      return GameData::Arena().make<AIStateAvoid_Building>(player, building, point);
    }
  return nullptr;
}

AIStateAvoid_Building::AIStateAvoid_Building(PlayerAI* player, BattleUnitObject* building, FixVector3 point)
    : AIStateAvoidWalk(player, point, Fix64::Zero), m_lockBuilding(building) {}

void AIStateAvoid_Building::execute() {
  const MoveResult result = walk();
  if (result == MoveResult::FAILURE || result == MoveResult::ARRIVED) stop();
  if (m_lockBuilding->m_bKilled) stop();
}

}  // namespace HotFix_Common
