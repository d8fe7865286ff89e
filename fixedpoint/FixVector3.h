#pragma once
// FixVector3: every position, direction and offset of the battle. The ground
// is the x-z plane; y is height. Each operation is the given sequence of Fix64
// operations, in this order, so that all clients agree to the bit.

#include <optional>
#include <string>
#include <utility>

#include "fixedpoint/Fix64.h"
#include "fixedpoint/FixVector2.h"
#include "fixedpoint/Vector3f.h"

namespace LockStep {

struct FixVector3 {
  Fix64 x;
  Fix64 y;
  Fix64 z;

  static const FixVector3 Zero;
  static const FixVector3 right;
  static const FixVector3 forward;
  // "No position": all three components NegativeInfinity.
  static const FixVector3 Infinity;

  constexpr FixVector3() noexcept = default;
  constexpr FixVector3(Fix64 x_, Fix64 y_, Fix64 z_) noexcept : x(x_), y(y_), z(z_) {}
  constexpr FixVector3(int x_, int y_, int z_) noexcept : x(x_), y(y_), z(z_) {}
  constexpr FixVector3(float x_, float y_, float z_) noexcept : x(x_), y(y_), z(z_) {}
  constexpr explicit FixVector3(const Vector3f& v) noexcept : x(v.x), y(v.y), z(v.z) {}

  // True when any component is one of the two infinity sentinels.
  static constexpr bool IsInfinity(const FixVector3& v) noexcept {
    return Fix64::IsInfinity(v.x) || Fix64::IsInfinity(v.y) || Fix64::IsInfinity(v.z);
  }

  friend constexpr FixVector3 operator+(const FixVector3& a, const FixVector3& b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr FixVector3 operator-(const FixVector3& a, const FixVector3& b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr FixVector3 operator*(const FixVector3& v, Fix64 d) noexcept { return {v.x * d, v.y * d, v.z * d}; }
  friend constexpr FixVector3 operator*(const FixVector3& v, int n) noexcept { return {v.x * n, v.y * n, v.z * n}; }
  friend constexpr FixVector3 operator/(const FixVector3& v, Fix64 d) { return {v.x / d, v.y / d, v.z / d}; }
  friend constexpr FixVector3 operator/(const FixVector3& v, int n) { return {v.x / n, v.y / n, v.z / n}; }
  // No float, double or other integer forms: convert to Fix64 first.
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int>)
  friend FixVector3 operator*(const FixVector3&, T) = delete;
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, int>)
  friend FixVector3 operator/(const FixVector3&, T) = delete;

  friend constexpr bool operator==(const FixVector3& a, const FixVector3& b) noexcept {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  friend constexpr bool operator!=(const FixVector3& a, const FixVector3& b) noexcept { return !(a == b); }

  // (x × x + y × y) + z × z, wrapping.
  static constexpr Fix64 SqrMagnitude(const FixVector3& v) noexcept { return (v.x * v.x + v.y * v.y) + v.z * v.z; }
  static Fix64 Magnitude(const FixVector3& v) { return Fix64::Sqrt(SqrMagnitude(v)); }
  static Fix64 Distance(const FixVector3& a, const FixVector3& b) { return Magnitude(a - b); }

  // Scaled by the reciprocal 1 / |v| (integer-by-Fix64 division): slightly
  // short of unit length, and (0, 0, 0) for vectors longer than 4096.
  FixVector3 GetNormalized() const;

  // Distance in the x-z plane from point to the line through p1 and p2; 0 when
  // the two line points coincide.
  static Fix64 distancePoint2Line(const FixVector3& point, const FixVector3& linePoint1, const FixVector3& linePoint2);
  // current moved away from target by distance; current itself when they coincide.
  static FixVector3 MoveBackwards(const FixVector3& current, const FixVector3& target, Fix64 distance);
  // The two crossing points of two circles in the x-z plane (y = 0), the one
  // at angle A + B first; nothing when they do not cross.
  static std::optional<std::pair<FixVector3, FixVector3>> CrossPointOf2Circles(const FixVector3& c1, Fix64 r1,
                                                                               const FixVector3& c2, Fix64 r2);

  constexpr Vector3f ToVector3() const noexcept {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  // "x:{0} y:{1} z:{2}"
  std::string ToString() const;

  // The ground components (x, z).
  constexpr explicit operator FixVector2() const noexcept { return {x, z}; }
};

inline constexpr FixVector3 FixVector3::Zero{};
inline constexpr FixVector3 FixVector3::right{Fix64::One, Fix64::Zero, Fix64::Zero};
inline constexpr FixVector3 FixVector3::forward{Fix64::Zero, Fix64::Zero, Fix64::One};
inline constexpr FixVector3 FixVector3::Infinity{Fix64::NegativeInfinity, Fix64::NegativeInfinity,
                                                 Fix64::NegativeInfinity};

}  // namespace LockStep
