#pragma once
// One participant of a battle: a human at this device (PlayerLocal), a human
// elsewhere (Player), a computer seat (PlayerAI, through the computer
// players' hook), a crystal owner (PlayerCrystal) or the neutral owner of the
// map's treasures and arsenal towers (a plain Player).
//
// A player owns its hero, its units (the battle's arena owns the objects),
// its deck and hand of cards and its energy. Everything here runs inside the
// lockstep simulation: a local request (a card dropped on the field) only
// becomes a pending placement; the placement happens when the frame that
// carries it is applied, one logic frame later, identically on every client.
//
// The class is split by area: set-up and placement (Player.cpp), the unit
// list and the per-frame update (PlayerUnits.cpp), the economy
// (PlayerEconomy.cpp, PlayerCards.cpp) and the status word, result text and
// state walk (PlayerStatus.cpp).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/CardData.h"
#include "battle/CardDataIndex.h"
#include "battle/CardType.h"
#include "battle/CardsInHand.h"
#include "battle/Common.h"
#include "battle/defs/CardLevelEffect.h"
#include "battle/scene/Scene.h"
#include "net/wire/NetPacket.pb.h"

namespace HotFix_Common {

class AIAgainstCard;
class AICardRelationData;
class AITroopChange_AgainstCard;
class BattleUnitObject;
class PlayerStatusView;
class StateVisitor;
class Troop;
class UnitArsenalTower;
class UnitCreateParams;
class UnitHero;
class UnitTreasure;

class Player {
 public:
  Player(int playerId, int index);
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;
  virtual ~Player();

  // --- fields, in declaration order ---
  int m_nPlayerId = 0;
  int m_nIndex = 0;
  std::string m_name;
  std::string m_avatar;
  int m_frame = 0;
  int m_nEnergy = 0;
  int m_nTotalAddEnergy = 0;
  int m_nTotalDecEnergy = 0;
  int m_arenaLevel = 0;
  Fix64 m_fixPlaceCardSizeUnit;
  Fix64 m_fixPlaceCardSizeMagic;
  Fix64 m_energyFreq;
  Fix64 m_nextAddEnergy;
  Fix64 m_fixCardAddFreq;
  Fix64 m_fixNextTakeCard;
  int m_nMaxChangeCardTimes = 0;
  int m_nChangeCardTimes = 0;
  bool m_bAiOpen = false;
  int m_nPickBoxTimes = 0;
  bool m_bAIPlaceCardInArsenalTower = false;
  bool m_bAIAttackArsenalTower = false;
  RaceType m_raceType = RaceType::None;
  Troop* m_troop = nullptr;
  RaceType m_nRace = RaceType::None;
  int m_nRaceLevel = 0;
  int m_nBase = 0;
  UnitHero* m_hero = nullptr;
  CardsInHand m_cardsInHands;
  std::vector<CardData*> m_listDecks;  // front first
  std::vector<int> m_listPlacedCards;
  std::vector<AIAgainstCard*> m_listPlacedCardsToAgainst;
  std::vector<CardData*> m_listInitedDecks;
  std::vector<CardData*> m_listLockedInitedDecks;
  int m_nCardSlotIndex = 1;
  std::vector<BattleUnitObject*> m_listUnits;  // hero included, in the order added
  bool m_bLocal = false;
  // The operation of the previous logic frame. A copy: the frame that
  // carried it is gone by the time it is applied.
  std::optional<Packet::GameOpToClient> m_lastOpt;
  bool m_bVipMonthCard = false;
  bool m_bIsGetEnergy = false;
  int m_nKillTimes = 0;
  int m_nDieTimes = 0;
  int m_nKillUnitEnergyTotal = 0;
  int m_nDestroyTowerTimes = 0;
  Fix64 LastPlaceCardStamp;
  bool m_bRespawning = false;
  int m_nRespawnFrame = 0;
  bool m_bSurrender = false;
  bool m_bExit = false;
  int m_nGroup = 0;
  CardLevelEffectPtr m_mapUnitEffects;
  bool m_bEnemyHeroInVision = false;
  std::vector<BattleUnitObject*> m_listPickFromBox;
  PlayerStatusView* playerStatusView = nullptr;  // the replay panel bound to this player
  std::array<float, 4> color{};                   // debug colour of computer players
  SceneObjectHandle Entry;                        // debug object; none in this build
  int m_intEnergy = 0;
  std::function<void()> OnRefreshPlaceCardsToAgainstList;

