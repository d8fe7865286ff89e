#pragma once
// The map of one battle and the rule book of its game mode. The game modes
// derive from it; what it does is every mode's default.
//
// Skeleton: the frame loop, the hand and the set-up need these members now;
// the game-mode work fills in the rest.

#include <string>

#include "battle/Common.h"

namespace HotFix_Common {

// How a played card leaves the hand.
enum class PlayerCardRemoveType { DeleteFromList = 1, SetCardNull = 2 };

class MapObject {
 public:
  virtual ~MapObject() = default;

  // The map catalogue of the match.
  int Catalog = 0;
  PlayerCardRemoveType playerCardRemoveType = PlayerCardRemoveType::DeleteFromList;

  // Once the map scene is loaded (the game modes fill it in).
  void Init() {}
  // Once the troops and players exist, before the first logic step.
  virtual void OnBattleInited() {}
  // The per-step map rule, after every unit has acted.
  virtual void OnLogic() {}
};

}  // namespace HotFix_Common
