#pragma once
// The treasure-pick adventure (map catalogue 4): treasures at the marked
// spots of the map, respawning there after a pick; no towers, no poison ring
// and no timed end. The pick rule is that of three against three with
// treasures.

#include "maps/MapObject.h"

namespace HotFix_Common {

class MapPick : public MapObject {
 public:
  explicit MapPick(const MapInfo& mapInfo = MapInfo());

  // --- overrides ---
  // The ring at its full radius (its switch is left as it is); the treasure
  // spots from the scene's markers.
  void OnBattleInit() override;
  // Treasure respawn only.
  void OnLogic() override;
  AIStateManager* CreateAIStateManager(PlayerAI* playerAI) override;
  void OnPickTreasure(UnitTreasure* treasure, Player* player) override;
  // The treasure side; no towers.
  void OnBattleInited() override;
  bool IsHeroEnableStrength() override;
  PickCheckResult CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int max) override;

  // The ring at its full radius and the treasure spots of the scene's
  // "TreasureList" markers (none without the list); the tutorial map too.
  static void RingAndMarkedTreasures(MapObject& map);

  // The computer players' treasure walk: as three against three with treasures.
  MapTreasure* GetNearestTreasure(Player* player);
};

}  // namespace HotFix_Common
