#include "view/render/ZOrderUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace HotFix_Common {

std::int32_t ZOrderUtils::GetOrder(float z) {
  // The product in single precision, as the rule has always been computed.
  const float product = z * -1000.0f;
  if (std::isnan(product)) return 15000;
  // In double the sum is exact wherever it can matter, and clamping it keeps
  // the conversion defined (and the order's direction right at the ends).
  const double order = std::trunc(static_cast<double>(product)) + 15000.0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(order, lowest, highest));
}

}  // namespace HotFix_Common
