/*
 * Folds the state of a battle into one 64-bit number, so that two runs can be compared by a single
 * value. Compute hands a new digest as the visitor to VisitBattleState, which walks the globals,
 * then the troops, then the bullets. The order of the visits is part of the result, so moving a
 * line in the walk changes the digests.
 */
#include "battle/StateDigest.h"

#include <cstdio>

#include "battle/GameData.h"
#include "battle/TroopManager.h"
#include "combat/BulletFactory.h"

namespace HotFix_Common {

// The name is ignored, so only values and their order count. Bytes are taken by shifting, lowest
// first, which makes the result independent of the machine's byte order.
void StateDigest::Value(std::string_view, std::int64_t value) {
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) {
    m_hash ^= bits & 0xffu;
    m_hash *= kPrime;
    bits >>= 8;
  }
}

std::uint64_t StateDigest::Compute() {
  StateDigest digest;
  VisitBattleState(digest);
  return digest.Hash();
}

namespace {

void visitHeroHurt(StateVisitor& v, std::string_view name, const std::vector<AIHeroHurt>& rows) {
  // The count goes ahead of the rows because names do not reach the hash: without it, a row moved
  // from the end of one list to the start of the next would give the same sequence of values.
  v.Count(name, rows.size());
  for (const AIHeroHurt& row : rows) {
    v.Value("Limit", row.Limit);
    v.Value("Hurt", row.Hurt);
  }
}

// The globals a battle runs with. The replay flag is left out on purpose: a
// replay must digest like the battle it replays. So is the hero's movement
// prediction (the last own operation applied): every client has its own, a
// replay has none, and it never feeds back into the battle.
void visitGameData(StateVisitor& v) {
  using G = GameData;
  v.BeginObject("battle", 0);
  v.Bits("randSeed", SRandom::randSeed);
  v.Value("frame", G::g_uGameLogicFrame);
  v.Value("clock", G::g_fixGameLogicTime);
  v.Value("gameType", static_cast<int>(G::g_GameType));
  v.Flag("battleEnd", G::g_bBattleEnd);
  v.Flag("poisonEnabled", G::g_bPosisionEnabled);
  v.Value("poisonRing", G::g_fixPoisonRing);
  v.Value("mapSize", G::g_v2MapSize);
  v.Value("mapCenter", G::g_v2MapCenter);
  v.EndObject();

  // Every field that ApplyGameConfig can write is visited here, so clients with different
  // configurations can be told apart before their battles diverge.
  v.BeginObject("tuning", 0);
  v.Value("initEnergy", G::g_nInitEnergy);
  v.Value("energyRecovery", G::g_nEnergyRecovery);
  v.Value("maxEnergy", G::g_nMaxEnergy);
  v.Value("aiHeroHurtInFrame", G::g_nAIHeroHurtInFrame);
  v.Count("aiPlaceCardInArsenalTower", G::g_listAIPlaceCardInArsenalTower.size());
  for (bool b : G::g_listAIPlaceCardInArsenalTower) v.Flag("aiPlaceCardInArsenalTower", b);
  v.Count("aiAttackArsenalTower", G::g_listAIAttackArsenalTower.size());
  for (bool b : G::g_listAIAttackArsenalTower) v.Flag("aiAttackArsenalTower", b);
  visitHeroHurt(v, "aiHeroHurt2", G::g_listAIHeroHurt2);
  visitHeroHurt(v, "aiHeroHurt3", G::g_listAIHeroHurt3);
  v.Count("aiLongestLimit", G::g_listAILongestLimit.size());
  for (int id : G::g_listAILongestLimit) v.Value("aiLongestLimit", id);
  v.Value("aiPickTreasureLevel", G::g_nAIPickTreasureLevel);
  v.Value("placeCardSpace", G::g_nPlaceCardSpace);
  v.Value("maxTreasureLiveTimeToPickBox", G::g_nMaxTreasureLiveTimeToPickBox);
  v.Value("maxAgainstLiveTimeToPickBox", G::g_nMaxAgainstLiveTimeToPickBox);
  v.Value("pickPurifyBotThreshold", G::g_nPickPurifyBotThreshold);
  v.EndObject();
}

}  // namespace

void VisitBattleState(StateVisitor& visitor) {
  visitGameData(visitor);
  // Either pointer may be null, in which case that part is left out of the walk.
  if (GameData::g_troopManager) GameData::g_troopManager->VisitState(visitor);
  if (GameData::g_bulletFactory) GameData::g_bulletFactory->VisitState(visitor);
}

std::string DigestText(std::uint64_t digest) {
  // Sixteen hex digits and the closing zero. Padding keeps the width fixed: 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

}  // namespace HotFix_Common
