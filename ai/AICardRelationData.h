#pragma once
// A computer player's link between a placed card with its unit and a deck
// card that should follow it (the relation rule's distance and position).
// A plain record; the hand drops it when its unit leaves the player.

namespace HotFix_Common {

class BattleUnitObject;
class CardData;

class AICardRelationData {
 public:
  AICardRelationData(CardData* card, BattleUnitObject* unit, CardData* relationCard, int distance, int position)
      : m_cardData(card), m_unit(unit), m_relationCardData(relationCard), m_targetDistance(distance),
        m_targetPositionType(position) {}

  CardData* m_cardData = nullptr;
  BattleUnitObject* m_unit = nullptr;
  CardData* m_relationCardData = nullptr;
  int m_targetDistance = 0;
  int m_targetPositionType = 0;
};

}  // namespace HotFix_Common
