#pragma once
// Cameras: a perspective or orthographic view of the world from their node
// (looking along the node's +z), or the UI camera that shows screen canvases
// in window pixels. Screen points are window pixels with the origin at the
// top-left, as input events give them.

#include <cstdint>
#include <optional>

#include "view/core/Matrix.h"
#include "view/platform/Platform.h"
#include "view/scene/Component.h"

namespace view {

enum class Projection : std::uint8_t { Perspective, Orthographic, ScreenPixels };

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // origin top-left
};

class Camera : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::Camera; }

  Projection projection = Projection::Perspective;
  float fieldOfView = 40;      // vertical, degrees
  float orthographicSize = 5;  // half the view's height in world units
  float nearPlane = 0.3f;
  float farPlane = 1000;
  // The viewport as fractions of the window, origin top-left.
  float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
  // Cameras draw in increasing depth; equal depths in scene order.
  int depth = 0;
  std::uint32_t cullingMask = 0xffffffffu;
  bool clearColour = false;
  Color background{0, 0, 0, 1};
  bool clearDepth = true;
  // Lets the backend join items that share no pixel into fewer draw calls
  // (DrawCamera::batchDisjoint).
  bool batchDisjoint = false;

  PixelRect Viewport(WindowSize window) const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(WindowSize window) const;
  Mat4 ViewProjection(WindowSize window) const { return ProjectionMatrix(window) * ViewMatrix(); }

  // The ray from the camera through a screen point (for a screen-pixel
  // camera: straight into the screen at that pixel).
  Ray ScreenPointToRay(Vec2 screen, WindowSize window) const;
  // Screen pixels of a world point, and its depth along the view in z; none
  // when the point lies behind the camera.
  std::optional<Vec3> WorldToScreen(Vec3 world, WindowSize window) const;
};

// Where the ray meets the plane y = height; none when it runs parallel to
// the plane or meets it behind its origin.
std::optional<Vec3> RayToGround(const Ray& ray, float height = 0);

}  // namespace view
