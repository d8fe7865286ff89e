#include "ai/AIAgainstCard.h"

#include "battle/CardData.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

AIAgainstCard::AIAgainstCard(CardData* cardData, CardData* linkedCardData, int targetDistance, int positionType,
                             AIPlaceType placeType)
    : m_cardData(cardData), m_targetDistance(targetDistance), m_targetPositionType(positionType),
      m_placeType(placeType) {
  if (cardData) {
    setUnit(cardData->battleUnitObject);
    cardData->m_againstCardDataInPlayer = this;
  }
  if (linkedCardData) {
    m_linkedCardData = linkedCardData;
    linkedCardData->m_againstCardDataInAI = this;
  }
}

void AIAgainstCard::setUnit(BattleUnitObject* unit) {
  if (m_unit) m_unit->RemoveAgainstCardData(this);
  m_unit = unit;
  if (unit) unit->AddAgainstCardData(this);
}

void AIAgainstCard::AddAgainstPassUnit(BattleUnitObject* unit) {
  if (!unit || unit->m_type == CardType::Hero) return;
  m_listAgainstPass.push_back(unit);
}

void AIAgainstCard::MoveAgainstToNextUnit() {
  if (m_listAgainstPass.size() == 1) {
    setUnit(m_listAgainstPass.front());
    return;
  }
  BattleUnitObject* best = nullptr;
  int bestEnergy = 0;
  for (BattleUnitObject* unit : m_listAgainstPass) {
    if (!unit || unit->m_bKilled || !unit->m_unitBase || !unit->m_unitBase->m_cardBase) continue;
    const int energy = unit->m_unitBase->m_cardBase->m_nCardEnergy;
    if (energy > bestEnergy) {
      bestEnergy = energy;
      best = unit;
    }
  }
  if (best) setUnit(best);
}

}  // namespace HotFix_Common
