#pragma once
// The look points a moving unit follows, made from a found path.

#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class AStarPath {
 public:
  // With thresholdDistance 0 the unit must reach endPos itself, so it is
  // appended (after the path's own final point, which is endPos already).
  AStarPath(const std::vector<FixVector3>& waypoints, const FixVector3& endPos, Fix64 thresholdDistance);

  std::vector<FixVector3> lookPoints;
  // Index of the last look point.
  int finishLineIndex = -1;
};

}  // namespace HotFix_Common
