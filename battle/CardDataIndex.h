#pragma once
// A card with a position in the deck, for the deck reordering.

namespace HotFix_Common {

class CardData;

struct CardDataIndex {
  CardDataIndex(CardData* data_, int index_) : data(data_), index(index_) {}
  CardData* data = nullptr;
  int index = 0;
};

}  // namespace HotFix_Common
