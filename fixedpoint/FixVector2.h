#pragma once
// FixVector2: grid coordinates and distances on the ground plane.

#include "fixedpoint/Fix64.h"

namespace LockStep {

struct FixVector2 {
  Fix64 x;
  Fix64 y;

  static const FixVector2 Zero;

  constexpr FixVector2() noexcept = default;
  constexpr FixVector2(Fix64 x_, Fix64 y_) noexcept : x(x_), y(y_) {}
  constexpr FixVector2(int x_, int y_) noexcept : x(x_), y(y_) {}

  friend constexpr bool operator==(const FixVector2& a, const FixVector2& b) noexcept {
    return a.x == b.x && a.y == b.y;
  }
  friend constexpr bool operator!=(const FixVector2& a, const FixVector2& b) noexcept { return !(a == b); }

  // Sqrt((dx × dx) + (dy × dy)); "sqrt error" when the square wraps negative.
  static Fix64 Distance(const FixVector2& a, const FixVector2& b) {
    const Fix64 dx = a.x - b.x;
    const Fix64 dy = a.y - b.y;
    return Fix64::Sqrt(dx * dx + dy * dy);
  }
};

inline constexpr FixVector2 FixVector2::Zero{};

}  // namespace LockStep
