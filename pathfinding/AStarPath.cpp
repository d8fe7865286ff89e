#include "pathfinding/AStarPath.h"

namespace HotFix_Common {

AStarPath::AStarPath(const std::vector<FixVector3>& waypoints, const FixVector3& endPos, Fix64 thresholdDistance)
    : lookPoints(waypoints) {
  if (thresholdDistance == Fix64::Zero) lookPoints.push_back(endPos);
  // Gives -1 when the list is empty: no waypoints and a non-zero threshold.
  finishLineIndex = static_cast<int>(lookPoints.size()) - 1;
}

}  // namespace HotFix_Common
