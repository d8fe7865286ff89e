#pragma once
// A computer seat: a player that computes its own operation every logic
// frame from the battle state instead of receiving one. Every client runs
// the same computation on the same state with the same generator, so all
// agree on what the computer does, and its operation never goes on the wire.
//
// Each frame (logicAI) the behaviour state machine steps, the card step
// decides on a placement, a draw or a hand change, and the hero follows the
// front order of the queue the game mode fills, attacks, or walks to its
// target. Like a human's, the decision is applied one logic frame after it
// was made (it becomes m_lastOpt).
//
// Everything here runs inside the lockstep simulation: Fix64 only, SRandom
// only, lists walked in order. The order of the draws within one cycle
// (behaviour builders, then counter and relation cards, then the card
// choice and its placement) is part of the battle.
//
// The class is split by area: construction and the decision cycle
// (PlayerAI.cpp), the order queue and the overrides of Player
// (PlayerAIOrders.cpp), the card step, the pickers, the hand change and the
// reserve (PlayerAICards.cpp), counter and relation cards
// (PlayerAIAgainst.cpp); the avoidance points and hurt checks live with the
// avoidance states (ai/AIAvoid*.cpp).

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/AIManager.h"
#include "ai/AIOperator.h"
#include "ai/AIPlaceCard.h"
#include "ai/AIPlaceCardResult.h"
#include "ai/AITargetTypes.h"
#include "battle/CardDataIndex.h"
#include "battle/players/Player.h"

namespace HotFix_Common {

class AIAgainstCard;
class AICardRelationData;
class AIStateManager;
class BattleUnitObject;
class UnitArsenalTower;
class UnitTreasure;

class PlayerAI : public Player {
 public:
  // From a computer seat's PlayerPacket values. aiTime is in hundredths of
  // a second; aiEnergyRemain is whole numbers separated by single blanks
  // (anything else refuses the battle: BattleSetupError naming the seat).
  PlayerAI(int playerId, int index, int aiTime, int aiType, RaceType race, const std::string& aiEnergyRemain,
           int aiAltarTime, int aiRuleRelation);

  // --- fields, in declaration order ---
  BattleUnitObject* m_lockTarget = nullptr;  // walked to when nothing else applies
  Fix64 m_fixNextPlaceCard;                  // battle time of the next card decision
  std::deque<AIOperator> m_listOperator;     // the order queue, front first
  Fix64 m_fixAiTime;                         // pause after each card decision
  Fix64 m_fixCheckUnitLongestTime;           // next longest-lived-unit attack
  int m_nAiType = 0;
  std::vector<AISelectCardPtr> m_listAISelectCard;
  Fix64 m_nAiAttackArsenalTowerTime;  // whole seconds an enemy tower must have stood
  int m_nAiRuleRelation = 0;
  Packet::GameOpToClient m_op;                // this frame's operation
  AIStateManager* m_aiSateManager = nullptr;  // made by the map, in the arena
  std::vector<int> m_aiEnergyRemain;          // reserve per 20 s of battle time
  AIAgainstCard* m_lockedAgainstCard = nullptr;
  AICardRelationData* m_aICardRelationData = nullptr;
  AIPlaceCardResult m_aiPlaceAgainstCardState = AIPlaceCardResult::Unknown;

  // --- properties ---
  Fix64 AiTime() const { return m_fixAiTime; }
  int AiType() const { return m_nAiType; }
  Fix64 AiAttackArsenalTowerTime() const { return m_nAiAttackArsenalTowerTime; }
  int AIRuleRelation() const { return m_nAiRuleRelation; }
  AIStateManager& aiStateManager() const { return *m_aiSateManager; }
  AIAgainstCard* LockedAgainstCard() const { return m_lockedAgainstCard; }
  Fix64 CheckUnitLongestTime() const { return m_fixCheckUnitLongestTime; }
  void setCheckUnitLongestTime(Fix64 time) { m_fixCheckUnitLongestTime = time; }
  AICardRelationData* CardRelationData() const { return m_aICardRelationData; }
  void setCardRelationData(AICardRelationData* data) { m_aICardRelationData = data; }
  const std::deque<AIOperator>& AiOperatorList() const { return m_listOperator; }
  // The tables this player was made with; they stay valid for its battle.
  const std::shared_ptr<const AIManager::Tables>& tables() const { return m_tables; }

  // --- the decision cycle ---
  // One frame's decision: the operation of this frame (also kept in m_op).
  const Packet::GameOpToClient& logicAI();
  // The decision may place a card at once (a stopping move state).
  void ResetAiPlaceCardNextStamp();

  // --- the order queue (the game modes and the cycle) ---
  // At the front; the running behaviour state is cleared so that the new
  // order takes effect in the next cycle.
  void AddFirstOperator(const AIOperator& op);
  // At the back; the state is left alone.
  void AddLastOperator(const AIOperator& op);
  void AddOperator(const AIOperator& op);
  void RemoveFirstOprator();
  // The front order, or none. Valid until the queue changes.
  AIOperator* FirstOperator();
  const AIOperator* FirstOperator() const;
  void ClearAIOperator();

