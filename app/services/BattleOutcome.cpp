/*
 * Copies the running battle's figures out of the frame exchange and keeps one outcome for the
 * whole process; each Keep replaces the one before.
 */
#include "app/services/BattleOutcome.h"

#include "battle/GameData.h"
#include "battle/exchange/FrameExchange.h"

namespace app {
namespace {

BattleOutcome& kept() {
  static BattleOutcome outcome;
  return outcome;
}

}  // namespace

// Call it while the exchange still holds the battle; the record it returns has its own copies.
BattleOutcome BattleOutcome::OfCurrentBattle() {
  const HotFix_Common::IFrameExchange& exchange = HotFix_Common::FrameExchange::Current();
  BattleOutcome outcome;
  outcome.result = exchange.GameResult();
  outcome.localPlayerId = exchange.PlayerId();
  outcome.roomType = HotFix_Common::GameData::g_GameType;
  outcome.score = exchange.Score();
  return outcome;
}

void BattleOutcome::Keep(BattleOutcome outcome) { kept() = std::move(outcome); }
const BattleOutcome& BattleOutcome::Last() { return kept(); }

}  // namespace app
