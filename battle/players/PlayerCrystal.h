#pragma once
// The owner of crystals and other map-made buildings that belong to no seat.
// The battle results leave it out.

#include "battle/players/Player.h"

namespace HotFix_Common {

class PlayerCrystal : public Player {
 public:
  // The player id of every crystal player.
  static constexpr int ID = -999;

  PlayerCrystal(int playerId, int index) : Player(playerId, index) {}
};

}  // namespace HotFix_Common
