/*
 * Prints a result's points back to back, so an empty path gives "[]" whether or not the search
 * succeeded.
 */
#include "pathfinding/PathRequest.h"

namespace HotFix_Common {

std::string PathResult::ToString() const {
  std::string s = "[";
  for (const FixVector3& p : path) {
    s.append("{").append(p.x.ToString()).append(",").append(p.y.ToString()).append(",");
    s.append(p.z.ToString()).append("}");
  }
  s.append("]");
  return s;
}

}  // namespace HotFix_Common
