#pragma once
// A path request and its answer.

#include <functional>
#include <string>
#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

// Receives the look points, the success flag and a number the delivery
// always passes as 0.
using PathCallback = std::function<void(const std::vector<FixVector3>& path, bool success, Fix64 value)>;

struct PathRequest {
  FixVector3 pathStart;
  FixVector3 pathEnd;
  PathCallback callback;
};

struct PathResult {
  std::vector<FixVector3> path;
  bool success = false;
  PathCallback callback;

  // "[" then "{x,y,z}" per point, then "]".
  std::string ToString() const;
};

}  // namespace HotFix_Common
