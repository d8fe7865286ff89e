#pragma once
// The engine's float vector as the simulation hands it to presentation: three
// single-precision components, nothing else.

namespace LockStep {

struct Vector3f {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend constexpr bool operator==(const Vector3f&, const Vector3f&) = default;
};

}  // namespace LockStep
