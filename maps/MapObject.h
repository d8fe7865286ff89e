#pragma once
// The map of one battle and the rule book of its game mode. Exactly one
// exists per battle (GameData::g_map, owned by the battle's arena), made by
// the battle's set-up from the match's MapInfo; the class is chosen by room
// type, and every game mode derives from this one: what it does here is
// every mode's default.
//
// The map names its assets, reads its bases and towers from the map scene,
// puts neutral buildings and treasure spots on the towers and owns the
// treasure player that owns every neutral unit. After all units have acted
// in a logic step it runs the map rule (poison ring, treasure respawn,
// computer-player nudges, surrender, timed victory), and it ends the battle:
// the result list and the score go to the frame exchange.
//
// The class is split by area: construction, set-up and the small answers
// (MapObject.cpp), the battle's start (MapObjectSetUp.cpp), the per-step
// rule (MapObjectLogic.cpp), treasures (MapObjectTreasures.cpp), the
// computer players' part (MapObjectComputerPlayers.cpp) and the end of the
// battle (MapObjectEnd.cpp).

#include <memory>
#include <string>
#include <vector>

#include "battle/Common.h"
#include "battle/defs/CardLevelEffect.h"
#include "maps/MapInfo.h"
#include "maps/MapTreasure.h"
#include "maps/MapVictoryCondition.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class AIStateManager;
class BattleUnitObject;
class CardData;
class Player;
class PlayerAI;
class UnitBuilding;
class UnitHero;
class UnitTreasure;

// How a played card leaves the hand.
enum class PlayerCardRemoveType { DeleteFromList = 1, SetCardNull = 2 };

class MapObject {
 public:
  // The answer of CanPickupTreasure.
  enum class PickCheckResult { OK = 1, NO_Unit = 2, NO_Card = 3, NO_Energy = 4 };
  using Scores = std::vector<Packet::GameResultPacket::PlayerScorePacket>;

  // Treasure and building templates the base map places.
  static constexpr int kNeutralBuildingId = 2003;
  static constexpr int kTreasureBoxId = 4001;
  static constexpr int kCenterEnergyBoxId = 4004;
  static constexpr int kMagicCardTreasureId = 4005;
  // The poison ring's first tick comes in the first step after this logic time.
  static constexpr int kPoisonRingStart = 270;
  // Seconds between two treasures on one spot.
  static constexpr int kTreasureRespawnInterval = 60;

  // The match's map: names the assets by its skin. The battle's set-up hands
  // in the match's own map info, so what the constructor reads of "the
  // match" and of its argument is one record.
  explicit MapObject(const MapInfo& mapInfo = MapInfo());
  MapObject(const MapObject&) = delete;
  MapObject& operator=(const MapObject&) = delete;
  virtual ~MapObject();

  // --- fields, in declaration order ---
  int Catalog = 0;
  std::string m_strMapPath;       // the map scene: "MapLevel" + skin
  std::string m_strAbName;        // the asset bundle that holds the map
  std::string m_strAStarPath;     // the path grid object: "AStarMap" + skin
  std::string m_strPositionPath;  // the placement positions: "Positions" + skin
  std::string m_strDataPath;      // the grid bytes: "Level/Map<skin>/map<skin>.bytes"
  bool m_bIsAdventure = false;
  int m_nId = 0;
  // The treasure player: owner of every treasure and neutral building
  // (made by OnBattleInited; the battle's arena owns it).
  Player* m_player = nullptr;
  PlayerCardRemoveType playerCardRemoveType = PlayerCardRemoveType::DeleteFromList;
  Player* ai = nullptr;      // the first computer player (OnBattleInited)
  Player* player = nullptr;  // the first human player (OnBattleInited)
  std::vector<FixVector3> m_listTowers;  // tower spots, in tower number order
  // Base spots, in base number order (base id n is entry n - 1).
  std::vector<FixVector3> m_listBases;
  std::vector<std::unique_ptr<MapTreasure>> m_listTreasure;
  std::unique_ptr<MapTreasure> m_mtCenterEnergyBox;  // made by Init
  // Effects the map adds to every player's units (none here).
  CardLevelEffectPtr m_mapUnitEffects;
  Fix64 m_fixNextLogic;  // logic time of the next poison-ring tick
  // The match's timed victory conditions; may be absent.
  std::shared_ptr<const MapVictoryCondition> m_victory;
  bool m_bShowSoldierAmount = false;
  // The draw-card control exists (the catalogue may switch it off).
  bool m_bShowDrawCard = true;
  bool m_bShowVipGetEnergy = false;  // set, but never consulted (ShowVipGetEnergy)
  std::string m_crystalSkin;
  BattleUnitObject* m_Crystal1 = nullptr;  // of troop 1, in modes with crystals
  BattleUnitObject* m_Crystal2 = nullptr;  // of the other troop
  // While true computer players do nothing; the battle never sets it.
  bool AIStop = false;
  // Treasure ids still to hand out on tower spots, drawn at random.
  std::vector<int> m_listTreasureIds;

