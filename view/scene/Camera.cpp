/*
 * Maps between window pixels and the world for a camera placed by its scene node. Viewport turns
 * window fractions into pixels, and the projection, the rays and WorldToScreen build on that
 * rectangle, so they need the same window size to agree. A screen-pixel camera ignores its node
 * and works in viewport pixels.
 */
#include "view/scene/Camera.h"

#include <cmath>

#include "view/scene/Scene.h"

namespace view {

PixelRect Camera::Viewport(WindowSize window) const {
  // Rounds to the nearest pixel: 0.5 of 1281 is 640.5 and gives 641.
  const auto px = [](float f, int size) { return static_cast<int>(std::lround(f * static_cast<float>(size))); };
  return {px(viewportX, window.width), px(viewportY, window.height), px(viewportWidth, window.width),
          px(viewportHeight, window.height)};
}

Mat4 Camera::ViewMatrix() const {
  if (projection == Projection::ScreenPixels) return Mat4::Identity();
  const Scene& scene = GetScene();
  // The inverse of the node's rotation and translation; its scale is ignored.
  const Mat4 rotation = Rotation(Conjugate(scene.WorldRotation(Node())));
  // The translation acts first, bringing the camera to the origin before the world is turned
  // around it.
  return rotation * Translation(Vec3{} - scene.WorldPosition(Node()));
}

Mat4 Camera::ProjectionMatrix(WindowSize window) const {
  const PixelRect v = Viewport(window);
  // An empty viewport counts as one pixel, which keeps the aspect ratio from dividing by zero.
  const float w = static_cast<float>(v.width > 0 ? v.width : 1);
  const float h = static_cast<float>(v.height > 0 ? v.height : 1);
  switch (projection) {
    case Projection::Perspective: return Perspective(fieldOfView, w / h, nearPlane, farPlane);
    case Projection::Orthographic: return Orthographic(orthographicSize, w / h, nearPlane, farPlane);
    case Projection::ScreenPixels: break;
  }
  return PixelOrthographic(w, h);
}

Ray Camera::ScreenPointToRay(Vec2 screen, WindowSize window) const {
  const PixelRect v = Viewport(window);
  const float w = static_cast<float>(v.width > 0 ? v.width : 1);
  const float h = static_cast<float>(v.height > 0 ? v.height : 1);
  // Normalised device coordinates within the viewport, y up.
  const float nx = (screen.x - static_cast<float>(v.x)) / w * 2 - 1;
  // The flip makes up positive: 150 pixels down a viewport 600 high gives 1 - 0.5 = 0.5.
  const float ny = 1 - (screen.y - static_cast<float>(v.y)) / h * 2;
  if (projection == Projection::ScreenPixels) {
    return {{screen.x - static_cast<float>(v.x), static_cast<float>(v.y) + h - screen.y, -1}, {0, 0, 1}};
  }
  const Scene& scene = GetScene();
  const Quat rotation = scene.WorldRotation(Node());
  const Vec3 position = scene.WorldPosition(Node());
  const float aspect = w / h;
  if (projection == Projection::Orthographic) {
    const Vec3 offset{nx * orthographicSize * aspect, ny * orthographicSize, 0};
    return {position + Rotate(rotation, offset), Rotate(rotation, {0, 0, 1})};
  }
  // The field of view is vertical and in degrees; half its tangent's angle gives the view's half
  // height at distance 1, and the aspect ratio widens x.
  const float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  Vec3 d = Rotate(rotation, {nx * t * aspect, ny * t, 1});
  d = d * (1.0f / Length(d));
  return {position, d};
}

std::optional<Vec3> Camera::WorldToScreen(Vec3 world, WindowSize window) const {
  const PixelRect v = Viewport(window);
  const Vec4 clip = ViewProjection(window) * Vec4{world.x, world.y, world.z, 1};
  const float depth = projection == Projection::ScreenPixels ? 0 : TransformPoint(ViewMatrix(), world).z;
  // At or behind the camera plane the division would fail or mirror the point. Points outside the
  // viewport are still returned.
  if (projection == Projection::Perspective && clip.w <= 0) return std::nullopt;
  const float nx = clip.x / clip.w, ny = clip.y / clip.w;
  return Vec3{static_cast<float>(v.x) + (nx + 1) * 0.5f * static_cast<float>(v.width),
              static_cast<float>(v.y) + (1 - ny) * 0.5f * static_cast<float>(v.height), depth};
}

std::optional<Vec3> RayToGround(const Ray& ray, float height) {
  // A ray almost level with the ground gives none, even if it lies in it. Otherwise, from y = 10
  // with direction y -0.5 to height 0, t is 20; a negative t means the ground is behind the
  // origin.
  if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
  const float t = (height - ray.origin.y) / ray.direction.y;
  if (t < 0) return std::nullopt;
  return ray.origin + ray.direction * t;
}

}  // namespace view
