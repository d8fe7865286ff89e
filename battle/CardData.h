#pragma once
// A card a player holds during a battle: one card definition at one level,
// with its slot id, the unit it brings into play (parked in advance, then
// placed) and the links computer players attach to it.

#include <vector>

#include "battle/Common.h"
#include "battle/defs/CardBase.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class BattleUnitObject;
class AIAgainstCard;
class AICardRelationData;
class AICardRelation_Card;

class CardData {
 public:
  // The attack range is the unit row's, widened by the level's unit effects
  // of id 17. A card without a definition (an id the catalogue lacks) or
  // without a unit row has range 0.
  CardData(int slotId, CardBasePtr cardBase, int level, int againstCardId);

  int m_nSlotId = 0;
  Fix64 m_fInListTime;  // logic time the card entered the hand; 0 outside it
  CardBasePtr m_cardBase;
  BattleUnitObject* battleUnitObject = nullptr;  // parked unit, then the placed one
  int m_level = 0;
  int m_againstCardId = 0;
  Fix64 m_fixAttackDistance;
  Vector3f FlipStartPosition{};  // screen point a drawn card flies in from (views)
  // Links of the computer players; they own the records.
  AIAgainstCard* m_againstCardDataInPlayer = nullptr;
  AIAgainstCard* m_againstCardDataInAI = nullptr;
  std::vector<const AICardRelation_Card*> m_cardRelationList;
  bool m_bCanMove = true;
  AICardRelationData* m_cardRelationData = nullptr;

  // The effect of the definition's level entry for m_level; none without one.
  CardLevelEffectPtr getLevelEffect() const;

  int SlotId() const { return m_nSlotId; }
  Fix64 InListTime() const { return m_fInListTime; }
  void setInListTime(Fix64 time) { m_fInListTime = time; }
  const CardBasePtr& cardBase() const { return m_cardBase; }
  int level() const { return m_level; }
  int AgainstCardId() const { return m_againstCardId; }
  Fix64 AttackDistance() const { return m_fixAttackDistance; }
  AIAgainstCard* AgainstCardDataInPlayer() const { return m_againstCardDataInPlayer; }
  void setAgainstCardDataInPlayer(AIAgainstCard* a) { m_againstCardDataInPlayer = a; }
  AIAgainstCard* AgainstCardDataInAI() const { return m_againstCardDataInAI; }
  void setAgainstCardDataInAI(AIAgainstCard* a) { m_againstCardDataInAI = a; }
  std::vector<const AICardRelation_Card*>& CardRelationList() { return m_cardRelationList; }
  bool CanMove() const { return m_bCanMove; }
  void setCanMove(bool canMove) { m_bCanMove = canMove; }
  AICardRelationData* CardRelationData() const { return m_cardRelationData; }
  void setCardRelationData(AICardRelationData* data) { m_cardRelationData = data; }
};

// The card id of a card, 0 for none or a card without a definition.
inline int cardIdOf(const CardData* card) { return card && card->m_cardBase ? card->m_cardBase->m_nCardId : 0; }

}  // namespace HotFix_Common
