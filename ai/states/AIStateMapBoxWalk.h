#pragma once
// What the box walks of the treasure-pick and three-against-three treasure
// maps share: the hero walks to the treasure of a spot the map has promised
// to its player and stands while it opens it; the walk ends when the spot's
// treasure is gone or the spot is promised to someone else.

#include "ai/AIState.h"

namespace HotFix_Common {

class MapTreasure;

class AIStateMapBoxWalk : public AIState {
 public:
  AIStateMapBoxWalk(PlayerAI* player, MapTreasure* box);

  MapTreasure* m_lockBox = nullptr;

  void execute() override;
};

}  // namespace HotFix_Common
