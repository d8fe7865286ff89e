#pragma once
// What the avoidance states share: the escape point the builder found and the
// walk to it. Cancellable; the hero neither walks nor attacks on its own
// meanwhile.

#include "ai/AIState.h"
#include "battle/Common.h"
#include "battle/units/MoveResult.h"

namespace HotFix_Common {

class AIStateAvoidWalk : public AIState {
 public:
  AIStateAvoidWalk(PlayerAI* player, FixVector3 point, Fix64 threshold);

  FixVector3 m_fixAvoidToPosition;
  Fix64 m_fixDistanceThreshold;

  FixVector3 AvoidToPosition() const { return m_fixAvoidToPosition; }

 protected:
  // One frame of the walk to the escape point.
  MoveResult walk();
};

}  // namespace HotFix_Common
