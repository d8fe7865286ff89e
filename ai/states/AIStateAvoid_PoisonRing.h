#pragma once
// Takes the computer hero back inside the poison ring, towards the map's
// centre.

#include "ai/AIStateBuilder.h"
#include "ai/states/AIStateAvoidWalk.h"

namespace HotFix_Common {

class AIStateAvoid_PoisonRing : public AIStateAvoidWalk {
 public:
  class Builder final : public AIStateBuilder {
   public:
    // The ring is on and the hero is farther from the centre than the ring
    // and than 3: up to nine walkable points 3 apart on the way to the
    // centre, each given at once to the hero as its goal; the first for
    // which the hero sets out is the escape point. Each try changes the
    // hero's goal and path (a goal near the last one even steps it), in
    // this order, which is part of the battle.
    AIState* create(PlayerAI* player, bool canCancel) override;
  };
  static Builder builder;

  AIStateAvoid_PoisonRing(PlayerAI* player, FixVector3 point);

  AIStateKind Kind() const override { return AIStateKind::Avoid_PoisonRing; }
  void execute() override;
};

}  // namespace HotFix_Common
