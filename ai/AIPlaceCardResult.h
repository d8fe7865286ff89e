#pragma once
// The outcome of a computer player's attempt at a counter or relation card.

namespace HotFix_Common {

enum class AIPlaceCardResult : int {
  Unknown = 0,
  Next = 1,   // this entry is done with, try the next
  Break = 2,  // stop trying this frame: the hero is moving or waiting
  PlaceSucceed = 3,
  Continue = 4,  // skip this entry for now
  WaitForEnergy = 5,
};

}  // namespace HotFix_Common
