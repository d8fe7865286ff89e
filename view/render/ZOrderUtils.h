#pragma once
// The sort order of sprites and effects placed in the 3D battle (unit,
// bullet, buff and effect views share it): what lies further back (larger z)
// is drawn earlier. 15000 at z = 0, a thousand steps per unit of z,
// truncated toward zero: z 1.5 gives 13500, z -2 gives 17000.

#include <cstdint>

namespace HotFix_Common {

class ZOrderUtils {
 public:
  // Depths beyond the 32-bit range stay at its ends (the farthest first, the
  // nearest last); a z that is no number counts as 0.
  static std::int32_t GetOrder(float z);
};

}  // namespace HotFix_Common
