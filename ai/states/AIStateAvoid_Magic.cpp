/*
 * Moves the hero out of an enemy spell's reach. The builder takes the first spell that covers the
 * hero and has an escape point, whether or not the spell has locked the hero. The state keeps that
 * spell so that it can end early when the spell is gone.
 */
#include "ai/states/AIStateAvoid_Magic.h"

#include "ai/AIAvoid.h"
#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"

namespace HotFix_Common {

AIStateAvoid_Magic::Builder AIStateAvoid_Magic::builder;

AIState* AIStateAvoid_Magic::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  const UnitHero& hero = aistate::heroOf(player);
  for (Player* enemy : aistate::enemyPlayersOf(*player))
    for (BattleUnitObject* magic : enemy->m_listUnits) {
      if (magic->m_bKilled || magic->m_type != CardType::Magic) continue;
      if (!magic->m_unitBase || magic->m_unitBase->m_bAIAvoid != 1) continue;
      if (!aistate::inReach(hero, *magic, magic->m_fixAttackDistance)) continue;
      const FixVector3 point = AIAvoid::GetAvoidPoint(*player, *magic, magic->m_fixAttackDistance);
      // No way out of this one: the next danger may have one.
      if (FixVector3::IsInfinity(point)) continue;
      return GameData::Arena().make<AIStateAvoid_Magic>(player, magic, point);
    }
  return nullptr;
}

AIStateAvoid_Magic::AIStateAvoid_Magic(PlayerAI* player, BattleUnitObject* magic, FixVector3 point)
    : AIStateAvoidWalk(player, point, Fix64::Zero), m_lockMagic(magic) {}

void AIStateAvoid_Magic::execute() {
  // A failed move does not end this state: the next call tries the same point again, until the
  // hero arrives or the spell is killed.
  if (walk() == MoveResult::ARRIVED) stop();
  if (m_lockMagic->m_bKilled) stop();
}

}  // namespace HotFix_Common