  // --- card choice and placement ---
  // The card step of the cycle: a placement, a draw or a hand change into
  // op, and the next decision time.
  void placeCardAI(Packet::GameOpToClient& op);
  // The first selection rule that holds and finds a hand card; none when a
  // rule holds the player back, nothing fits or the energy is too low.
  static std::optional<HotFix_Common::AIPlaceCard> SelectCard(PlayerAI* player);
  // Hand (deck) cards not bound as counter cards that match the masks and
  // ids: the only one, else the first by orders, else one drawn at random.
  CardData* AIGetCardFromNormal(int catalog, int sort, const std::vector<int>* cardIds,
                                const std::vector<int>* orders);
  std::optional<CardDataIndex> AIGetCardFromDecks(int catalog, int sort, const std::vector<int>* cardIds,
                                                  const std::vector<int>* orders);
  // False before a single opponent that has no fewer changes left.
  bool AICheckChangeCardsTimes() const;
  // A counter or relation card placed by the card's own placement rules.
  AIPlaceCardResult AIPlaceCard(CardData* card, Packet::GameOpToClient& op);
  // The arsenal-tower walk has arrived: a soldier card for the tower.
  bool PlaceCardInArsenalTower(UnitArsenalTower* tower);
  // Held soldier cards fit for an arsenal tower.
  int GetUnitCardAmount() const;
  // Not reached from the cycle.
  bool SetPlaceCardData(CardData* card, Fix64 x, Fix64 y);
  bool AIPlace6thCard(Packet::GameOpToClient& op);

  // --- counter cards and relation cards ---
  bool PlaceAgainstCard(Packet::GameOpToClient& op);
  AIPlaceCardResult MoveAndPlaceAgainstCard(BattleUnitObject* unit, AIAgainstCard* entry,
                                            Packet::GameOpToClient& op);
  AIPlaceCardResult AIMoveAndPlaceCardUnit(BattleUnitObject* unit, CardData* card, AITargetDistance distance,
                                           AITargetPositionType position, Fix64 threshold,
                                           Packet::GameOpToClient& op);
  AIPlaceCardResult AIPlaceCardAtUnit(BattleUnitObject* unit, CardData* card, AITargetDistance distance,
                                      AITargetPositionType position, Packet::GameOpToClient& op);
  // Entries pinned to the back of every enemy's answer list come first again.
  void ResetAgainstCardFixOnTop();
  bool AIPlaceRelationCard(Packet::GameOpToClient& op);
  // The human placed a card with a counter entry: a plan on anything but an
  // arsenal tower is dropped (with its cancellable state), so the new card
  // is considered at the next card step.
  void ActionRefreshPlaceCardsToAgainstList();
  // Pulls a counter card from the deck into the hand; none: the opponent
  // changed its hand, so the whole hand is dealt again from the counter
  // cards the opponent's cards call for.
  bool ChangeAgainstCard(CardData* card);

  // --- avoidance points and hurt checks (ai/AIAvoid*.cpp) ---
  // Infinity for none.
  FixVector3 GetAvoidPoint(BattleUnitObject* attacker, Fix64 attackDistance);
  FixVector3 GetAvoidPointFromMultiAttacker(int avoid);
  bool CheckHeroHurtInFrames2();
  bool CheckHeroHurtInFrames3();
  // Also writes threshold.
  BattleUnitObject* GetUnitPositionLongestTime(Fix64& threshold);

  // --- overrides of the Player operations, in slot order ---
  // Links the relation cards of the deck.
  void OnInit() override;
  // Ignores the server's operation (there is none for a computer seat):
  // decides its own and keeps it as m_lastOpt; the hero is not turned.
  void SetLastLogicOpt(const Packet::GameOpToClient* op) override;
  void OnEnemyHeroMoveInVision() override;
  void OnEnemyHeroInVision() override;
  // The reserve of the current 20-second period.
  int AiEnergyRemain() override;
  void StopPickTreasure() override;
  // The targeted change: the wanted deck card into the hand, the kinds the
  // computer keeps after it, the other slots dealt at random.
  CardData* ChangeCard(int catalog, int sort, const std::vector<int>* cardIds,
                       const std::vector<int>* orders) override;
  void RemoveRelationCardData(BattleUnitObject* unit) override;
  void OnPickTreasure(UnitTreasure* treasure) override;
  // Removes the Move order reached at exactly its point.
  void OnMovePositionFinish(const FixVector3& position) override;
  // The queue: its length, then "[", "{Type:point}" per order (the target's
  // position for orders on a unit), "]".
  std::string DrawGizmos() override;

 protected:
  void OnCardRelationLinked(AICardRelationData* relation) override { m_aICardRelationData = relation; }

 private:
  // Writes a placement of the card at (x, z) into op.
  static void writePlacement(Packet::GameOpToClient& op, const CardData* card, Fix64 x, Fix64 z);
  // The same, then the decision pause.
  void placeAndWait(Packet::GameOpToClient& op, const CardData* card, Fix64 x, Fix64 z);
  // A decision period from now.
  void waitDecision();
  // The hero's part of the cycle (step 7).
  void heroAction();

  std::shared_ptr<const AIManager::Tables> m_tables;
  // The card searches' candidates, kept for their capacity (no battle state).
  std::vector<CardData*> m_handCandidates;
  std::vector<CardDataIndex> m_deckCandidates;
};

}  // namespace HotFix_Common
