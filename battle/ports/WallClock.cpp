#include "battle/ports/WallClock.h"

#include <cmath>

namespace HotFix_Common {

std::int64_t WallClock::UtcRoundedMilliseconds() const {
  const double ms = static_cast<double>(UtcTicks()) / static_cast<double>(kTicksPerMillisecond);
  // The default rounding mode rounds halves to even.
  return static_cast<std::int64_t>(std::nearbyint(ms));
}

}  // namespace HotFix_Common
