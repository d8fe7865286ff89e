/*
 * Takes the hero to a box in its vision and holds it there during the opening. The builder checks
 * vision, the map's permission and the price once, when it makes the state; execute afterwards
 * looks only at whether the box still lives and whether the hero has it in its list.
 */
#include "ai/states/AIStateMoveToTreasure_Box.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

AIStateMoveToTreasure_Box::Builder AIStateMoveToTreasure_Box::builder;

AIState* AIStateMoveToTreasure_Box::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  PlayerAI& self = LockStep::deref(player);
  if (self.m_arenaLevel < GameData::g_nAIPickTreasureLevel) return nullptr;
  const Player* keeper = aistate::treasurePlayer();
  if (!keeper) return nullptr;
  const UnitHero& hero = aistate::heroOf(player);
  MapObject& map = LockStep::deref(GameData::g_map);
  for (BattleUnitObject* unit : keeper->m_listUnits) {
    // Type and id must both match, so other treasures, such as the 4005 cache, are not picked
    // here.
    if (unit->m_bKilled || unit->m_type != CardType::Treasure || !aistate::hasId(*unit, kBoxUnitId)) continue;
    if (!aistate::within(hero, *unit, hero.m_fixVisionDistance)) continue;
    auto* box = dynamic_cast<UnitTreasure*>(unit);
    // The cast result is tested first, since the map is asked about the box itself. A box that
    // fails here or on the price is skipped, and the scan goes on to the next one.
    if (!box || map.CanPickupTreasure(box, player, 4) != MapObject::PickCheckResult::OK) continue;
    if (self.Energy() < box->m_useEnergy) continue;
    return GameData::Arena().make<AIStateMoveToTreasure_Box>(player, box);
  }
  return nullptr;
}

AIStateMoveToTreasure_Box::AIStateMoveToTreasure_Box(PlayerAI* player, UnitTreasure* box)
    : AIState(player), m_lockBox(box) {
  m_bHeroCanMove = false;
}

void AIStateMoveToTreasure_Box::execute() {
  UnitHero& hero = aistate::heroOf(m_player);
  if (m_lockBox->m_bKilled) {
    stop();
    // Leaving here keeps a dead box from being used as a move target in the same call.
    return;
  }
  if (!hero.CheckTreasureInList(m_lockBox)) {
    hero.MoveToTarget(m_lockBox, GameData::g_fixMoveCompletedThreshold, false);
  } else {
    // The hero is opening it: stand, and fight whatever comes near.
    hero.m_fixCurrentMoveSpeed = Fix64::Zero;
    // Raised only once the box is in the hero's list, so it does not apply to the walk before
    // that.
    m_bHeroCanAttack = true;
  }
}

}  // namespace HotFix_Common
