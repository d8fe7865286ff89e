/*
 * Ties a computer's counter card to the human card and unit it answers, and puts such entries in
 * answer order. Construction sets the back pointers on both cards, and setUnit moves the entry
 * from one unit's list to the next. AddAgainstPassUnit collects candidates from which
 * MoveAgainstToNextUnit picks a new unit.
 */
#include "ai/AIAgainstCard.h"

#include <utility>

#include "battle/CardData.h"
#include "battle/units/BattleUnitObject.h"

namespace HotFix_Common {

AIAgainstCard::AIAgainstCard(CardData* cardData, CardData* linkedCardData, int targetDistance, int positionType,
                             AIPlaceType placeType)
    : m_cardData(cardData), m_targetDistance(targetDistance), m_targetPositionType(positionType),
      m_placeType(placeType) {
  if (cardData) {
    // m_unit still holds its null default here, so setUnit only registers the entry and has no old
    // unit to leave.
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
    // Strictly greater keeps the first of equals: costs 3, 5, 5 pick the second unit.
    if (energy > bestEnergy) {
      bestEnergy = energy;
      best = unit;
    }
  }
  if (best) setUnit(best);
}

}  // namespace HotFix_Common

namespace HotFix_Common {
namespace {

// Units the computer answers last: 0x8000 ranks 10, 0x10000 ranks 1.
int rankOf(const BattleUnitObject* unit) {
  const int catalog = unit && unit->m_unitBase ? unit->m_unitBase->m_nAICatalog : 0;
  // Tested first, so a unit carrying both bits ranks 10; one without a unit row ranks 0, ahead of
  // both.
  if ((catalog & 0x8000) != 0) return 10;
  if ((catalog & 0x10000) != 0) return 1;
  return 0;
}

}  // namespace

int AIAgainstCard::CompareTo(const AIAgainstCard& other) const {
  if (m_bFixOnTop == 1) return -1;
  if (m_bFixOnTop == -1) return 1;
  if (other.m_bFixOnTop == 1) return 1;
  if (other.m_bFixOnTop == -1) return -1;
  // With id 3 on both sides this answers 1, and since the sort moves an entry only on a negative
  // result, the two keep their list order.
  if (cardIdOf(other.m_linkedCardData) == 3) return 1;
  if (cardIdOf(m_linkedCardData) == 3) return -1;
  const int rank = rankOf(m_unit);
  const int otherRank = rankOf(other.m_unit);
  if (rank != otherRank) return rank < otherRank ? -1 : 1;
  if (Distance < other.Distance) return -1;
  return Distance == other.Distance ? 0 : 1;
}

void SortAgainstCards(std::vector<AIAgainstCard*>& list) {
  for (std::size_t i = 1; i < list.size(); ++i)
    for (std::size_t j = i; j > 0 && list[j]->CompareTo(*list[j - 1]) < 0; --j) std::swap(list[j], list[j - 1]);
}

}  // namespace HotFix_Common
