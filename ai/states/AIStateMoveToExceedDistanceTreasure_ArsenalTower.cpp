/*
 * Sends the computer hero to an arsenal tower wherever it stands on the map. The builder takes the
 * tower from the treasure player's units, and each execute moves the hero towards it and asks the
 * player to place a card once the move reports arrival. Arrival is not remembered, so placing is
 * tried again on each call that finds the hero there.
 */
#include "ai/states/AIStateMoveToExceedDistanceTreasure_ArsenalTower.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

AIStateMoveToExceedDistanceTreasure_ArsenalTower::Builder AIStateMoveToExceedDistanceTreasure_ArsenalTower::builder;

AIState* AIStateMoveToExceedDistanceTreasure_ArsenalTower::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  if (!(LockStep::deref(player).GetUnitCardAmount() > 0)) return nullptr;
  const Player* keeper = aistate::treasurePlayer();
  if (!keeper) return nullptr;
  // List order decides, not distance: a far tower early in the list wins over a near one behind
  // it.
  for (BattleUnitObject* unit : keeper->m_listUnits) {
    if (unit->m_bKilled || unit->m_type != CardType::ArsenalTower) continue;
    if (auto* tower = dynamic_cast<UnitArsenalTower*>(unit))
      return GameData::Arena().make<AIStateMoveToExceedDistanceTreasure_ArsenalTower>(player, tower);
  }
  return nullptr;
}

AIStateMoveToExceedDistanceTreasure_ArsenalTower::AIStateMoveToExceedDistanceTreasure_ArsenalTower(
    PlayerAI* player, UnitArsenalTower* tower)
    : AIStateArsenalTowerWalk(player, tower) {
  m_bCanCancel = false;
}

void AIStateMoveToExceedDistanceTreasure_ArsenalTower::execute() {
  if (towerDone()) stop();
  if (aistate::heroOf(m_player).MoveToTarget(m_lockArsenalTower, m_player->m_fixPlaceCardSizeUnit, false) ==
      MoveResult::ARRIVED)
    m_player->PlaceCardInArsenalTower(m_lockArsenalTower);
}

}  // namespace HotFix_Common
