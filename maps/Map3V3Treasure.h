#pragma once
// Three against three with treasures (room type Room3V3Treasure): no
// crystals, no lanes, no poison ring. Treasures respawn at random walkable
// points of their grid zones; heroes respawn anywhere; once every hero of a
// side is dead the side with fewer dead heroes wins.
//
// The treasure pick (CanPickupTreasure and GetNearestTreasure) is shared with
// the adventure treasure-pick mode, which has the same rule.

#include "maps/MapObject.h"

namespace HotFix_Common {

class Map3V3Treasure : public MapObject {
 public:
  explicit Map3V3Treasure(const MapInfo& mapInfo = MapInfo());

  // --- overrides, in slot order ---
  // The treasure markers of the scene, each in its zone.
  void OnBattleInit() override;
  void OnLogic() override;
  AIStateManager* CreateAIStateManager(PlayerAI* playerAI) override;
  void OnPickTreasure(UnitTreasure* treasure, Player* player) override;
  // The treasure side and the starting energy; no towers.
  void OnBattleInited() override;
  bool IsEnd() override;
  // The side with more dead heroes loses; a tie goes to troop 1.
  Scores GetResult(int value) override;
  // The base rule, then the local player's death dialogue.
  void OnHeroDie(UnitHero* hero) override;
  FixVector3 GetHeroRespawnPosition(int baseId, int troopId, int index) override;
  bool IsHeroEnableStrength() override;
  PickCheckResult CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int max) override;

  // The nearest treasure spot this computer player may take and nobody
  // nearer has claimed; the spot is claimed for it. None when its hero is
  // gone, when it is busy fighting with a full hand, or when nothing fits.
  MapTreasure* GetNearestTreasure(Player* player);

  // --- the shared rules ---
  // A free treasure: a card cache needs room for a card; a paid one needs the
  // energy and fewer than max units.
  static PickCheckResult TreasurePickRule(UnitTreasure* unitTreasure, Player* player, int max);
  // GetNearestTreasure over a map's spots, asking the map's pick rule. The
  // spots are sorted by distance (stably: equal distances keep their order on
  // every client).
  static MapTreasure* NearestTreasure(MapObject& map, Player* player);
  // Winner by dead heroes and the team scores (also the two-against-two result).
  static Scores DeadHeroResult();
  // The base death rule, then the death dialogue of the local player.
  static void HeroDeath(MapObject& map, UnitHero* hero);
};

}  // namespace HotFix_Common
