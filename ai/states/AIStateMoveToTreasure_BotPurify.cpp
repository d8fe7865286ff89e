/*
 * Leads the hero to the closest purify bot and ends when it arrives, when its purify value has
 * dropped below the threshold, or when the hero or the bot is dead. The builder measures the
 * distance to each living bot; execute works out the value anew on each call, before it orders a
 * move.
 */
#include "ai/states/AIStateMoveToTreasure_BotPurify.h"

#include "ai/PlayerAI.h"
#include "ai/states/AIStateSupport.h"
#include "battle/GameData.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"

namespace HotFix_Common {

AIStateMoveToTreasure_BotPurify::Builder AIStateMoveToTreasure_BotPurify::builder;

AIState* AIStateMoveToTreasure_BotPurify::Builder::create(PlayerAI* player, bool /*canCancel*/) {
  const Player* keeper = aistate::treasurePlayer();
  if (!keeper) return nullptr;
  const UnitHero& hero = aistate::heroOf(player);
  UnitTreasure* nearest = nullptr;
  Fix64 nearestDistance;
  for (BattleUnitObject* unit : keeper->m_listUnits) {
    if (unit->m_bKilled || !aistate::hasId(*unit, kPurifyBotUnitId)) continue;
    auto* bot = dynamic_cast<UnitTreasure*>(unit);
    if (!bot) continue;
    const Fix64 distance = FixVector3::Distance(hero.m_fixv3LogicPosition, bot->m_fixv3LogicPosition);
    // The test for no bot yet must come first, because nearestDistance holds no measured distance
    // until then. Of two bots equally far away, the earlier in the list stays.
    if (!nearest || distance < nearestDistance) {
      nearest = bot;
      nearestDistance = distance;
    }
  }
  return nearest ? GameData::Arena().make<AIStateMoveToTreasure_BotPurify>(player, nearest) : nullptr;
}

AIStateMoveToTreasure_BotPurify::AIStateMoveToTreasure_BotPurify(PlayerAI* player, UnitTreasure* bot)
    : AIState(player), m_lockBot(bot) {
  m_bHeroCanMove = false;
  m_bCanCancel = false;
}

Fix64 AIStateMoveToTreasure_BotPurify::PurifyValue(const BattleUnitObject& hero) {
  const Fix64 effect = hero.getEffect(kPurifyEffectId);
  // Negative infinity stands for no effect and has to be caught before the arithmetic. Otherwise
  // the effect is a factor around 1, turned into percent: 1.3 gives 30, and a buff value of 20
  // makes the result 50.
  const Fix64 own = effect == Fix64::NegativeInfinity ? Fix64::Zero : (effect - 1) * 100;
  return own + hero.GetBuffEffectValue(kPurifyEffectId);
}

void AIStateMoveToTreasure_BotPurify::execute() {
  UnitHero& hero = aistate::heroOf(m_player);
  if (m_lockBot->m_bKilled || hero.m_bKilled) stop();
  // Purified enough on the way: no need to go on (and no step this frame).
  if (PurifyValue(hero) < GameData::g_nPickPurifyBotThreshold ||
      hero.MoveToTarget(m_lockBot, GameData::g_fixMoveCompletedThreshold, false) == MoveResult::ARRIVED)
    stop();
}

}  // namespace HotFix_Common
