#pragma once
// The three-against-three treasure map's box walk: to the spot the map
// promised the player.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateMapBoxWalk.h"

namespace HotFix_Common {

class AIStateMoveToTreasure_BoxAT3v3Treasure : public AIStateMapBoxWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // Map3V3Treasure::GetNearestTreasure(player), on that map only.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  using AIStateMapBoxWalk::AIStateMapBoxWalk;

  AIStateKind Kind() const override { return AIStateKind::MoveToTreasure_BoxAT3v3Treasure; }
};

}  // namespace HotFix_Common
