/*
 * Runs a battle around respawning treasures. Set-up reads the scene's markers into m_listTreasure,
 * then adds the neutral side and hands out energy; after that each step refills the spots whose
 * treasure is gone and whose time has come. The search for the nearest treasure works on that same
 * list: it claims a spot through OrderPlayer and re-sorts the list, so the order of the spots is
 * not fixed during a battle. The pick rule, the search, the death rule and the result are static,
 * so that other modes can call them.
 */
#include "maps/Map3V3Treasure.h"

#include <algorithm>

#include "ai/AIStateBuilders.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/exchange/FrameExchange.h"
#include "battle/players/Player.h"
#include "battle/ports/BattleServices.h"
#include "battle/scene/Scene.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitHero.h"
#include "battle/units/UnitTreasure.h"
#include "fixedpoint/Errors.h"
#include "maps/Map3V3Shared.h"
#include "maps/MapRespawnPoint.h"
#include "maps/MapTreasureInZone.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

Map3V3Treasure::Map3V3Treasure(const MapInfo& mapInfo) : MapObject(mapInfo) {
  m_strMapPath = "MapLevel10";
  m_strAbName = BattleServices::Current().assets->BundleName(AssetBundle::BattleMap3V3);
  m_strPositionPath = "Positions10";
  m_strAStarPath = "AStarMap10";
  m_strDataPath = "Level/Map10/map10.bytes";
  m_bShowSoldierAmount = true;
  m_bShowDrawCard = false;
  // Unlike the settings above, this one is global and reaches beyond this map object.
  GameData::g_bPosisionEnabled = false;
}

void Map3V3Treasure::OnBattleInit() {
  Scene& scene = Scene::Current();
  const SceneObjectHandle list = scene.Find("TreasureList");
  // Without the list the map simply has no treasure spots, and OnLogic finds nothing to respawn.
  if (!list) return;
  // Every marked child in file order; the marker's x and z name the zone
  // (column and row, 1 to 3), not a spot.
  for (const SceneObjectHandle child : scene.Children(list)) {
    const auto marker = MapTreasureMarker::Of(scene, child);
    if (!marker) continue;
    const Vector3f p = scene.GetLocalPosition(child);
    // z is passed ahead of x, and both lose their fraction: a marker at x 2, z 3 hands over 3 and
    // then 2.
    m_listTreasure.push_back(std::make_unique<MapTreasureInZone>(
        marker->UnitId, FixVector3(p), marker->RespawnInterval, LockStep::FloatToInt32(p.z),
        LockStep::FloatToInt32(p.x)));
  }
}

void Map3V3Treasure::OnBattleInited() {
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  troops.OnMapInited();
  m_player = Map3V3Shared::AddTreasureSide();
  // The treasure side is already in the list at this point, so its player gets the starting energy
  // too.
  for (Troop* troop : troops.listTroops())
    for (Player* p : troop->m_listPlayer) p->setEnergy(GameData::g_nInitEnergy);
}

void Map3V3Treasure::OnLogic() {
  Map3V3Shared::ExitOnLocalSurrender(*this);
  for (std::size_t i = 0; i < m_listTreasure.size(); ++i) {
    MapTreasure& record = *m_listTreasure[i];
    // A spot holds one treasure at a time: while it lives, the respawn time is not even looked at.
    if (record.m_unit && !record.m_unit->m_bKilled) continue;
    // Strictly later: a spot due at 30 is filled at the first step whose time is past 30, not at
    // 30 itself.
    if (!(record.m_fixNextRespawn < GameData::g_fixGameLogicTime)) continue;
    // The point in the zone is chosen anew for each respawn; a record of another kind keeps its
    // fixed position.
    const auto* zone = dynamic_cast<const MapTreasureInZone*>(&record);
    const FixVector3 spot = zone ? GetRandomWalkablePositionInZone(zone->m_nCol, zone->m_nRow)
                                 : record.m_fixV3RespawnPosition;
    spawnTreasure(record, spot);
  }
}

AIStateManager* Map3V3Treasure::CreateAIStateManager(PlayerAI* playerAI) {
  return AIStateBuilders::MakeManager(playerAI, AIBuilderTable::Map3V3Treasure);
}

void Map3V3Treasure::OnPickTreasure(UnitTreasure* treasure, Player* player) {
  MapObject::OnPickTreasure(treasure, player);
}

bool Map3V3Treasure::IsEnd() { return false; }

MapObject::Scores Map3V3Treasure::GetResult(int /*value*/) { return DeadHeroResult(); }

MapObject::Scores Map3V3Treasure::DeadHeroResult() {
  // A missing troop counts as 0 dead, and so does a player without a hero unit.
  auto deadHeroes = [](int troopId) {
    int dead = 0;
    if (const Troop* troop = LockStep::deref(GameData::g_troopManager).getTroop(troopId))
      for (const Player* p : troop->m_listPlayer)
        if (const BattleUnitObject* hero = p->heroUnit(); hero && hero->m_bKilled) ++dead;
    return dead;
  };
  // Two dead against one makes troop 2 the winner; one against one gives troop 1.
  const int winner = deadHeroes(1) > deadHeroes(2) ? 2 : 1;
  return Map3V3Shared::TeamScores(winner, false, false);
}

void Map3V3Treasure::OnHeroDie(UnitHero* hero) { HeroDeath(*this, hero); }

