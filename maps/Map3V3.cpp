// Three against three: construction, the lanes and crystals of the scene, and
// the small answers of the mode.

#include "maps/Map3V3.h"

#include <string>

#include "ai/AIStateBuilders.h"
#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/UnitCreateParams.h"
#include "battle/players/Player.h"
#include "battle/players/PlayerFactory.h"
#include "battle/ports/BattleServices.h"
#include "battle/ports/LogTools.h"
#include "battle/scene/Scene.h"
#include "battle/units/BattleUnitObject.h"
#include "battle/units/UnitBuilding.h"
#include "battle/units/UnitTreasure.h"
#include "fixedpoint/Errors.h"
#include "maps/Map3V3Shared.h"
#include "maps/Map3V3TroopManager.h"
#include "maps/MapRespawnPoint.h"
#include "maps/MapSceneError.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

// Fills in the names and settings of this mode. BattleServices must already be in place, since the
// bundle name is asked for here. The troop manager is a shared instance, so each new map calls
// Init on it again, and CheckUnits follows Init.
Map3V3::Map3V3(const MapInfo& mapInfo) : MapObject(mapInfo) {
  m_strMapPath = "Map3V3";
  playerCardRemoveType = PlayerCardRemoveType::SetCardNull;
  m_strAbName = BattleServices::Current().assets->BundleName(AssetBundle::BattleMap3V3);
  m_strPositionPath = "Positions3V3";
  m_strAStarPath = "AStarMap3v3";
  m_strDataPath = "Level/Map3V3/map3v3.bytes";
  m_crystalSkin = "EL_splash";
  // Heroes are far weaker on the lanes than in a duel.
  m_mapUnitEffects = std::make_shared<const CardLevelEffect>("[[[1,-8000]],[],[]]");
  m_bShowSoldierAmount = true;
  m_bShowDrawCard = false;
  // Read at once, from time 0, for this battle.
  Map3V3TroopManager::Instance().Init();
  Map3V3TroopManager::Instance().CheckUnits();
}

// Collects the lanes of one side in the order of their names, 1 upwards, whatever order the scene
// keeps its children in. A missing list or side gives an empty result, and the caller decides
// whether that matters. A gap in the numbering throws: children named 1, 2 and 4 make a count of
// 3, and the search for "3" fails.
std::vector<MapPath> Map3V3::readLanes(const char* objectName, const char* side) {
  std::vector<MapPath> lanes;
  Scene& scene = Scene::Current();
  const SceneObjectHandle list = scene.Find(objectName);
  if (!list) return lanes;
  const SceneObjectHandle group = scene.FindChild(list, side);
  if (!group) return lanes;
  const std::size_t count = scene.Children(group).size();
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string name = std::to_string(i);
    const SceneObjectHandle lane = scene.FindChild(group, name);
    if (!lane)
      throw MapSceneError(std::string("scene object \"") + objectName + "/" + side + "\"",
                          "no child \"" + name + "\" among its " + std::to_string(count) + " children");
    lanes.emplace_back(lane);
  }
  return lanes;
}

// Does not call the base class's start. The order of m_listRespawn matters later, because
// GetHeroRespawnPosition takes entry troopId - 1.
void Map3V3::OnBattleInit() {
  // The poison ring keeps whatever it was: this mode has none.
  m_listRespawn = readNumberedChildren("RespawnList");
  m_listPath1 = readLanes("PathList", "1");
  m_listPath2 = readLanes("PathList", "2");
  m_listSoldierPath1 = readLanes("SoldierPathList", "1");
  m_listSoldierPath2 = readLanes("SoldierPathList", "2");
  const auto lanes = static_cast<std::size_t>(kSoldierLanes);
  // Any other number of lanes is logged, but only too few stop the battle; with four on a side it
  // goes on. PathList has no such check and may be empty.
  if (m_listSoldierPath1.size() != lanes || m_listSoldierPath2.size() != lanes) {
    LogTools::LogError("错误：小兵的移动路径数量!=3");
    // Every wave walks lanes 1 to 3 of both sides: with one missing, every
    // wave would fail in the middle and the schedule would never move on.
    if (m_listSoldierPath1.size() < lanes || m_listSoldierPath2.size() < lanes)
      throw MapSceneError("scene object \"SoldierPathList\"",
                          "each side needs 3 soldier lanes, found " + std::to_string(m_listSoldierPath1.size()) +
                              " and " + std::to_string(m_listSoldierPath2.size()));
  }
}

// Builds one side's crystal and towers and returns the crystal, or null when no unit was made.
// crystalPlayer is an output: it receives a new player of this troop, created here without player
// data, who owns all these buildings.
BattleUnitObject* Map3V3::setUpTroop(int troopId, Player*& crystalPlayer) {
  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  Troop* troop = troops.getTroop(troopId);
  // A set-up may seat nobody on a side; its crystal and towers still stand.
  if (!troop) {
    // The new troop is registered at once, so that later lookups by id and the loops over all
    // troops in OnBattleInited find it.
    troop = GameData::Arena().make<Troop>(troopId);
    troops.addTroop(troop);
  }
  crystalPlayer = PlayerFactory::create(nullptr, troop, 0);
  // crystalPlayer is captured by reference and must be set before the first call. createUnit
  // returns a list, of which only the first unit is passed on.
  auto build = [&](int unitId, const FixVector3& position) -> BattleUnitObject* {
    UnitCreateParams ucp(unitId, CardType::Building);
    ucp.position = position;
    const auto made = crystalPlayer->createUnit(ucp, 1, nullptr, false);
    return made.empty() ? nullptr : made.front();
  };
  BattleUnitObject* crystal = build(kCrystalId, getBasePosition(troopId));
  Scene& scene = Scene::Current();
  // A scene without a TowerList is accepted, and the side then has its crystal alone.
  if (const SceneObjectHandle list = scene.Find("TowerList")) {
    const std::size_t count = scene.Children(list).size();
    for (std::size_t i = 1; i <= count; ++i) {
      const SceneObjectHandle tower = scene.FindChild(list, std::to_string(i));
      if (!tower)
        throw MapSceneError("scene object \"TowerList\"", "no child \"" + std::to_string(i) + "\" among its " +
                                                              std::to_string(count) + " children");
      // The list holds the towers of both sides, and each call walks all of it. The marker's
      // TroopId picks out this side's towers; one without a marker is built for nobody.
      const auto marker = MapRespawnPoint::Of(scene, tower, MapRespawnPoint::kCrystalMarker);
      if (marker && marker->TroopId == troopId) build(kTowerId, FixVector3(scene.GetLocalPosition(tower)));
    }
  }
  return crystal;
}

