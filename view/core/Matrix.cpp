/*
 * Builds and applies the matrices that place things in the world and project them to clip space.
 * Vectors are columns, so in a product the right-hand matrix acts first, and the translation sits
 * in m[12] to m[14]. The point and vector helpers ignore the bottom row, so they suit affine
 * matrices but not a perspective one, which needs the Vec4 product and a division by w.
 */
#include "view/core/Matrix.h"

#include <cmath>

namespace view {

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Vec4 operator*(const Mat4& m, Vec4 v) {
  return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12] * v.w,
          m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13] * v.w,
          m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14] * v.w,
          m.m[3] * v.x + m.m[7] * v.y + m.m[11] * v.z + m.m[15] * v.w};
}

Mat4 Translation(Vec3 t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Scaling(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Expects a unit quaternion; another length would bring scaling or skew into the result.
Mat4 Rotation(Quat q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.m[0] = 1 - 2 * (yy + zz);
  r.m[1] = 2 * (xy + wz);
  r.m[2] = 2 * (xz - wy);
  r.m[4] = 2 * (xy - wz);
  r.m[5] = 1 - 2 * (xx + zz);
  r.m[6] = 2 * (yz + wx);
  r.m[8] = 2 * (xz + wy);
  r.m[9] = 2 * (yz - wx);
  r.m[10] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotation(q);
  // Multiplying each rotation column by its own scale factor equals Rotation * Scaling without a
  // full matrix product.
  for (int row = 0; row < 3; ++row) {
    r.m[0 + row] *= s.x;
    r.m[4 + row] *= s.y;
    r.m[8 + row] *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Vec3 TransformPoint(const Mat4& m, Vec3 p) {
  return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
          m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
          m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

// Leaves out the translation, as is right for directions and offsets.
Vec3 TransformVector(const Mat4& m, Vec3 v) {
  return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z, m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
          m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z};
}

Mat4 AffineInverse(const Mat4& m) {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = m.m[0], b = m.m[4], c = m.m[8];
  const float d = m.m[1], e = m.m[5], f = m.m[9];
  const float g = m.m[2], h = m.m[6], i = m.m[10];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // The determinant is the product of the scales, so a uniform scale below about 2e-7 already
  // counts as singular.
  if (std::fabs(det) < 1e-20f) return Mat4::Identity();
  const float inv = 1.0f / det;
  Mat4 r;
  r.m[0] = A * inv;
  r.m[1] = B * inv;
  r.m[2] = C * inv;
  r.m[4] = -(b * i - c * h) * inv;
  r.m[5] = (a * i - c * g) * inv;
  r.m[6] = -(a * h - b * g) * inv;
  r.m[8] = (b * f - c * e) * inv;
  r.m[9] = -(a * f - c * d) * inv;
  r.m[10] = (a * e - b * d) * inv;
  // Undoing p -> R * p + t takes -(inverse of R) * t as the translation. With scale 2 and
  // translation 6 the inverse has scale 0.5 and translation -3.
  const Vec3 t{m.m[12], m.m[13], m.m[14]};
  const Vec3 it = TransformVector(r, t);
  r.m[12] = -it.x;
  r.m[13] = -it.y;
  r.m[14] = -it.z;
  return r;
}

Mat4 Perspective(float fovYDegrees, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0] = t / aspect;
  r.m[5] = t;
  // With near 1 and far 3 this is 2 and m[14] is -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 /
  // 3 = 1. Near and far must differ.
  r.m[10] = (f + n) / (f - n);
  r.m[11] = 1;  // w = z: the camera looks along +z
  r.m[14] = -2 * f * n / (f - n);
  r.m[15] = 0;
  return r;
}

Mat4 Orthographic(float size, float aspect, float n, float f) {
  Mat4 r;
  r.m[0] = 1.0f / (size * aspect);
  r.m[5] = 1.0f / size;
  // Here w stays 1, so depth is linear: near 1 and far 3 give z - 2, which is -1 to 1.
  r.m[10] = 2.0f / (f - n);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

Mat4 PixelOrthographic(float width, float height) {
  Mat4 r;
  // For a width of 800, x = 0, 400 and 800 land on -1, 0 and 1.
  r.m[0] = 2.0f / width;
  r.m[5] = 2.0f / height;
  r.m[10] = 0;
  r.m[12] = -1;
  r.m[13] = -1;
  return r;
}

}  // namespace view
