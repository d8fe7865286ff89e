/*
 * Moves the hero away from an enemy soldier whose current skill is aimed at it. The builder
 * measures the danger by that skill's reach, not by the soldier's own attack distance. After
 * arrival the state counts down before it stops, while a failed move or the soldier's death ends
 * it at once.
 */
#include "ai/states/AIStateAvoid_Soldier.h"

#include "ai/AIAvoid.h"
#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "combat/SkillData.h"
#include "combat/SkillTargetData.h"

namespace HotFix_Common {

AIStateAvoid_Soldier::Builder AIStateAvoid_Soldier::builder;

AIState* AIStateAvoid_Soldier::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  const UnitHero& hero = aistate::heroOf(player);
  const Fix64 heroWidth = LockStep::deref(hero.m_unitBase.get()).m_unitWidth;
  for (Player* enemy : aistate::enemyPlayersOf(*player))
    for (BattleUnitObject* soldier : enemy->m_listUnits) {
      if (soldier->m_bKilled || soldier->m_type != CardType::Soldier) continue;
      if (!soldier->m_unitBase || soldier->m_unitBase->m_bAIAvoid != 1) continue;
      if (!soldier->m_currentSkill || soldier->m_lockedAttackUnit != &hero) continue;
      // A skill without a main target rule has no reach to leave.
      const SkillTargetData* rule = soldier->m_currentSkill->getMainTarget();
      if (!rule) continue;
      const Fix64 reach = rule->AttackDistance();
      if (!aistate::inReach(hero, *soldier, reach)) continue;
      // The margin puts the point clearly outside the skill's reach: a reach of 5 and a hero width
      // of 1 ask for a distance of 7.
      const FixVector3 point = AIAvoid::GetAvoidPoint(*player, *soldier, reach + 2 * heroWidth);
      if (FixVector3::IsInfinity(point)) continue;
      return GameData::Arena().make<AIStateAvoid_Soldier>(player, soldier, point);
    }
  return nullptr;
}

AIStateAvoid_Soldier::AIStateAvoid_Soldier(PlayerAI* player, BattleUnitObject* soldier, FixVector3 point)
    : AIStateAvoidWalk(player, point, Fix64::Zero), m_lockSoldier(soldier) {}

void AIStateAvoid_Soldier::execute() {
  // Arrived: stay out of reach a little longer before the hero turns back.
  if (m_bStopping) {
    // The old value is tested, then lowered. Arrival only sets the flag, so counting starts with
    // the next call: that one reads 15, and the fifteenth reads 1 and stops.
    const int left = m_nDelayStopFrames--;
    if (left <= 1) stop();
  }
  const MoveResult result = walk();
  if (result == MoveResult::FAILURE)
    stop();
  else if (result == MoveResult::ARRIVED)
    m_bStopping = true;
  if (m_lockSoldier->m_bKilled) stop();
}

}  // namespace HotFix_Common
