#pragma once
// The main camera's follow behaviour. A battle without one (BattleServices
// holds none) wires no camera, joystick or card bar for the local player.

#include "battle/scene/Scene.h"

namespace HotFix_Common {

class Player;

class CameraFollow {
 public:
  virtual ~CameraFollow() = default;
  // The movement rectangle: centre minus extents, twice the extents wide.
  virtual void InitMoveBounds(const Bounds& /*bounds*/) {}
  // Follows the player's hero, and jumps to it when it is alive and drawn.
  virtual void SetPlayer(Player* /*player*/) {}
};

}  // namespace HotFix_Common
