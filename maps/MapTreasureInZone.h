#pragma once
// A treasure spawn record that respawns at a random walkable point of a grid
// zone instead of a fixed spot.

#include "maps/MapTreasure.h"

namespace HotFix_Common {

class MapTreasureInZone : public MapTreasure {
 public:
  MapTreasureInZone(int unitId, FixVector3 position, int interval, int row, int col)
      : MapTreasure(unitId, position, interval), m_nCol(col), m_nRow(row) {}

  int m_nCol = 0;
  int m_nRow = 0;

  int Col() const { return m_nCol; }
  int Row() const { return m_nRow; }
};

}  // namespace HotFix_Common
