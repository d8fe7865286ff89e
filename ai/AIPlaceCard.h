#pragma once
// A computer player's card choice: the hand card a selection rule picked and
// the point the rule found for it (infinity when the rule names none, and
// the card's placement rules decide).

#include "battle/Common.h"

namespace HotFix_Common {

class CardData;

class AIPlaceCard {
 public:
  AIPlaceCard(CardData* card, const FixVector3& point) : cardData(card), position(point) {}

  CardData* cardData = nullptr;
  FixVector3 position = FixVector3::Infinity;
};

}  // namespace HotFix_Common
