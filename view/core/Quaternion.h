#pragma once
// Rotations for the scene: unit quaternions, with Euler angles in degrees on
// the outside. Euler angles apply Z first, then X, then Y (roll, pitch, yaw),
// so (40, 0, 0) tilts a flat picture back towards a camera that looks down.

#include "view/core/Math.h"

namespace view {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quat Identity() { return {}; }
  friend constexpr bool operator==(Quat, Quat) = default;
};

Quat operator*(Quat a, Quat b);
Quat Conjugate(Quat q);
Quat Normalize(Quat q);
Quat AxisAngle(Vec3 axis, float degrees);
Quat FromEuler(Vec3 degrees);
// Angles in [0, 360), as FromEuler takes them (one of the equivalent triples).
Vec3 ToEuler(Quat q);
Vec3 Rotate(Quat q, Vec3 v);

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace view
