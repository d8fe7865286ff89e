#pragma once
// Two against two (room type Room2V2): the base map's rules, with heroes
// that respawn one unit further along x at their base each time, and the
// team result of three against three with treasures (fewer dead heroes wins).

#include <vector>

#include "maps/MapObject.h"

namespace HotFix_Common {

class Map2V2 : public MapObject {
 public:
  explicit Map2V2(const MapInfo& mapInfo = MapInfo()) : MapObject(mapInfo) {}

  // One respawn counter per base; they only grow during a battle.
  std::vector<int> m_listBaseCount;

  // --- overrides ---
  // The base start, then a counter 0 per base.
  void OnBattleInit() override;
  // The base (the last for a larger id) moved along x by its respawns so far;
  // a random point for base 0 or a map without bases.
  FixVector3 GetHeroRespawnPosition(int baseId, int troopId, int index) override;
  Scores GetResult(int value) override;
  void OnHeroDie(UnitHero* hero) override;
};

}  // namespace HotFix_Common
