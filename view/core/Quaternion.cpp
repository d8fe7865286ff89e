/*
 * Composes rotations, applies them to vectors and converts them to and from Euler degrees. ToEuler
 * undoes FromEuler by reading entries of the matrix the two share, so their axis order must change
 * together.
 */
#include "view/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace view {

// The product turns by b first, then by a.
Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

Quat Normalize(Quat q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n <= 0) return {};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat AxisAngle(Vec3 axis, float degrees) {
  const float len = Length(axis);
  if (len <= 0) return {};
  const float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length lets callers pass an axis that is not normalised.
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat FromEuler(Vec3 d) {
  return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

namespace {
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself, so values this close become 0.
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}
}  // namespace

Vec3 ToEuler(Quat q) {
  q = Normalize(q);
  // Rotation matrix entries of R = Ry * Rx * Rz.
  const float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, column 2
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  // Near 90 degrees of x, the entries read below shrink towards zero and no longer tell y from z.
  if (std::fabs(sx) < 0.99999f) {
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Gimbal lock: put all of the remaining turn into y.
    const float m20 = 2 * (q.x * q.z - q.w * q.y);
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    y = std::atan2(-m20, m00);
    z = 0;
  }
  return {Wrap360(x / kDegToRad), Wrap360(y / kDegToRad), Wrap360(z / kDegToRad)};
}

// Gives q * v * conjugate(q) with two cross products; q must be a unit quaternion.
Vec3 Rotate(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

}  // namespace view
