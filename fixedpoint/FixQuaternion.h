#pragma once
// FixQuaternion: a rotation, used to turn directions about the up axis.

#include "fixedpoint/Fix64.h"
#include "fixedpoint/FixVector3.h"

namespace LockStep {

struct FixQuaternion {
  Fix64 x;
  Fix64 y;
  Fix64 z;
  Fix64 w;

  constexpr FixQuaternion() noexcept = default;
  constexpr FixQuaternion(Fix64 x_, Fix64 y_, Fix64 z_, Fix64 w_) noexcept : x(x_), y(y_), z(z_), w(w_) {}

  friend constexpr bool operator==(const FixQuaternion&, const FixQuaternion&) = default;

  // The rotated point. "2" is the Fix64-by-int product and "1 -" the
  // int-minus-Fix64 form; every other product is the Fix64 product.
  friend constexpr FixVector3 operator*(const FixQuaternion& q, const FixVector3& p) noexcept {
    const Fix64 X2 = q.x * 2;
    const Fix64 Y2 = q.y * 2;
    const Fix64 Z2 = q.z * 2;
    const Fix64 XX = q.x * X2;
    const Fix64 YY = q.y * Y2;
    const Fix64 ZZ = q.z * Z2;
    const Fix64 XY = q.x * Y2;
    const Fix64 XZ = q.x * Z2;
    const Fix64 YZ = q.y * Z2;
    const Fix64 WX = q.w * X2;
    const Fix64 WY = q.w * Y2;
    const Fix64 WZ = q.w * Z2;
    return {(1 - (YY + ZZ)) * p.x + (XY - WZ) * p.y + (XZ + WY) * p.z,
            (XY + WZ) * p.x + (1 - (XX + ZZ)) * p.y + (YZ - WX) * p.z,
            (XZ - WY) * p.x + (YZ + WX) * p.y + (1 - (XX + YY)) * p.z};
  }
};

}  // namespace LockStep