  // --- read-only properties ---
  const std::string& MapPathName() const { return m_strMapPath; }
  const std::string& AbName() const { return m_strAbName; }
  const std::string& AStarPath() const { return m_strAStarPath; }
  const std::string& PositionPath() const { return m_strPositionPath; }
  const std::string& DataPath() const { return m_strDataPath; }
  bool IsAdventure() const { return m_bIsAdventure; }
  int Id() const { return m_nId; }
  Player* TreasurePlayer() const { return m_player; }
  const std::vector<FixVector3>& TowerList() const { return m_listTowers; }
  const std::vector<FixVector3>& BaseList() const { return m_listBases; }
  const std::vector<std::unique_ptr<MapTreasure>>& TreasureList() const { return m_listTreasure; }
  const std::shared_ptr<const MapVictoryCondition>& Victory() const { return m_victory; }
  bool ShowSoldierAmount() const { return m_bShowSoldierAmount; }
  bool ShowDrawCard() const { return m_bShowDrawCard; }
  const std::string& CrystalSkin() const { return m_crystalSkin; }
  // The once-per-battle monthly-card energy is never offered, in any mode:
  // it would change the battle outside the operation stream.
  bool ShowVipGetEnergy() const { return false; }

  // --- set-up (the battle's set-up calls these in this order) ---
  // Once the map scene is loaded: the bases, the centre energy box, then
  // OnBattleInit.
  void Init();

  // --- virtual operations, in slot order ---
  // The energy a treasure costs: 4002 and 4004 nothing, 4003 three, 4005 to
  // 4008 two, any other three.
  virtual int MapTreasureUseEnergy(int treasureId);
  // The treasure view's skin; none here.
  virtual std::string MapTreasureSkin(int treasureId);
  // The poison ring on and at its full radius.
  virtual void OnBattleInit();
  // Placing allowed.
  virtual bool OnPlayerPlaceCardBegin(Player* maker, CardData* card, Fix64 x, Fix64 y);
  virtual void OnPlayerPlaceCardEnd(Player* player, int cardId, int level);
  // A human in a single room changed cards: its one computer opponent
  // recomputes its counter cards.
  virtual void OnPlayerChangedCard(Player* player);
  // The per-step map rule, after every unit has acted.
  virtual void OnLogic();
  // The computer player's state machine with this mode's builders.
  virtual AIStateManager* CreateAIStateManager(PlayerAI* playerAI);
  // The spot of the picked treasure waits its respawn interval.
  virtual void OnPickTreasure(UnitTreasure* treasure, Player* player);
  // Once the troops and players exist, before the first logic step: towers,
  // the single room's counter decks, the treasure side, tower buildings and
  // treasure spots.
  virtual void OnBattleInited();
  // Asked by nobody in the battle.
  virtual bool IsEnd();
  // One score entry per player of every side (the treasure side and crystal
  // players left out). value -1: a side wins while not all dead.
  virtual Scores GetResult(int value);
  // Cards left x 200 + the living heroes' hit points.
  virtual int GetScore();
  // A side all dead ends the battle.
  virtual void OnHeroDie(UnitHero* hero);
  virtual void OnBuildingDie(UnitBuilding* building);
  // Sets g_bBattleEnd and hands the result and score to the frame exchange.
  virtual void GameToEnd(int win, bool surrender);
  // The base spot for baseId > 0, else a random walkable point.
  virtual FixVector3 GetHeroRespawnPosition(int baseId, int troopId, int index);
  virtual bool IsHeroEnableStrength();
  // NO_Card for the magic-card treasure in a single room when the player
  // already holds a magic card; else OK.
  virtual PickCheckResult CanPickupTreasure(UnitTreasure* unitTreasure, Player* player, int max);
  // No fixed building life time.
  virtual Fix64 BuildingDuration();
  virtual BattleUnitObject* GetCrystal(int troopId);
  virtual BattleUnitObject* GetEnemyCrystal(int troopId);
  virtual void SetPlayerAIOperator(Player* player);
  // The placement band: none (the zero vector).
  virtual FixVector2 GetPlaceRect(Player* player);
  virtual void OnDrawGizmos();

  // --- other operations ---
  // The timed victory test.
  void CheckGameVictory();
  // The local player leaves.
  void GameToExit();
  // Entry baseId - 1 of the bases; the zero vector outside them.
  FixVector3 getBasePosition(int baseId) const;
  FixVector3 getRandomPosition() const;
  FixVector3 GetRandomWalkablePositionInZone(int x, int y) const;
  // Some treasure spot (not the centre box) has a unit that is not killed.
  bool CheckHasTreasureBox() const;
  const CardLevelEffectPtr& getUnitEffects() const { return m_mapUnitEffects; }

 protected:
  // The positions of the children "1", "2", ... of a scene object, in number
  // order; empty when the object is missing. A gap in the numbering is a map
  // data error (MapSceneError).
  static std::vector<FixVector3> readNumberedChildren(const char* objectName);

  // Makes the unit of a treasure record for the treasure player at `position`
  // and stores it in the record (the claim is cleared).
  void spawnTreasure(MapTreasure& record, const FixVector3& position);

  // The poison ring's tick: it shrinks by a step, hurts every unit outside
  // it, and the next tick comes a logic second later.
  void tickPoisonRing();

 private:
  // OnLogic's steps.
  void updateCenterEnergyBox();
  void respawnTreasures();
  // The computer players' parts of the rule.
  void nudgeToEnergyBox(BattleUnitObject& box);
  void forceTreasurePick();
  void nudgeToPurifyBot();
  void checkSurrender();
  // OnBattleInited's steps.
  void setUpCounterDecks();
  void placeTowerBuildingsAndTreasures();
};

}  // namespace HotFix_Common
