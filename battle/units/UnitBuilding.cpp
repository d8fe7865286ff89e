/*
 * Finds a building a place to stand and adapts a soldier's logic and death to it. RetrievePosition
 * corrects a wanted point in stages: out of blocked ground, off other buildings through the ring
 * search of GetNewPosition, then clear of blocked nodes through keepBodyClear. Each stage works on
 * the point the one before it left, so their order affects the result. The last two leave the
 * point as it is when they find nothing better.
 */
#include "battle/units/UnitBuilding.h"

#include "battle/GameData.h"
#include "battle/Troop.h"
#include "battle/TroopManager.h"
#include "battle/players/Player.h"
#include "battle/units/UnitHero.h"
#include "maps/MapObject.h"
#include "pathfinding/Node.h"
#include "pathfinding/PathRequestManager.h"

namespace HotFix_Common {

namespace {

constexpr int kArrowTowerId = 305;
constexpr int kMaxRingLevel = 4;

Fix64 widthOf(const BattleUnitObject& unit) { return unit.m_unitBase ? unit.m_unitBase->m_unitWidth : Fix64::Zero; }

// Missing (no grid) or not buildable.
bool buildable(const FixVector3& p) {
  const Node* node = PathRequestManager::NodeFromWorldPoint(p);
  return node && node->buildable;
}

}  // namespace

// The candidate p lies level widths along dir, and the point one width further must be buildable
// too. With width 2, level 3 and dir (1, 0, 0) from x = 10, the points at 16 and 18 are tested.
// Buildings may touch: a distance equal to the two widths together passes.
bool UnitBuilding::GetNewPositionByDirection(FixVector3 pos, FixVector3 dir, Fix64 w, int level) const {
  const FixVector3 p = pos + (dir * w) * level;
  if (!buildable(p) || !buildable(p + dir * w)) return false;
  const TargetObject nearest = LockStep::deref(GameData::g_troopManager).GetNearestBuilding(p);
  if (!nearest.m_target) return true;
  return nearest.m_distance >= widthOf(*this) + widthOf(*nearest.m_target);
}

// The first direction that fits wins, in the order of g_directions. Infinity means that none did,
// so a caller must test for it before using the result.
FixVector3 UnitBuilding::GetNewPosition(FixVector3 pos, int level) const {
  const Fix64 w = widthOf(*this);
  for (const FixVector3& dir : GameData::g_directions)
    if (GetNewPositionByDirection(pos, dir, w, level)) return pos + (dir * w) * level;
  return FixVector3::Infinity;
}

void UnitBuilding::destroySceneObject() {
  Scene::Current().Destroy(m_sceneObject, 1.6f);
  m_sceneObject = {};
}

void UnitBuilding::keepBodyClear(FixVector3& pos, int gridX, int gridY) const {
  const Fix64 bodyWidth = m_unitBase ? m_unitBase->m_unitBodyWidth : Fix64::Zero;
  const Fix64 radius = PathRequestManager::GetNodeRadius();
  const auto nodeAt = [](const FixVector3& p) { return PathRequestManager::NodeFromWorldPoint(p); };
  const auto walkable = [&](const FixVector3& p) {
    const Node* node = nodeAt(p);
    return node && node->walkable;
  };

  // Along x: the first blocked node of the row on the near side, else on the far side.
  {
    const Node* low = nodeAt(FixVector3(pos.x - bodyWidth, pos.y, pos.z));
    const Node* high = nodeAt(FixVector3(pos.x + bodyWidth, pos.y, pos.z));
    const Node* blocked = nullptr;
    bool below = true;
    // Scanned outward from the given column, so the blocked node nearest to it is the one found.
    // The far side is searched only if this side is free; with both blocked, the building moves
    // away from this one alone.
    if (low)
      for (int x = gridX - 1; x >= low->gridX && !blocked; --x)
        if (const Node* n = PathRequestManager::NodeFormXY(x, gridY); n && !n->walkable) blocked = n;
    if (!blocked && high) {
      below = false;
      for (int x = gridX + 1; x <= high->gridX && !blocked; ++x)
        if (const Node* n = PathRequestManager::NodeFormXY(x, gridY); n && !n->walkable) blocked = n;
    }
    if (blocked) {
      // Puts the body's edge on the node's edge: a blocked node at 5 with radius 0.5 and body
      // width 2 gives 7.5 from the near side and 2.5 from the far side.
      const Fix64 x = below ? blocked->worldPosition.x + radius + bodyWidth
                            : blocked->worldPosition.x - radius - bodyWidth;
      if (walkable(FixVector3(x, pos.y, pos.z))) pos.x = x;
    }
  }
  // Along z, the same with the column.
  {
    const Node* low = nodeAt(FixVector3(pos.x, pos.y, pos.z - bodyWidth));
    const Node* high = nodeAt(FixVector3(pos.x, pos.y, pos.z + bodyWidth));
    const Node* blocked = nullptr;
    bool below = true;
    if (low)
      for (int y = gridY - 1; y >= low->gridY && !blocked; --y)
        if (const Node* n = PathRequestManager::NodeFormXY(gridX, y); n && !n->walkable) blocked = n;
    if (!blocked && high) {
      below = false;
      for (int y = gridY + 1; y <= high->gridY && !blocked; ++y)
        if (const Node* n = PathRequestManager::NodeFormXY(gridX, y); n && !n->walkable) blocked = n;
    }
    if (blocked) {
      const Fix64 z = below ? blocked->worldPosition.z + radius + bodyWidth
                            : blocked->worldPosition.z - radius - bodyWidth;
      if (walkable(FixVector3(pos.x, pos.y, z))) pos.z = z;
    }
  }
}

FixVector3 UnitBuilding::RetrievePosition(FixVector3 pos) {
  // 1. Out of blocked ground toward the hero, as far as 20 steps take it.
  if (!PathRequestManager::CheckWalkable(FixVector3(pos.x, Fix64::Zero, pos.z)))
    if (const UnitHero* hero = livingHero()) walkOutTowardHero(pos, *hero);

  // 2. The node under it; none without a grid, which skips steps 4 and 5.
  const Node* node = PathRequestManager::NodeFromWorldPoint(pos);

  // 3. Off every building and arsenal tower it overlaps, in troop, player,
  // unit order; later ones are tested against the moved point.
  if (GameData::g_troopManager) {
    const Fix64 ownWidth = widthOf(*this);
    for (Troop* troop : GameData::g_troopManager->listTroops())
      for (Player* player : troop->m_listPlayer)
        for (BattleUnitObject* unit : player->m_listUnits) {
          if (unit == this || unit->m_bKilled) continue;
          if (unit->m_type != CardType::Building && unit->m_type != CardType::ArsenalTower) continue;
          if (!(FixVector3::Distance(unit->m_fixv3LogicPosition, pos) < ownWidth + widthOf(*unit))) continue;
          // Rings grow by the building's own width: with width 2 and a direction of length 1 they
          // lie 2, 4, 6 and 8 from pos. If none has room, pos stays and the walk goes on with the
          // next unit.
          for (int level = 1; level <= kMaxRingLevel; ++level) {
            const FixVector3 moved = GetNewPosition(pos, level);
            if (!FixVector3::IsInfinity(moved)) {
              pos = moved;
              break;
            }
          }
        }
  }

  // 4 and 5. The body clear of blocked nodes.
  if (node) keepBodyClear(pos, node->gridX, node->gridY);
  return pos;
}

void UnitBuilding::onCreate() {
  m_type = CardType::Building;
  m_movable = false;
  m_beAttacked = true;
  OnInited();
  createView("unit");
}

void UnitBuilding::OnLogic(Fix64 dt) {
  UnitSoldier::OnLogic(dt);
  if (unitId() != kArrowTowerId) return;
  if (!CanAttack()) {
    setLockedAttackUnit(nullptr);
    return;
  }
  // The target's width adds to the reach: at attack distance 6 and width 1 a lock holds up to a
  // distance of 7.
  if (BattleUnitObject* locked = m_lockedAttackUnit)
    if (FixVector3::Distance(m_fixv3LogicPosition, locked->m_fixv3LogicPosition) >
        m_fixAttackDistance + widthOf(*locked))
      setLockedAttackUnit(nullptr);
}

void UnitBuilding::onDie() {
  UnitSoldier::onDie();
  MapObject& map = LockStep::deref(GameData::g_map);
  // The base crystal's death calls for the end of the game before the map is told of the fallen
  // building, and gives its place to the camera.
  if (unitId() == kBaseCrystalId) {
    map.GameToEnd(-1, false);
    GameData::g_v3CameraForceMoveTo = m_fixv3LogicPosition.ToVector3();
  }
  map.OnBuildingDie(this);
}

void UnitBuilding::OnHit(Fix64 /*hp*/) {}

}  // namespace HotFix_Common
