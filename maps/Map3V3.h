#pragma once
// Three against three (room type Room3V3): two troops of heroes on a lane
// map with a crystal at each base and towers along the lanes. Waves of lane
// soldiers leave both bases on the schedule of "Json/basic_moba_troops.json",
// three times each, once per soldier lane; a fallen hero or tower leaves a
// treasure box behind; the side whose crystal falls loses (the crystal's
// death ends the battle through the building's own rule).
//
// The crystals, towers and wave soldiers belong to one crystal player per
// troop. Every placed card comes straight back into the hand.
//
// The class is split by area: set-up and the small answers (Map3V3.cpp), the
// per-step rule and the computer players' orders (Map3V3Logic.cpp) and the
// result (Map3V3Result.cpp).

#include <vector>

#include "maps/MapObject.h"
#include "maps/MapPath.h"

namespace HotFix_Common {

class Map3V3 : public MapObject {
 public:
  // The crystal, the lane tower and the treasure box of the mode.
  static constexpr int kCrystalId = 2001;
  static constexpr int kTowerId = 2002;
  // The soldier lanes each side must have.
  static constexpr int kSoldierLanes = 3;

  explicit Map3V3(const MapInfo& mapInfo = MapInfo());

  // --- fields, in declaration order ---
  std::vector<MapPath> m_listPath1;  // hero lanes of troop 1
  std::vector<MapPath> m_listPath2;  // hero lanes of troop 2
  // Hero respawn spot per troop (troop n uses entry n - 1).
  std::vector<FixVector3> m_listRespawn;
  std::vector<MapPath> m_listSoldierPath1;
  std::vector<MapPath> m_listSoldierPath2;
  // The crystal players of troop 1 and troop 2 (the battle's arena owns them).
  Player* player1 = nullptr;
  Player* player2 = nullptr;
  // Treasure boxes dropped by fallen heroes and towers, in the order dropped.
  std::vector<BattleUnitObject*> m_listTreasureUnit;

  // --- overrides, in slot order ---
  // Every treasure is free here.
  int MapTreasureUseEnergy(int treasureId) override;
  std::string MapTreasureSkin(int treasureId) override;
  // Respawn spots and lanes from the scene; the ring is left as it was.
  void OnBattleInit() override;
  // The placed card comes back into the hand.
  void OnPlayerPlaceCardEnd(Player* player, int cardId, int level) override;
  void OnLogic() override;
  AIStateManager* CreateAIStateManager(PlayerAI* playerAI) override;
  void OnPickTreasure(UnitTreasure* treasure, Player* player) override;
  // Crystals and towers, the treasure side, the computer players' orders,
  // energy and the whole deck in hand.
  void OnBattleInited() override;
  bool IsEnd() override;
  // The troop whose crystal stands while the other's fell wins; while both
  // stand nobody does.
  Scores GetResult(int value) override;
  int GetScore() override;
  // The hero respawns; a box drops where it fell; energy back to the start.
  void OnHeroDie(UnitHero* hero) override;
  // A fallen tower drops a box.
  void OnBuildingDie(UnitBuilding* building) override;
  // The troop's spot, spread along z by the seat index.
  FixVector3 GetHeroRespawnPosition(int baseId, int troopId, int index) override;
  bool IsHeroEnableStrength() override;
  PickCheckResult CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int max) override;
  // Buildings live 90 s.
  Fix64 BuildingDuration() override;
  // Orders a computer player along a random lane of its troop, then onto the
  // enemy crystal.
  void SetPlayerAIOperator(Player* player) override;

  // --- own operations ---
  // A random hero lane of the troop (troop 1, else troop 2); none when the
  // troop has none. One draw of the generator when there are lanes.
  const MapPath* GetRandomPath(int troopId);
  // The nearest living dropped box within the hero's vision, or none.
  BattleUnitObject* GetNearestTreasure(Player* player);
  // A box of the treasure side at the position.
  void CreateTreasureBox(const FixVector3& position);
  // Called by nothing in the battle.
  void MapAILogic();
  // Called by nothing in the battle: claims the nearest card cache of the
  // spots within the hero's vision.
  BattleUnitObject* GetNearestMagicTreasure(Player* player);

 protected:
  // The lanes under a child ("1", "2") of a scene object: each numbered child
  // of it is a lane of numbered points.
  static std::vector<MapPath> readLanes(const char* objectName, const char* side);
  // The crystal, then the towers whose crystal marker names the troop.
  BattleUnitObject* setUpTroop(int troopId, Player*& crystalPlayer);

 private:
  void spawnWave();
  void updateTreasureOrders(int troopId);
};

}  // namespace HotFix_Common
