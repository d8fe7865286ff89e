/*
 * Looks through the treasure player's units for an energy treasure the hero can see and makes a
 * walk to it. The first match in list order is taken, not the nearest; the walking itself comes
 * from the base class.
 */
#include "ai/states/AIStateMoveToTreasure_Energy.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"

namespace HotFix_Common {

AIStateMoveToTreasure_Energy::Builder AIStateMoveToTreasure_Energy::builder;

AIState* AIStateMoveToTreasure_Energy::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  const Player* keeper = aistate::treasurePlayer();
  if (!keeper) return nullptr;
  const UnitHero& hero = aistate::heroOf(player);
  for (BattleUnitObject* unit : keeper->m_listUnits) {
    if (unit->m_bKilled || !aistate::hasId(*unit, kEnergyUnitId)) continue;
    // The limit is inclusive: a unit exactly at vision distance still counts.
    if (!aistate::within(hero, *unit, hero.m_fixVisionDistance)) continue;
    if (auto* energy = dynamic_cast<UnitTreasure*>(unit))
      return GameData::Arena().make<AIStateMoveToTreasure_Energy>(player, energy);
  }
  return nullptr;
}

}  // namespace HotFix_Common
