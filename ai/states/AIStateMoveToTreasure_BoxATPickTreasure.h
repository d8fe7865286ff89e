#pragma once
// The treasure-pick map's box walk: to the spot the map promised the player.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateMapBoxWalk.h"

namespace HotFix_Common {

class AIStateMoveToTreasure_BoxATPickTreasure : public AIStateMapBoxWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // MapPick::GetNearestTreasure(player), on that map only.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  using AIStateMapBoxWalk::AIStateMapBoxWalk;

  AIStateKind Kind() const override { return AIStateKind::MoveToTreasure_BoxATPickTreasure; }
};

}  // namespace HotFix_Common
