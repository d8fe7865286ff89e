/*
 * Fills in what this adventure does differently from the base map: scene markers become treasure
 * records before the battle, and each logic step refills the spots whose treasure is gone. The
 * records in m_listTreasure link the two stages, so OnBattleInit has to run before OnLogic has
 * anything to respawn. Pick checks and the nearest-treasure search are handed to the rules shared
 * in Map3V3Treasure.
 */
#include "maps/MapPick.h"

#include "ai/AIStateBuilders.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/scene/Scene.h"
#include "battle/units/BattleUnitObject.h"
#include "fixedpoint/Errors.h"
#include "maps/Map3V3Shared.h"
#include "maps/Map3V3Treasure.h"
#include "maps/MapRespawnPoint.h"

namespace HotFix_Common {

MapPick::MapPick(const MapInfo& mapInfo) : MapObject(mapInfo) {
  m_strAbName = BattleServices::Current().assets->BundleName(AssetBundle::BattleMapAdv);
  m_strPositionPath = "Positions5";
  m_bShowSoldierAmount = true;
  m_bShowDrawCard = false;
}

void MapPick::OnBattleInit() { RingAndMarkedTreasures(*this); }

void MapPick::RingAndMarkedTreasures(MapObject& map) {
  GameData::g_fixPoisonRing = GameData::g_fixPoisonRingBase;
  Scene& scene = Scene::Current();
  const SceneObjectHandle list = scene.Find("TreasureList");
  // A scene without the list leaves the map with no treasure records; the ring has already been
  // reset by then.
  if (!list) return;
  for (const SceneObjectHandle child : scene.Children(list))
    if (const auto marker = MapTreasureMarker::Of(scene, child))
      map.m_listTreasure.push_back(std::make_unique<MapTreasure>(
          marker->UnitId, FixVector3(scene.GetLocalPosition(child)), marker->RespawnInterval));
}

void MapPick::OnBattleInited() {
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  troops.OnMapInited();
  m_player = Map3V3Shared::AddTreasureSide();
}

void MapPick::OnLogic() {
  for (std::size_t i = 0; i < m_listTreasure.size(); ++i) {
    MapTreasure& record = *m_listTreasure[i];
    // A spot holds one treasure at a time, so a living unit blocks its respawn.
    if (record.m_unit && !record.m_unit->m_bKilled) continue;
    // The comparison is strict: a respawn due at time 30 happens on the first step later than 30.
    if (!(record.m_fixNextRespawn < GameData::g_fixGameLogicTime)) continue;
    spawnTreasure(record, record.m_fixV3RespawnPosition);
  }
}

AIStateManager* MapPick::CreateAIStateManager(PlayerAI* playerAI) {
  return AIStateBuilders::MakeManager(playerAI, AIBuilderTable::MapPick);
}

void MapPick::OnPickTreasure(UnitTreasure* treasure, Player* player) { MapObject::OnPickTreasure(treasure, player); }

bool MapPick::IsHeroEnableStrength() { return false; }

MapObject::PickCheckResult MapPick::CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int max) {
  return Map3V3Treasure::TreasurePickRule(unitTreasure, player, max);
}

MapTreasure* MapPick::GetNearestTreasure(Player* player) { return Map3V3Treasure::NearestTreasure(*this, player); }

}  // namespace HotFix_Common