void Map3V3Treasure::HeroDeath(MapObject& map, UnitHero* hero) {
  // The qualified name calls the base version directly. A plain virtual call would come back here
  // through OnHeroDie and never end.
  map.MapObject::OnHeroDie(hero);
  // Tested after the base rule, so a battle that is over by then shows no dialogue.
  if (GameData::g_bBattleEnd || !hero) return;
  const BattleUnitObject& unit = *hero;
  if (!unit.m_player || !unit.m_player->IsLocal()) return;
  Scene& scene = Scene::Current();
  if (const SceneObjectHandle canvas = scene.Find("Canvas"))
    if (const SceneObjectHandle dialogue = scene.FindChild(canvas, "pnlDieDialogue")) scene.SetActive(dialogue, true);
}

FixVector3 Map3V3Treasure::GetHeroRespawnPosition(int /*baseId*/, int /*troopId*/, int /*index*/) {
  return PathRequestManager::GetRandomPosition();
}

bool Map3V3Treasure::IsHeroEnableStrength() { return false; }

MapObject::PickCheckResult Map3V3Treasure::CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int max) {
  return TreasurePickRule(unitTreasure, player, max);
}

MapObject::PickCheckResult Map3V3Treasure::TreasurePickRule(UnitTreasure* unitTreasure, Player* player, int max) {
  const UnitTreasure& treasure = LockStep::deref(unitTreasure);
  const Player& taker = LockStep::deref(player);
  // A free card cache is taken with 4 cards and refused with 5, while other free treasures have no
  // condition. For a paid one energy is tested before units, so a player short of both gets
  // NO_Energy.
  if (treasure.m_useEnergy <= 0) {
    if (treasure.unitId() == 4002) return taker.getAllCardAmount() < 5 ? PickCheckResult::OK : PickCheckResult::NO_Card;
    return PickCheckResult::OK;
  }
  if (taker.m_nEnergy < treasure.m_useEnergy) return PickCheckResult::NO_Energy;
  return taker.getUnitAmount() < max ? PickCheckResult::OK : PickCheckResult::NO_Unit;
}

MapTreasure* Map3V3Treasure::GetNearestTreasure(Player* player) { return NearestTreasure(*this, player); }

MapTreasure* Map3V3Treasure::NearestTreasure(MapObject& map, Player* player) {
  if (!player) return nullptr;
  UnitHero* hero = player->m_hero;
  BattleUnitObject* heroUnit = player->heroUnit();
  if (!hero || !heroUnit || heroUnit->m_bKilled) return nullptr;
  // With more than 3 units and 5 cards, neither a paid treasure nor a card cache could be taken
  // below. Such a player gives up the search only if its hero also has a target in vision that it
  // can attack.
  if (player->getUnitAmount() > 3 && player->getAllCardAmount() == 5) {
    const TargetObject near = hero->GetNearestUnitInVision();
    if (near.m_target && heroUnit->CheckCanAttackUnit(near.m_target)) return nullptr;
  }
  auto& spots = map.m_listTreasure;
  // The distance is stored on the spot for the sort and for the claim test below. Empty spots get
  // 100 as a filler and are skipped later wherever they land.
  for (const auto& spot : spots)
    spot->distance = spot->m_unit && !spot->m_unit->m_bKilled
                         ? FixVector3::Distance(heroUnit->m_fixv3LogicPosition, spot->m_unit->m_fixv3LogicPosition)
                         : Fix64(100);
  // This reorders the map's own list, which OnLogic walks too, so the order has to come out the
  // same on every client. Only the owning pointers move; a MapTreasure pointer handed out earlier
  // stays valid.
  std::stable_sort(spots.begin(), spots.end(), [](const std::unique_ptr<MapTreasure>& a,
                                                  const std::unique_ptr<MapTreasure>& b) { return a->CompareTo(*b) < 0; });
  bool cardBlocked = false;
  bool unitBlocked = false;
  // One refusal of each kind ends the search, even if farther spots remain.
  for (std::size_t i = 0; i < spots.size() && !(cardBlocked && unitBlocked); ++i) {
    MapTreasure& spot = *spots[i];
    if (!spot.m_unit || spot.m_unit->m_bKilled) continue;
    auto* treasure = dynamic_cast<UnitTreasure*>(spot.m_unit);
    if (!treasure) continue;
    switch (map.CanPickupTreasure(treasure, player, 4)) {
      case PickCheckResult::OK: {
        // Somebody nearer already walks there.
        if (const Player* claimant = spot.OrderPlayer) {
          // A claim by a living hero yields only to a strictly nearer one: a claimant at distance
          // 6 loses the spot to a player at 5, but keeps it at 5 against 5. A claimant whose hero
          // is dead or gone no longer counts.
          const BattleUnitObject* other = claimant->heroUnit();
          if (other && !other->m_bKilled &&
              FixVector3::Distance(other->m_fixv3LogicPosition, spot.m_unit->m_fixv3LogicPosition) <= spot.distance)
            continue;
        }
        spot.OrderPlayer = player;
        return &spot;
      }
      case PickCheckResult::NO_Card:
        cardBlocked = true;
        break;
      case PickCheckResult::NO_Unit:
      case PickCheckResult::NO_Energy:
        unitBlocked = true;
        break;
    }
  }
  return nullptr;
}

}  // namespace HotFix_Common
