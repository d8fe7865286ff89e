// The map at the battle's start: towers, the single room's counter decks, the
// treasure side, and the tower spots' buildings and treasures.

#include <string>

#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "fixedpoint/Errors.h"
#include "maps/MapObject.h"

namespace HotFix_Common {

void MapObject::OnBattleInited() {
  m_listTowers = readNumberedChildren("TowerList");

  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  ai = troops.getAIPlayer(true);
  player = troops.getAIPlayer(false);

  if (GameData::g_GameType == RoomSingle && ai && player && ai->m_nGroup > 0) setUpCounterDecks();

  troops.OnMapInited();

  // The treasure side: one plain player that owns every neutral unit.
  Troop* treasureTroop = GameData::Arena().make<Troop>(TroopManager::TreasureTroopId);
  m_player = GameData::Arena().make<Player>(TroopManager::TreasureTroopId, 0);
  treasureTroop->addPlayer(m_player);
  troops.addTroop(treasureTroop);

  placeTowerBuildingsAndTreasures();

  if (GameData::g_bRplayMode) {
    const auto& camera = BattleServices::Current().cameraFollow;
    const auto& list = troops.listTroops();
    if (camera && !list.empty() && !list.front()->m_listPlayer.empty())
      camera->SetPlayer(list.front()->m_listPlayer.front());
  }
}

void MapObject::placeTowerBuildingsAndTreasures() {
  const std::string& buildings = FrameExchange::Current().gameInitPacket().buildings();
  const bool drawsTreasureIds =
      GameData::g_GameType == RoomSingle || GameData::g_GameType == RoomAdventure || GameData::g_GameType == Room2V2;
  for (std::size_t j = 0; j < m_listTowers.size(); ++j) {
    const FixVector3 tower = m_listTowers[j];
    // Each byte names a tower by number: a byte repeated puts a building on
    // the tower for each time it appears; 0 or a number beyond the towers
    // names none.
    bool matched = false;
    for (const char byte : buildings) {
      if (static_cast<std::size_t>(static_cast<unsigned char>(byte)) != j + 1) continue;
      matched = true;
      m_player->AddBuilding(kNeutralBuildingId, tower);
    }
    if (matched || Catalog == 1) continue;
    int unitId = kTreasureBoxId;
    if (drawsTreasureIds && !m_listTreasureIds.empty()) {
      const int k = SRandom::Next(static_cast<int>(m_listTreasureIds.size()));
      unitId = LockStep::checkedIndex(m_listTreasureIds, k);
      m_listTreasureIds.erase(m_listTreasureIds.begin() + k);
    }
    // The spot gets its unit from the per-step rule.
    m_listTreasure.push_back(std::make_unique<MapTreasure>(unitId, tower, kTreasureRespawnInterval));
  }
}

}  // namespace HotFix_Common
