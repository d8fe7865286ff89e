#pragma once
// Tower defence (adventure catalogue 3): waves of enemy units come from the
// map's bases for an attacking crystal player and go for the heroes; waves of
// buildings join the defender at four fixed spots around the centre. Each
// wave comes once. The defender wins once the last enemy wave has come and
// every attacker is gone; the match's timed conditions decide otherwise.

#include <array>
#include <vector>

#include "maps/MapObject.h"
#include "maps/MapRespawnList.h"

namespace HotFix_Common {

class MapTD : public MapObject {
 public:
  explicit MapTD(const MapInfo& mapInfo = MapInfo());

  // The building spots of the defender, in wave order.
  static constexpr std::array<FixVector3, 4> buildingRespawnPosition = {
      FixVector3(Fix64(2), Fix64::Zero, Fix64(2)), FixVector3(Fix64(-2), Fix64::Zero, Fix64(2)),
      FixVector3(Fix64(-2), Fix64::Zero, Fix64(-2)), FixVector3(Fix64(2), Fix64::Zero, Fix64(-2))};

  // --- fields ---
  // This battle's copies of the match's schedules (enemy waves from the
  // first list, building waves from the second), spent from the front.
  std::vector<MapRespawnList> m_respawnListEnemy;
  std::vector<MapRespawnList> m_respawnListBuilding;
  // The attacking crystal player of troop 2 (the battle's arena owns it).
  Player* m_tdPlayer = nullptr;

  // --- overrides ---
  void OnLogic() override;
  // The base start, then the attacker's crystal player in troop 2.
  void OnBattleInited() override;
  // Troop 1 at the centre; attackers spread over the bases by index.
  FixVector3 GetHeroRespawnPosition(int baseId, int troopId, int index) override;

  // The building spot of a wave's unit; the infinity vector past the fourth.
  FixVector3 GetBuildingRespawnPosition(int index) const;

 private:
  void spawnEnemyWave();
  void spawnBuildingWave();
};

}  // namespace HotFix_Common
