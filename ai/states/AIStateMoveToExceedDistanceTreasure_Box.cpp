/*
 * Picks a treasure without regard to distance, walks the hero to it and reacts when somebody opens
 * it. The builder filters the treasure player's units through CheckPick, makes the state and then
 * subscribes it to the treasure's opening. From then on execute drives the walk, while
 * OnTreasureOpen can end it from outside the frame's call. Both endings go through stop, which
 * gives up the subscription and tells the state manager that the pick clock may be reset.
 */
#include "ai/states/AIStateMoveToExceedDistanceTreasure_Box.h"

#include <vector>

#include "ai/AIAgainstCard.h"
#include "ai/AIStateManager.h"
#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

AIStateMoveToExceedDistanceTreasure_Box::Builder AIStateMoveToExceedDistanceTreasure_Box::builder;

// The id range is tested first, then the id asked for, the price and at last the map. With id 0,
// 4006 is refused, while 4005 and ids outside the range, such as 4001 or 4009, go on to the price.
// With id 4005, a 4001 treasure fails at the second test.
bool AIStateMoveToExceedDistanceTreasure_Box::CheckPick(UnitTreasure& treasure, Player& player, int id) {
  const int treasureId = treasure.unitId();
  // Energy, the purify bot, potions and cloaks are no treasure to walk far
  // for; the magic-card cache is.
  if (treasureId >= 4004 && treasureId <= 4008 && treasureId != kMagicCardTreasureId) return false;
  if (id != 0 && id != treasureId) return false;
  if (player.Energy() < treasure.m_useEnergy) return false;
  return LockStep::deref(GameData::g_map).CanPickupTreasure(&treasure, &player, 4) == MapObject::PickCheckResult::OK;
}

AIState* AIStateMoveToExceedDistanceTreasure_Box::Builder::create(PlayerAI* player, bool canCancel) {
  PlayerAI& self = LockStep::deref(player);
  if (self.m_arenaLevel < GameData::g_nAIPickTreasureLevel) return nullptr;
  const Player* keeper = aistate::treasurePlayer();
  if (!keeper) return nullptr;
  const auto make = [&](UnitTreasure* box) {
    auto* state = GameData::Arena().make<AIStateMoveToExceedDistanceTreasure_Box>(player, box, canCancel);
    // Subscribing cannot move into the constructor: shared_from_this works only once a shared
    // pointer owns the object, so it has to follow make.
    state->Subscribe();
    return state;
  };
  // Treasures that did not pass as a magic-card cache, in list order. They get their second check
  // only after the whole list has brought no cache, so a cache at the end still wins over a box at
  // the front.
  std::vector<UnitTreasure*> others;
  for (BattleUnitObject* unit : keeper->m_listUnits) {
    if (unit->m_bKilled || unit->m_type != CardType::Treasure) continue;
    auto* treasure = dynamic_cast<UnitTreasure*>(unit);
    if (!treasure) continue;
    if (CheckPick(*treasure, self, kMagicCardTreasureId)) return make(treasure);
    others.push_back(treasure);
  }
  for (UnitTreasure* treasure : others)
    if (CheckPick(*treasure, self, 0)) return make(treasure);
  return nullptr;
}

AIStateMoveToExceedDistanceTreasure_Box::AIStateMoveToExceedDistanceTreasure_Box(PlayerAI* player, UnitTreasure* box,
                                                                                 bool canCancel)
    : AIState(player), m_lockBox(box) {
  m_bHeroCanMove = false;
  m_bCanCancel = canCancel;
}

void AIStateMoveToExceedDistanceTreasure_Box::Subscribe() {
  // A token other than 0 means the state is listening already; a second subscription would
  // overwrite the token needed to remove the first.
  if (m_nOpenToken != 0 || !m_lockBox) return;
  // The handler owns a share of the state, so the state answers the
  // opening even once nothing else refers to it.
  m_nOpenToken = m_lockBox->OnTreasureOpenDelegate.Subscribe(
      [self = shared_from_this()](UnitTreasure* treasure, Player* opener) { self->OnTreasureOpen(treasure, opener); });
}

// The tests run from the fixed refusal to the cases that free the state, and distances are
// compared only when treasure and plan unit both live. With the treasure 8 away and the plan's
// unit 5 away the state may be cancelled; with the treasure 3 away it may not. Equal distances
// allow it.
bool AIStateMoveToExceedDistanceTreasure_Box::CanCancel() const {
  if (!m_bCanCancel) return false;
  if (!m_lockBox || m_lockBox->m_bKilled) return true;
  if (!m_player || !m_player->m_bAiOpen) return true;
  const AIAgainstCard* plan = m_player->m_lockedAgainstCard;
  const BattleUnitObject* planUnit = plan ? plan->Unit() : nullptr;
  if (!planUnit || planUnit->m_bKilled) return true;
  const UnitHero& hero = aistate::heroOf(m_player);
  return FixVector3::Distance(hero.m_fixv3LogicPosition, m_lockBox->m_fixv3LogicPosition) >=
         FixVector3::Distance(hero.m_fixv3LogicPosition, planUnit->m_fixv3LogicPosition);
}

void AIStateMoveToExceedDistanceTreasure_Box::execute() {
  UnitHero& hero = aistate::heroOf(m_player);
  if (m_lockBox->m_bKilled) stop();
  // A hero locked by at least one unit of the listed kinds gives up the treasure.
  if (hero.CheckLockedByUnit(GameData::g_listCheckLockUnit) > 0) stop();
  // The hero walks until the treasure is in its own list. After that no move is ordered, and its
  // speed is set to zero only while the energy is below the price.
  if (!hero.CheckTreasureInList(m_lockBox))
    hero.MoveToTarget(m_lockBox, GameData::g_fixMoveCompletedThreshold, false);
  else if (m_player->Energy() < m_lockBox->m_useEnergy)
    // At the treasure without its price: wait there for the energy.
    hero.m_fixCurrentMoveSpeed = Fix64::Zero;
}

void AIStateMoveToExceedDistanceTreasure_Box::stop() {
  m_bStopped = true;
  if (m_nOpenToken != 0 && m_lockBox) m_lockBox->OnTreasureOpenDelegate.Unsubscribe(m_nOpenToken);
  // Zeroing the token makes stop repeatable: execute can call it twice in one frame, when the
  // treasure is gone and the hero is locked as well, and the second call then unsubscribes
  // nothing.
  m_nOpenToken = 0;
  if (m_player && m_player->m_aiSateManager) m_player->m_aiSateManager->setCanResetPickTreasureTime(true);
}

void AIStateMoveToExceedDistanceTreasure_Box::OnTreasureOpen(UnitTreasure* /*treasure*/, Player* opener) {
  // Stopping comes before the player test, so the subscription ends even for a state without a
  // player.
  stop();
  if (!m_player) return;
  if (opener == m_player)
    m_player->LastPlaceCardStamp = GameData::g_fixGameLogicTime;
  else if (m_player->m_aiSateManager)
    m_player->m_aiSateManager->setCanForceToPickTreasure(true);
}

}  // namespace HotFix_Common
