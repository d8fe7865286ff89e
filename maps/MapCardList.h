#pragma once
// Scheduled waves of cards: the face-to-face mode puts the cards of each due
// entry into its side's deck and rotates the entry to the end of the list.

#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class MapCard {
 public:
  MapCard(int id, int level) : CardId(id), Level(level) {}

  int CardId = 0;
  int Level = 0;
};

class MapCardList {
 public:
  MapCardList() = default;
  // Copies the due time, the gap and every card.
  MapCardList(const MapCardList& mcl) = default;
  MapCardList& operator=(const MapCardList&) = default;

  std::vector<MapCard> List;
  Fix64 time;
  Fix64 incTime;
};

}  // namespace HotFix_Common
