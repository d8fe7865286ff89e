#pragma once
// Turning a node to look along a direction (its +z toward it, its +y kept
// up), as Euler degrees for SetLocalEulerAngles under an unturned parent.

#include <cmath>
#include <numbers>
#include <optional>

#include "view/core/Math.h"

namespace view::battle {

// None for a direction of no length (or not a number): the caller keeps
// the rotation it had, where a look at nothing would give no angle at all.
inline std::optional<Vec3> LookRotation(Vec3 direction) {
  const float ground = std::hypot(direction.x, direction.z);
  if (!(ground > 1e-6f || std::fabs(direction.y) > 1e-6f)) return std::nullopt;
  constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
  // A positive x angle tilts +z down, so a rising direction has a negative one.
  return Vec3{-std::atan2(direction.y, ground) * kDegrees, std::atan2(direction.x, direction.z) * kDegrees, 0};
}

}  // namespace view::battle
