#pragma once
// QuaternionUtils: turns about the up axis by whole degrees, read from a table.

#include <array>
#include <cstdint>

#include "fixedpoint/Fix64.h"
#include "fixedpoint/FixQuaternion.h"

namespace LockStep {

class QuaternionUtils {
 public:
  static constexpr std::size_t TableSize = 361 * 4;
  // (x, y, z, w) raw values of the turn by k degrees, entry k at index 4k.
  static const std::array<std::int64_t, TableSize> s_angleTable;

  // The turn by angle degrees about y, the magnitude rounded up to whole
  // degrees; positive turns +x towards -z. IndexOutOfRangeError beyond 360.
  static FixQuaternion AngleAxisByUp(Fix64 angle);
};

}  // namespace LockStep
