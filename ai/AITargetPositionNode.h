#pragma once
// A candidate drop point of the placement search: the point, the target it
// was made around, and how many units the counting choices found in reach.

#include "battle/Common.h"

namespace HotFix_Common {

class AITargetPositionNode {
 public:
  AITargetPositionNode(FixVector3 center_, FixVector3 point_) : center(center_), point(point_) {}

  FixVector3 center;
  FixVector3 point;  // where the card goes
  int amount = 0;
};

}  // namespace HotFix_Common
