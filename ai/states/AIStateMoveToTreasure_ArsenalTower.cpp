/*
 * Brings the hero to an arsenal tower it can see and puts a card on it. The state has two phases,
 * told apart by m_bMoveArrived: first execute walks, then it tries to place a card on each call
 * until one is accepted or the tower is done.
 */
#include "ai/states/AIStateMoveToTreasure_ArsenalTower.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitArsenalTower.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

AIStateMoveToTreasure_ArsenalTower::Builder AIStateMoveToTreasure_ArsenalTower::builder;

AIState* AIStateMoveToTreasure_ArsenalTower::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  PlayerAI& self = LockStep::deref(player);
  // The cheap checks on the player come before the scan; without a card to place, the walk would
  // have no purpose.
  if (!self.m_bAIPlaceCardInArsenalTower || self.m_cardsInHands.m_listAllCard.empty() ||
      self.GetUnitCardAmount() == 0)
    return nullptr;
  const Player* keeper = aistate::treasurePlayer();
  if (!keeper) return nullptr;
  const UnitHero& hero = aistate::heroOf(player);
  for (BattleUnitObject* unit : keeper->m_listUnits) {
    if (unit->m_bKilled || unit->m_type != CardType::ArsenalTower) continue;
    if (!aistate::within(hero, *unit, hero.m_fixVisionDistance)) continue;
    if (auto* tower = dynamic_cast<UnitArsenalTower*>(unit))
      return GameData::Arena().make<AIStateMoveToTreasure_ArsenalTower>(player, tower);
  }
  return nullptr;
}

AIStateMoveToTreasure_ArsenalTower::AIStateMoveToTreasure_ArsenalTower(PlayerAI* player, UnitArsenalTower* tower)
    : AIStateArsenalTowerWalk(player, tower) {}

void AIStateMoveToTreasure_ArsenalTower::execute() {
  if (towerDone()) stop();
  // Arrival and placing never share a call: the arriving call only sets the flags, and the next
  // one places. A refused placement keeps the state running, with no further move ordered.
  if (m_bMoveArrived) {
    // At the tower: a fit card is placed on it as soon as the decision may.
    if (m_player->PlaceCardInArsenalTower(m_lockArsenalTower)) stop();
  } else if (aistate::heroOf(m_player).MoveToTarget(m_lockArsenalTower, m_player->m_fixPlaceCardSizeUnit, false) ==
             MoveResult::ARRIVED) {
    m_bMoveArrived = true;
    // Set only on arrival, so it marks the wait at the tower and not the walk.
    m_bHeroCanAttack = true;
  }
}

}  // namespace HotFix_Common
