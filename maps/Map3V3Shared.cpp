/*
 * Builds the score list at the end of a battle, adds the neutral side and lets a surrendered local
 * player leave, through static functions that keep no state of their own. All but the score
 * conversion work on the global troop manager, which must exist before they are called.
 * AddTreasureSide puts one more troop into that manager, which is why both loops over the troops
 * here skip the one marked as treasure.
 */
#include "maps/Map3V3Shared.h"

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/units/BattleUnitObject.h"
#include "fixedpoint/Errors.h"

namespace HotFix_Common {

// Truncation drops everything past the first decimal: 7.25 becomes 72.5 and then 72. Scores that
// differ only there count as equal when the most valuable player is chosen.
int Map3V3Shared::ScoreTimesTen(float score) { return LockStep::FloatToInt32(score * 10.0f); }

MapObject::Scores Map3V3Shared::TeamScores(int winner, bool skipCrystalPlayers, bool countTowers) {
  MapObject::Scores result;
  const TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  for (const Troop* troop : troops.listTroops()) {
    if (troop->IsTreasure()) continue;
    const int troopScore = ScoreTimesTen(troop->TotalScore());
    // Kept as an index because result goes on growing while the troop is walked, and it already
    // holds the entries of earlier troops. It means nothing until candidatePlayer is set.
    std::size_t candidate = 0;
    const Player* candidatePlayer = nullptr;
    for (const Player* p : troop->m_listPlayer) {
      if (skipCrystalPlayers && p->m_nPlayerId == PlayerCrystal::ID) continue;
      Packet::GameResultPacket::PlayerScorePacket& entry = result.emplace_back();
      entry.set_playerid(p->m_nPlayerId);
      entry.set_win(troop->m_troopId == winner ? 1 : 0);
      entry.set_killtimes(p->m_nKillTimes);
      entry.set_dietimes(p->m_nDieTimes);
      entry.set_destroytowertimes(countTowers ? p->m_nDestroyTowerTimes : 0);
      entry.set_killunitenergy(p->m_nKillUnitEnergyTotal);
      entry.set_race(static_cast<int>(p->m_raceType));
      entry.set_score(ScoreTimesTen(p->Score()));
      entry.set_troopscore(troopScore);
      // The first player is the candidate; a later one replaces it with a
      // greater score, or an equal score and strictly more hero hit points.
      const std::size_t index = result.size() - 1;
      if (!candidatePlayer) {
        candidate = index;
        candidatePlayer = p;
        continue;
      }
      const int best = result[candidate].score();
      const BattleUnitObject* hero = p->heroUnit();
      const BattleUnitObject* bestHero = candidatePlayer->heroUnit();
      // A player without a hero never wins a tie. With scores 50, 70 and 70, and 300 and 400 hit
      // points for the last two, the third player is chosen.
      const bool moreHp = hero && (!bestHero || hero->m_fixHp > bestHero->m_fixHp);
      if (entry.score() > best || (entry.score() == best && moreHp)) {
        candidate = index;
        candidatePlayer = p;
      }
    }
    if (candidatePlayer) result[candidate].set_mvp(1);
  }
  return result;
}

Player* Map3V3Shared::AddTreasureSide() {
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  Troop* treasureTroop = GameData::Arena().make<Troop>(TroopManager::TreasureTroopId);
  Player* owner = GameData::Arena().make<Player>(TroopManager::TreasureTroopId, 0);
  treasureTroop->addPlayer(owner);
  troops.addTroop(treasureTroop);
  return owner;
}

void Map3V3Shared::ExitOnLocalSurrender(MapObject& map) {
  const int local = FrameExchange::Current().PlayerId();
  for (const Troop* troop : LockStep::deref(GameData::g_troopManager).listTroops()) {
    if (troop->IsTreasure()) continue;
    for (const Player* p : troop->m_listPlayer)
      if (p->m_nPlayerId == local && p->m_bSurrender) {
        map.GameToExit();
        break;
      }
  }
}

}  // namespace HotFix_Common
