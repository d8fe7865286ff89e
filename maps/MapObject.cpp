// The map: construction, the scene's bases and the default answers of the
// virtual operations that need no more than a line.

#include "maps/MapObject.h"

#include <string>

#include "battle/GameData.h"
#include "battle/RoomType.h"
#include "battle/ports/BattleServices.h"
#include "battle/scene/Scene.h"
#include "maps/MapScene.h"
#include "maps/MapSceneError.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

// Only records names and settings; no asset is loaded here. Skin 6 gives "MapLevel6",
// "Positions6", "AStarMap6" and "Level/Map6/map6.bytes". A derived constructor runs afterwards and
// may replace any of them, as the face-to-face map does.
MapObject::MapObject(const MapInfo& mapInfo) {
  playerCardRemoveType = PlayerCardRemoveType::DeleteFromList;
  m_fixNextLogic = Fix64(kPoisonRingStart);
  m_bShowDrawCard = true;

  Catalog = mapInfo.Catalog;
  m_nId = mapInfo.MapId;
  m_bIsAdventure = mapInfo.IsAdventure;
  m_bShowVipGetEnergy = false;

  const std::string s = std::to_string(mapInfo.MapSkin);
  m_strMapPath = "MapLevel" + s;
  m_strAbName = BattleServices::Current().assets->BundleName(AssetBundle::BattleMap);
  m_strPositionPath = "Positions" + s;
  m_strAStarPath = "AStarMap" + s;
  m_strDataPath = "Level/Map" + s + "/map" + s + ".bytes";

  m_listTreasureIds = {4001, 4006, 4007, 4008};
  m_victory = mapInfo.victory;

  // The draw control by catalogue: the plain, speed and tower-defence maps
  // and catalogue 5 have it.
  const int catalog = mapInfo.Catalog;
  // Catalogues 4, 6 and 99, for example, end up without the control.
  if (catalog == 0 || catalog == 2 || catalog == 3)
    m_bShowDrawCard = true;
  else
    m_bShowDrawCard = catalog == 5;
  m_bShowVipGetEnergy = m_bIsAdventure;
}

MapObject::~MapObject() = default;

std::vector<FixVector3> MapObject::readNumberedChildren(const char* objectName) {
  std::vector<FixVector3> positions;
  Scene& scene = Scene::Current();
  const SceneObjectHandle list = scene.Find(objectName);
  // A missing object is allowed and gives no positions, unlike a gap among its children, which
  // throws.
  if (!list) return positions;
  // Every child counts, whatever its name. Children "1", "2" and "4" make a count of 3, and the
  // search for "3" then throws; an extra child without a number fails in the same way.
  const std::size_t count = scene.Children(list).size();
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string name = std::to_string(i);
    const SceneObjectHandle child = scene.FindChild(list, name);
    // The numbering names the bases and towers that set-ups and rules refer
    // to: a gap would silently renumber every later spot.
    if (!child)
      throw MapSceneError(std::string("scene object \"") + objectName + "\"",
                          "no child \"" + name + "\" among its " + std::to_string(count) + " children");
    positions.emplace_back(scene.GetLocalPosition(child));
  }
  return positions;
}

// The bases and the box record are made first, so a mode's own OnBattleInit, which is virtual and
// runs last, can already use them.
void MapObject::Init() {
  m_listBases = readNumberedChildren("BaseList");
  m_mtCenterEnergyBox = std::make_unique<MapTreasure>(kCenterEnergyBoxId, FixVector3::Zero, kTreasureRespawnInterval);
  OnBattleInit();
}

// Id 4001 has no case of its own and falls to the default cost of three.
int MapObject::MapTreasureUseEnergy(int treasureId) {
  switch (treasureId) {
    case 4002:
    case 4004:
      return 0;
    case 4003:
      return 3;
    case 4005:
    case 4006:
    case 4007:
    case 4008:
      return 2;
    default:
      return 3;
  }
}

std::string MapObject::MapTreasureSkin(int /*treasureId*/) { return std::string(); }

// An override that does not call this version leaves both globals as they were.
void MapObject::OnBattleInit() {
  GameData::g_bPosisionEnabled = true;
  GameData::g_fixPoisonRing = GameData::g_fixPoisonRingBase;
}

bool MapObject::OnPlayerPlaceCardBegin(Player* /*maker*/, CardData* /*card*/, Fix64 /*x*/, Fix64 /*y*/) {
  return true;
}

void MapObject::OnPlayerPlaceCardEnd(Player* /*player*/, int /*cardId*/, int /*level*/) {}

bool MapObject::IsEnd() { return false; }

void MapObject::OnBuildingDie(UnitBuilding* /*building*/) {}

FixVector3 MapObject::GetHeroRespawnPosition(int baseId, int /*troopId*/, int /*index*/) {
  // A positive id beyond the last base does not fall back to a random point: getBasePosition
  // answers it with the zero vector.
  if (baseId > 0) return getBasePosition(baseId);
  return PathRequestManager::GetRandomPosition();
}

bool MapObject::IsHeroEnableStrength() { return true; }

Fix64 MapObject::BuildingDuration() { return Fix64::Zero; }

// Any troop id other than 1 counts as the second side. The answer is null until a mode has made
// its crystals.
BattleUnitObject* MapObject::GetCrystal(int troopId) { return troopId == 1 ? m_Crystal1 : m_Crystal2; }

// The mirror of GetCrystal: troop 1 gets the second crystal, and any other id gets the first.
BattleUnitObject* MapObject::GetEnemyCrystal(int troopId) { return troopId == 1 ? m_Crystal2 : m_Crystal1; }

void MapObject::SetPlayerAIOperator(Player* /*player*/) {}

FixVector2 MapObject::GetPlaceRect(Player* /*player*/) { return FixVector2::Zero; }

void MapObject::OnDrawGizmos() {}

FixVector3 MapObject::getBasePosition(int baseId) const {
  // Ids count from 1. With two bases, 1 and 2 are found while 0 and 3 give the zero vector.
  // Testing the lower bound first keeps a negative id from turning into a huge unsigned number in
  // the cast.
  if (baseId < 1 || static_cast<std::size_t>(baseId) > m_listBases.size()) return FixVector3::Zero;
  return m_listBases[static_cast<std::size_t>(baseId - 1)];
}

FixVector3 MapObject::getRandomPosition() const { return PathRequestManager::GetRandomPosition(); }

FixVector3 MapObject::GetRandomWalkablePositionInZone(int x, int y) const {
  return PathRequestManager::GetRandomWalkablePositionInZone(x, y);
}

}  // namespace HotFix_Common