  // --- properties ---
  int PlayerId() const { return m_nPlayerId; }
  int Index() const { return m_nIndex; }
  const std::string& PlayerName() const { return m_name; }
  const std::string& avatar() const { return m_avatar; }
  int frame() const { return m_frame; }
  int Energy() const { return m_nEnergy; }
  // Plain: neither total changes.
  void setEnergy(int energy) { m_nEnergy = energy; }
  int ArenaLevel() const { return m_arenaLevel; }
  // Also sets the two computer switches from the arena level tables (the
  // last entry for a level outside them).
  void setArenaLevel(int level);
  Fix64 PlaceCardSizeUnit() const { return m_fixPlaceCardSizeUnit; }
  Fix64 PlaceCardSizeMagic() const { return m_fixPlaceCardSizeMagic; }
  Fix64 energyFreq() const { return m_energyFreq; }
  int MaxChangeCardTimes() const { return m_nMaxChangeCardTimes; }
  int ChangeCardTimes() const { return m_nChangeCardTimes; }
  bool AiOpen() const { return m_bAiOpen; }
  int PickBoxTimes() const { return m_nPickBoxTimes; }
  void setPickBoxTimes(int times) { m_nPickBoxTimes = times; }
  bool AIPlaceCardInArsenalTower() const { return m_bAIPlaceCardInArsenalTower; }
  bool AIAttackArsenalTower() const { return m_bAIAttackArsenalTower; }
  RaceType raceType() const { return m_raceType; }
  Troop* troop() const { return m_troop; }
  void setTroop(Troop* troop) { m_troop = troop; }
  UnitHero* Hero() const { return m_hero; }
  // The hero as a unit, or none.
  BattleUnitObject* heroUnit() const;
  CardsInHand& cardsInHands() { return m_cardsInHands; }
  const CardsInHand& cardsInHands() const { return m_cardsInHands; }
  const std::vector<CardData*>& ListDecks() const { return m_listDecks; }
  const std::vector<AIAgainstCard*>& PlacedCardsToAgainst() const { return m_listPlacedCardsToAgainst; }
  const std::vector<CardData*>& ListLockedInitedDecks() const { return m_listLockedInitedDecks; }
  const std::vector<BattleUnitObject*>& listUnits() const { return m_listUnits; }
  bool IsLocal() const { return m_bLocal; }
  int KillTimes() const { return m_nKillTimes; }
  int DieTimes() const { return m_nDieTimes; }
  int KillUnitEnergyTotal() const { return m_nKillUnitEnergyTotal; }
  int DestroyTowerTimes() const { return m_nDestroyTowerTimes; }
  bool Respawning() const { return m_bRespawning; }
  int RespawnFrame() const { return m_nRespawnFrame; }
  bool Surrender() const { return m_bSurrender; }
  void setSurrender(bool surrender) { m_bSurrender = surrender; }
  bool Exit() const { return m_bExit; }
  void setExit(bool exit) { m_bExit = exit; }
  int Group() const { return m_nGroup; }
  const std::vector<BattleUnitObject*>& ListPickFromBox() const { return m_listPickFromBox; }
  std::vector<BattleUnitObject*>& ListPickFromBox() { return m_listPickFromBox; }
  // The player has a hero that is not killed.
  bool HasLivingHero() const;

  // --- virtual operations, in slot order ---
  // Last step of init.
  virtual void OnInit() {}
  // Fixes the draw pile's order once the game mode has set the decks up.
  virtual void OnMapInited();
  // Stores the frame's operation (none: no operation of this player) and
  // tells the hero.
  virtual void SetLastLogicOpt(const Packet::GameOpToClient* op);
  virtual void updateLogic(Fix64 dt);
  virtual void LogicOnEnd(Fix64 dt);
  virtual void OnEnemyHeroMoveInVision() {}
  virtual void OnEnemyHeroMoveOutVision() {}
  virtual void OnEnemyHeroInVision() {}
  virtual void OnEnemyHeroOutVision() {}
  // Called at the end of makeHero.
  virtual void HeroRespawn() {}
  // The energy a paying computer player keeps back; 0 here.
  virtual int AiEnergyRemain() { return 0; }
  virtual void ShowDrawCard(CardData* card);
  virtual void StopPickTreasure() {}
  // The base change ignores its arguments and returns none.
  virtual CardData* ChangeCard(int catalog, int sort, const std::vector<int>* cardIds,
                               const std::vector<int>* orders);
  // A unit leaves the player.
  virtual void RemoveRelationCardData(BattleUnitObject* /*unit*/) {}
  virtual void OnPickTreasure(UnitTreasure* treasure);
  // A unit of the player reached its move goal.
  virtual void OnMovePositionFinish(const FixVector3& /*position*/) {}
  // Called by the dying hero.
  virtual void OnHeroDie() {}
  virtual std::string DrawGizmos() { return std::string(); }

  // --- set-up ---
  // Nothing for none.
  void init(const Packet::PlayerPacket* playerPacket);
  // The hero by race (none for race 0) at the map's spawn point.
  void makeHero();

  // --- operations of a frame ---
  // Applies the previous frame's operation: surrender, placement, change,
  // draw, in this order.
  void OnSyncLastLogicFrame();
  // The first hand card with the slot id and card id, or none.
  CardData* getCardBySlotId(int slot, int cardId) const;

