#pragma once
// A relation rule of a card for the computer players: once CardId is
// placed, the deck card RelationCardId follows at this distance and position.

namespace HotFix_Common {

class AICardRelation_Card {
 public:
  int CardId = 0;
  int RelationCardId = 0;
  int distance = 0;
  int position = 0;
};

}  // namespace HotFix_Common
