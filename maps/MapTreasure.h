#pragma once
// A treasure spawn point of the map: which treasure appears there, the unit
// standing there now, and when the next one may come.
//
// The record cycles between two states: its unit is alive, or it waits until
// its next respawn time has passed and the game mode makes a new unit. A
// record never picked has next respawn 0 and spawns in the first logic step
// whose time is above 0.

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;

class MapTreasure {
 public:
  MapTreasure(int unitId, FixVector3 position, int interval)
      : m_nUnitId(unitId), m_fixV3RespawnPosition(position), m_nRespawnInterval(interval) {}
  MapTreasure(const MapTreasure&) = delete;
  MapTreasure& operator=(const MapTreasure&) = delete;
  virtual ~MapTreasure() = default;

  int m_nUnitId = 0;
  // The unit the map made for the spot (the battle's arena owns it), or none.
  // Kept as made: a row that is not a treasure kind is still the spot's unit,
  // so a spot never spawns again while its unit lives.
  BattleUnitObject* m_unit = nullptr;
  FixVector3 m_fixV3RespawnPosition;
  int m_nRespawnInterval = 30;  // whole seconds
  Fix64 m_fixNextRespawn;
  // The computer player that has claimed the spot, or none.
  Player* OrderPlayer = nullptr;
  // Sort key of the nearest-treasure searches.
  Fix64 distance;

  int UnitId() const { return m_nUnitId; }
  BattleUnitObject* Unit() const { return m_unit; }
  void setUnit(BattleUnitObject* unit) { m_unit = unit; }
  FixVector3 RespawnPosition() const { return m_fixV3RespawnPosition; }
  int RespawnInterval() const { return m_nRespawnInterval; }
  Fix64 NextRespawn() const { return m_fixNextRespawn; }
  void setNextRespawn(Fix64 time) { m_fixNextRespawn = time; }

  // By distance (-1, 0 or 1).
  int CompareTo(const MapTreasure& other) const { return distance.CompareTo(other.distance); }
};

}  // namespace HotFix_Common
