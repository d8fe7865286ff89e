#pragma once
// 4x4 matrix operations on view::Mat4 (column-major, m[column * 4 + row]).
// The world is left-handed as the simulation's: x right, y up, z forward;
// a camera looks along its own +z. Projections map to OpenGL clip space.

#include "view/core/Math.h"
#include "view/core/Quaternion.h"

namespace view {

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& m, Vec4 v);

Mat4 Translation(Vec3 t);
Mat4 Scaling(Vec3 s);
Mat4 Rotation(Quat q);
// Translation * Rotation * Scale.
Mat4 TRS(Vec3 t, Quat r, Vec3 s);

Vec3 TransformPoint(const Mat4& m, Vec3 p);
Vec3 TransformVector(const Mat4& m, Vec3 v);
// Inverse of a matrix made of translations, rotations and non-zero scales.
// A singular matrix gives the identity.
Mat4 AffineInverse(const Mat4& m);

inline Vec3 Column(const Mat4& m, int c) { return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}; }

// Vertical field of view in degrees; depth near..far mapped to -1..1.
Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
// A box of half height `size` around the camera's axis.
Mat4 Orthographic(float size, float aspect, float nearPlane, float farPlane);
// Window pixels (origin bottom-left, y up) to clip space; depth ignored.
Mat4 PixelOrthographic(float width, float height);

}  // namespace view
