#pragma once
// Scheduled waves of units: one wave is a list of (unit id, level) with the
// logic time it is due, the gap to the wave before it and the extra effects of
// its units. The three-against-three wave table, the tower-defence enemy and
// building waves and the face-to-face unit waves are lists of these.
//
// A battle keeps its own copy of every schedule it walks: the modes rotate or
// remove waves as they spend them, and the next battle must start from the
// schedule as it was given.

#include <vector>

#include "battle/Common.h"
#include "battle/defs/CardLevelEffect.h"

namespace HotFix_Common {

class MapRespawnUnit {
 public:
  MapRespawnUnit(int id, int level) : UnitId(id), Level(level) {}

  // The level effect of the unit's card for its level; none for level 0 or a
  // level the card lacks.
  CardLevelEffectPtr LevelEffect() const;

  int UnitId = 0;
  int Level = 0;
};

class MapRespawnList {
 public:
  MapRespawnList() = default;

  std::vector<MapRespawnUnit> List;
  // Logic time when the wave is due.
  Fix64 time;
  // The gap to the previous wave.
  Fix64 incTime;
  // Extra effects of the wave's units; none when the wave has none.
  CardLevelEffectPtr Effect;
};

}  // namespace HotFix_Common
