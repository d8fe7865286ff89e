/*
 * Runs two wave schedules against the logic clock: enemy waves for an attacking player on troop 2,
 * and building waves for the first player of troop 1. OnBattleInited has to run before OnLogic,
 * because it creates the attacker that the waves and the end check use. Each step spawns what is
 * due, at most one wave per schedule, then decides whether the battle is over.
 */
#include "maps/MapTD.h"

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerFactory.h"
#include "fixedpoint/Errors.h"

namespace HotFix_Common {

MapTD::MapTD(const MapInfo& mapInfo)
    : MapObject(mapInfo), m_respawnListEnemy(mapInfo.RespawnList1), m_respawnListBuilding(mapInfo.RespawnList2) {
  m_bShowDrawCard = false;
  MapInfo::CheckUnitWaves(m_respawnListEnemy, "RespawnList1");
  MapInfo::CheckUnitWaves(m_respawnListBuilding, "RespawnList2");
}

void MapTD::OnBattleInited() {
  MapObject::OnBattleInited();
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  Troop* attackers = troops.getTroop(2);
  // Troop 2 may not exist yet, and the attacker created below needs it.
  if (!attackers) {
    attackers = GameData::Arena().make<Troop>(2);
    troops.addTroop(attackers);
  }
  m_tdPlayer = PlayerFactory::create(nullptr, attackers, 0);
}

FixVector3 MapTD::GetHeroRespawnPosition(int /*baseId*/, int troopId, int index) {
  if (troopId == 1) return FixVector3::Zero;
  const int bases = static_cast<int>(m_listBases.size());
  // Without bases there is nothing to wrap around, and the remainder below would divide by zero.
  if (bases == 0) return getBasePosition(index + 1);
  // Spreads units over the bases, which count from 1: with 3 bases, index 4 gives remainder 1 and
  // so base 2.
  return getBasePosition(LockStep::checkedMod(index, bases) + 1);
}

FixVector3 MapTD::GetBuildingRespawnPosition(int index) const {
  // Infinity marks an index without a spot; spawnBuildingWave stops on it.
  if (index < 0 || static_cast<std::size_t>(index) >= buildingRespawnPosition.size()) return FixVector3::Infinity;
  return buildingRespawnPosition[static_cast<std::size_t>(index)];
}

void MapTD::spawnEnemyWave() {
  // A wave is due as soon as the clock equals its time. Only the front is examined, so the
  // schedule must be in time order.
  if (m_respawnListEnemy.empty() || GameData::g_fixGameLogicTime < m_respawnListEnemy.front().time) return;
  // Taken off the schedule first: the enemy waves never come again.
  const MapRespawnList wave = std::move(m_respawnListEnemy.front());
  m_respawnListEnemy.erase(m_respawnListEnemy.begin());
  Player& attacker = LockStep::deref(m_tdPlayer);
  const int troopId = attacker.m_troop ? attacker.m_troop->m_troopId : 0;
  for (std::size_t i = 0; i < wave.List.size(); ++i) {
    const MapRespawnUnit& u = wave.List[i];
    UnitCreateParams ucp(u.UnitId, CardType::Building);
    ucp.position = GetHeroRespawnPosition(0, troopId, static_cast<int>(i));
    ucp.moveToEmenyHero = true;
    attacker.createUnit(ucp, 1, u.LevelEffect(), false);
  }
}

void MapTD::spawnBuildingWave() {
  if (m_respawnListBuilding.empty() || GameData::g_fixGameLogicTime < m_respawnListBuilding.front().time) return;
  const MapRespawnList wave = std::move(m_respawnListBuilding.front());
  m_respawnListBuilding.erase(m_respawnListBuilding.begin());
  const Troop* defenders = LockStep::deref(GameData::g_troopManager).getTroop(1);
  Player* defender = defenders && !defenders->m_listPlayer.empty() ? defenders->m_listPlayer.front() : nullptr;
  // The wave is already off the schedule, so without a defender it is spent unbuilt.
  if (!defender) return;
  for (std::size_t i = 0; i < wave.List.size(); ++i) {
    const FixVector3 spot = GetBuildingRespawnPosition(static_cast<int>(i));
    // Four spots: the rest of a larger wave is not built.
    if (spot == FixVector3::Infinity) break;
    const MapRespawnUnit& u = wave.List[i];
    UnitCreateParams ucp(u.UnitId, CardType::Building);
    ucp.position = spot;
    defender->createUnit(ucp, 1, u.LevelEffect(), false);
  }
}

void MapTD::OnLogic() {
  spawnEnemyWave();
  spawnBuildingWave();
  // Both conditions are needed: a lull between waves leaves the schedule filled, and after the
  // last wave its units must be gone. Building waves still waiting do not delay the end.
  if (m_respawnListEnemy.empty() && LockStep::deref(m_tdPlayer).m_listUnits.empty())
    GameToEnd(1, false);
  else
    CheckGameVictory();
}

}  // namespace HotFix_Common
