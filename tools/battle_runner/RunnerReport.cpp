/*
 * Turns the running battle into text, reading it through GameData's globals without changing it.
 * UnitsAlivePerSide gathers the counts that SidesText joins into one line. WriteResultTable
 * combines two sources: kills, deaths and towers come from the live Player objects, score and win
 * from the result packet's entry with the same player id. The battle's objects must therefore
 * still exist when the table is written.
 */
#include "tools/battle_runner/RunnerReport.h"

#include <map>
#include <set>

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerCrystal.h"
#include "battle/units/BattleUnitObject.h"
#include "maps/navhelp/MapNavHelp.h"

namespace HotFix_Common {

std::vector<SideAlive> UnitsAlivePerSide() {
  std::vector<SideAlive> sides;
  const TroopManager* troops = GameData::g_troopManager;
  if (!troops) return sides;
  for (const Troop* troop : troops->listTroops()) {
    if (troop->IsTreasure()) continue;
    // The side is added before its units are counted, so a side that has lost everything is still
    // listed, with 0. The reference holds only until the next emplace_back, which comes after this
    // side is done.
    SideAlive& side = sides.emplace_back();
    side.troopId = troop->m_troopId;
    for (const Player* p : troop->m_listPlayer)
      for (const BattleUnitObject* unit : p->m_listUnits)
        if (!unit->m_bKilled) ++side.alive;
  }
  return sides;
}

std::string SidesText(const std::vector<SideAlive>& sides) {
  std::string text;
  for (const SideAlive& s : sides) {
    if (!text.empty()) text += "  ";
    text += "side " + std::to_string(s.troopId) + ": " + std::to_string(s.alive);
  }
  return text;
}

namespace {

// Text as wide as the column or wider is returned uncut, so a long number shifts its row instead
// of losing digits. "kills" in width 8 gets three leading spaces.
std::string padLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void WriteResultTable(std::ostream& out, const std::optional<Packet::GameResultPacket>& result) {
  const TroopManager* troops = GameData::g_troopManager;
  // Without a troop manager nothing is written, not even the winner line.
  if (!troops) return;
  // Player id -> the result's entry of the player.
  std::map<int, const Packet::GameResultPacket::PlayerScorePacket*> entries;
  // The map points into `result`, which outlives it here. If a player id came twice, the later
  // entry would count.
  if (result)
    for (const auto& entry : result->scores()) entries[entry.playerid()] = &entry;

  // One player with win 1 makes the whole side a winner. The set names a side once however many of
  // its players won, and lists sides by ascending id.
  std::set<int> winningSides;
  for (const Troop* troop : troops->listTroops()) {
    if (troop->IsTreasure()) continue;
    for (const Player* p : troop->m_listPlayer)
      if (auto it = entries.find(p->m_nPlayerId); it != entries.end() && it->second->win() == 1)
        winningSides.insert(troop->m_troopId);
  }
  out << "winner: ";
  const auto* guided = dynamic_cast<const MapNavHelp*>(GameData::g_map);
  // This case must be tested before the plain missing result below, or a finished guided battle
  // would be reported as not ended.
  if (!result && guided && guided->Finished()) {
    // The guided battle ends with its win canvas, not with a result: the
    // side still standing when a hero fell won it.
    std::vector<int> standing;
    for (const Troop* troop : troops->listTroops())
      if (!troop->IsTreasure() && !troop->IsDie()) standing.push_back(troop->m_troopId);
    // Exactly one side has to be left; none standing, or two and more, falls to the line without a
    // winner.
    if (standing.size() == 1)
      out << "side " << standing.front() << ", the guided battle's end (it gives no result)";
    else
      out << "none, the guided battle ended with no side standing alone";
  } else if (!result) {
    out << "none, the battle had not ended";
  } else if (winningSides.empty()) {
    out << "none (a draw)";
  } else {
    bool first = true;
    for (int side : winningSides) {
      out << (first ? "side " : " and side ") << side;
      first = false;
    }
  }
  out << '\n';

  const std::size_t w = 8;
  out << padLeft("player", w) << padLeft("side", w) << padLeft("kills", w) << padLeft("deaths", w)
      << padLeft("towers", w) << padLeft("score", w) << padLeft("won", w) << '\n';
  for (const Troop* troop : troops->listTroops()) {
    if (troop->IsTreasure()) continue;
    for (const Player* p : troop->m_listPlayer) {
      if (p->m_nPlayerId == PlayerCrystal::ID) continue;
      // The score and the win are the result's; before the end there are none.
      std::string score = "-";
      std::string win = "-";
      // A player the result does not mention keeps the dashes, so "no" appears only where an entry
      // says so.
      if (auto it = entries.find(p->m_nPlayerId); it != entries.end()) {
        score = std::to_string(it->second->score());
        win = it->second->win() == 1 ? "yes" : "no";
      }
      out << padLeft(std::to_string(p->m_nPlayerId), w) << padLeft(std::to_string(troop->m_troopId), w)
          << padLeft(std::to_string(p->m_nKillTimes), w) << padLeft(std::to_string(p->m_nDieTimes), w)
          << padLeft(std::to_string(p->m_nDestroyTowerTimes), w) << padLeft(score, w) << padLeft(win, w) << '\n';
    }
  }
}

}  // namespace HotFix_Common
