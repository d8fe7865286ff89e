#pragma once
// A path grid that cannot be built: settings that give no grid (a node radius
// or world size of 0 or less), a grid too large to hold, or grid bytes whose
// length does not match the grid. Raised at set-up, before any battle runs on
// the grid, so that no lookup ever indexes an empty or short grid.

#include <string>

#include "fixedpoint/Errors.h"

namespace HotFix_Common {

class GridError : public LockStep::SimError {
 public:
  explicit GridError(const std::string& message) : LockStep::SimError(message) {}
};

}  // namespace HotFix_Common