void Map3V3::OnBattleInited() {
  // Both sides come first, because setUpTroop may add a troop that OnMapInited and the loops below
  // should meet. Changing the order of these steps changes which troops and players each of them
  // sees.
  m_Crystal1 = setUpTroop(1, player1);
  m_Crystal2 = setUpTroop(2, player2);

  TroopManager& troops = LockStep::deref(GameData::g_troopManager);
  troops.OnMapInited();
  m_player = Map3V3Shared::AddTreasureSide();

  // Only the two fighting sides are searched for players with AI switched on, not the treasure
  // side.
  for (const int troopId : {1, 2})
    if (const Troop* troop = troops.getTroop(troopId))
      for (Player* p : troop->m_listPlayer)
        if (p->m_bAiOpen) SetPlayerAIOperator(p);

  // Energy goes to the players of every troop, the crystal players included.
  for (Troop* troop : troops.listTroops())
    for (Player* p : troop->m_listPlayer) p->setEnergy(GameData::g_nInitEnergy);
  // The whole deck in hand from the start: a placed card comes straight back.
  for (Troop* troop : troops.listTroops()) {
    // Treasure troops get energy above but no cards.
    if (troop->IsTreasure()) continue;
    // The loop ends when the deck is empty or when DecksToCards reports false. Without the second
    // test, a card that cannot be moved would keep it running forever.
    for (Player* p : troop->m_listPlayer)
      while (!p->m_listDecks.empty() && p->DecksToCards()) {
      }
  }
}

int Map3V3::MapTreasureUseEnergy(int /*treasureId*/) { return 0; }

std::string Map3V3::MapTreasureSkin(int /*treasureId*/) { return "box1_0"; }

// The card goes back to the same player at the level it was played with.
void Map3V3::OnPlayerPlaceCardEnd(Player* player, int cardId, int level) {
  LockStep::deref(player).addCardToDecks(cardId, 1, 0, level, true);
}

AIStateManager* Map3V3::CreateAIStateManager(PlayerAI* playerAI) {
  return AIStateBuilders::MakeManager(playerAI, AIBuilderTable::Map3V3);
}

void Map3V3::OnPickTreasure(UnitTreasure* treasure, Player* player) { MapObject::OnPickTreasure(treasure, player); }

bool Map3V3::IsEnd() { return false; }

int Map3V3::GetScore() { return 0; }

// A null building is ignored, and a crystal leaves no box because its unit id differs from
// kTowerId.
void Map3V3::OnBuildingDie(UnitBuilding* building) {
  // The crystal's own death rule ends the battle; a tower leaves a box.
  if (building && building->unitId() == kTowerId) CreateTreasureBox(building->m_fixv3LogicPosition);
}

// The limit is fixed at 5 here and the max argument is not used. Ids 4001 and 4003 are checked
// against the taker's units, 4002 against the cards: with 4 the pick-up is allowed, with 5
// refused. Any other id can be picked up.
MapObject::PickCheckResult Map3V3::CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int /*max*/) {
  const int id = LockStep::deref(unitTreasure).unitId();
  const Player& taker = LockStep::deref(player);
  if (id == 4001 || id == 4003) return taker.getUnitAmount() < 5 ? PickCheckResult::OK : PickCheckResult::NO_Unit;
  if (id == 4002) return taker.getAllCardAmount() < 5 ? PickCheckResult::OK : PickCheckResult::NO_Card;
  return PickCheckResult::OK;
}

FixVector3 Map3V3::GetHeroRespawnPosition(int /*baseId*/, int troopId, int index) {
  // Troop ids count from 1, and this test keeps the index below in range. With two respawn spots,
  // troop 3 or troop 0 gets a random position instead. The base id plays no part.
  if (troopId <= 0 || static_cast<std::size_t>(troopId) > m_listRespawn.size())
    return PathRequestManager::GetRandomPosition();
  const FixVector3 spot = m_listRespawn[static_cast<std::size_t>(troopId - 1)];
  // Seats spread along z around the spot: 1 -> +1, 2 -> -1, 3 -> +2, 4 -> -2;
  // the sixth seat on stands where the first does.
  const int i = index >= 5 ? index - 5 : index;
  if (i == 0) return spot;
  // Odd seats go to the positive side and even ones to the negative. Seat 3 gives 3 / 2 + 1 = 2
  // and seat 4 gives -2; seat 6 has already become 1 and gives +1.
  const int d = i % 2 != 0 ? i / 2 + 1 : -(i / 2);
  return spot + FixVector3(Fix64::Zero, Fix64::Zero, Fix64(d));
}

bool Map3V3::IsHeroEnableStrength() { return false; }

Fix64 Map3V3::BuildingDuration() { return Fix64(90); }

}  // namespace HotFix_Common
