#pragma once
// A computer player's counter-card entry: the human card (and its unit on the
// field) that one of the computer's own cards answers.
//
// The entry links the human card and its unit (the unit keeps a list of its
// entries, newest first) to the computer's counter card, says where and how
// the counter card goes, and carries the answer order (pin flag, the hero's
// distance). The battle's arena owns the entries; everybody else holds
// plain pointers.

#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class BattleUnitObject;
class CardData;

// Where the counter card goes once the answered unit is on the field.
enum class AIPlaceType : int { None = 0, MovePlaceOrAIPlace = 1, MovePlaceOrClearCard = 2, AIPlace = 3 };

class AIAgainstCard {
 public:
  // The entry becomes cardData's m_againstCardDataInPlayer (and takes the
  // card's unit) and linkedCardData's m_againstCardDataInAI, when given.
  AIAgainstCard(CardData* cardData, CardData* linkedCardData, int targetDistance, int positionType,
                AIPlaceType placeType);
  AIAgainstCard(const AIAgainstCard&) = delete;
  AIAgainstCard& operator=(const AIAgainstCard&) = delete;

  int m_bFixOnTop = 0;  // 1: answered first, -1: last
  CardData* m_cardData = nullptr;
  BattleUnitObject* m_unit = nullptr;  // written only through setUnit
  std::vector<BattleUnitObject*> m_listAgainstPass;
  int m_targetDistance = 0;
  int m_targetPositionType = 0;
  AIPlaceType m_placeType = AIPlaceType::None;
  CardData* m_linkedCardData = nullptr;
  Fix64 Distance;

  BattleUnitObject* Unit() const { return m_unit; }
  // Leaves the old unit's list, then heads the new unit's list.
  void setUnit(BattleUnitObject* unit);
  // Heroes are not recorded.
  void AddAgainstPassUnit(BattleUnitObject* unit);
  // One pass unit: it; several: the living one of the highest card cost
  // (first on ties); none: unchanged.
  void MoveAgainstToNextUnit();

  // The answer order, ascending: pinned to the front, then a counter card of
  // id 3, then by the rank of the unit (0x8000 in its m_nAICatalog last,
  // 0x10000 before it), then the nearer. Not a strict weak ordering: two
  // entries pinned to the front each come first.
  int CompareTo(const AIAgainstCard& other) const;
};

// Sorts the entries by CompareTo. The comparison is no strict weak ordering,
// which std::sort requires (it may run past the list's ends when two entries
// both claim to come first), so this is a plain insertion sort: an entry
// moves left while it compares below its predecessor. Every build and every
// client gets the same order from the same list.
void SortAgainstCards(std::vector<AIAgainstCard*>& list);

}  // namespace HotFix_Common