  // --- placement ---
  // The local request's test: hero alive, energy at least the cost, within
  // 10 of the hero (catalogue 6 needs none of it).
  bool CheckPlacePermit(const CardData* card, Fix64 x, Fix64 y) const;
  // With the permit and no placement already waiting, the placement waits in
  // the frame exchange for the next send tick.
  bool PlaceCardCommand(const CardData* card, Fix64 x, Fix64 y);
  // The placement itself, from the operation stream.
  void placeCard(CardData* card, Fix64 x, Fix64 y);
  // Whether one of this player's arsenal towers near the point takes a
  // soldier card (and, when accept, gives it the card).
  UnitArsenalTower* AcceptCard(Player* maker, UnitCreateParams& ucp, const CardLevelEffectPtr& effect,
                               bool accept);
  // Placed operations outside the path grid's rectangle are ignored before
  // anything is paid; with no grid loaded every point is inside.
  static bool IsInsideGrid(Fix64 x, Fix64 z);

  // --- units ---
  // `amount` units for this player; delayIn is not used. A creation nested
  // kMaxNestedCreation deep inside other creations makes nothing and is
  // logged.
  static constexpr int kMaxNestedCreation = 8;
  // Creations under way (a unit's creation skill makes units while it is
  // placed); 0 between logic steps.
  static inline int s_creationDepth = 0;
  std::vector<BattleUnitObject*> createUnit(UnitCreateParams& ucp, int amount, const CardLevelEffectPtr& effect,
                                            bool delayIn);
  void AddBuilding(int id, const FixVector3& pos);
  void AddRandomTreasure(const FixVector3& pos);
  void AddUnit(BattleUnitObject* unit);
  void RemoveUnit(BattleUnitObject* unit);
  void AddUnitToFogWar(BattleUnitObject* unit);
  void RemoveUnitFromFogWar(BattleUnitObject* unit);
  void AdjustPosition();
  void updateRenderPosition(float interpolation);
  void recordLastPos();
  void UpdateEnemyHeroInVision();
  // Every unit's view has loaded.
  bool CheckAllPlayerInitedSuccessed() const;
  // Links a deck card of this (computer) player to a human card by the
  // first counter rule that finds one.
  CardData* getAgainstCard(const std::vector<const AITroopChange_AgainstCard*>* list, CardData* cardData);

  // --- energy ---
  void addEnergy(int value, bool showText);
  bool decEnergy(int value, bool remain);
  void addEnergyFreq();
  Fix64 nextAddEnergyPrecent() const;
  bool VipCanGetEnergy() const { return !m_bIsGetEnergy; }
  bool VipGetEnergy();

  // --- cards ---
  // The automatic deck-to-hand transfer on its shrinking timer (first step
  // of the per-frame update).
  void takeCardFromDeck();
  bool DecksToCards();
  CardData* addCardToDecks(int cardId, int amount, int index, int level, bool inCards);
  bool canDrawCard() const;
  void DrawCardCommand();
  void DrawCard();
  bool CanChangeCard() const { return m_nChangeCardTimes < m_nMaxChangeCardTimes; }
  void ChangeCardCommand();
  int getDecksCount() const { return static_cast<int>(m_listDecks.size()); }
  int getAllCardAmount() const;
  int getUnitAmount() const;
  BattleUnitObject* getMinHpUnit() const;
  BattleUnitObject* getMaxHpUnit() const;
  void MoveCardToTop(const CardDataIndex& c);
  void MoveDecksCardToTop(const CardDataIndex& c);
  void ChangeCardInPosition(CardData* card, int position);
  void ClearCardsAndDecks();

  // --- counters, score, reports ---
  void AddKillTimes();
  void AddDieTimes();
  void AddDestroyTowerTimes();
  void AddKillUnitEnergy(int energy);
  float KT() const;
  float KUE() const;
  float DT() const;
  float DTT() const;
  float Score() const;
  // Energy, gained and spent in 16 bits each, from bit 48 down.
  std::int64_t GetStatus() const;
  // The result text the local player reports.
  std::string GetData() const;
  void ToRespawn();
  void Respawn();
  void LogAITrace(const std::string& text) const;
  void LogCardList() const;

  // The player's values, hand, deck and counters, then its units.
  void VisitState(StateVisitor& visitor) const;

 protected:
  // A computer player keeps the relation record it links on placing; the
  // computer players' class overrides this.
  virtual void OnCardRelationLinked(AICardRelationData* /*relation*/) {}
  // The economy's part of init (energy, its timers, the transfer interval,
  // the card change allowance).
  void initEconomy(const Packet::PlayerPacket& packet);
  // Computer players: the first deck card each relation rule of the placed
  // card names is linked to the placed unit and moved to the front.
  void linkRelationCards(CardData* card, BattleUnitObject* unit);
  // A new card record of this player, owned by the battle's arena.
  CardData* newCard(int cardId, int level, int againstCardId);
  // The parked unit of a card that has none yet and whose definition has a
  // unit row.
  void cacheCardUnit(CardData* card);
  // The tip of a refused draw, on this client only.
  void showTip(const char* tip) const;
};

}  // namespace HotFix_Common
