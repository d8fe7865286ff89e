#pragma once
// Signed distances (pixels; negative inside) of the shapes the art is made
// of. Each returns a callable for Canvas::Fill.

#include <algorithm>
#include <cmath>
#include <vector>

namespace genassets {

struct Point {
  float x = 0, y = 0;
};

inline auto Disc(Point c, float radius) {
  return [=](float x, float y) { return std::hypot(x - c.x, y - c.y) - radius; };
}

inline auto Ring(Point c, float radius, float halfWidth) {
  return [=](float x, float y) { return std::abs(std::hypot(x - c.x, y - c.y) - radius) - halfWidth; };
}

// An axis-aligned box with rounded corners.
inline auto Box(Point c, float halfW, float halfH, float corner = 0) {
  return [=](float x, float y) {
    const float qx = std::abs(x - c.x) - halfW + corner, qy = std::abs(y - c.y) - halfH + corner;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
  };
}

inline auto Diamond(Point c, float radius) {
  return [=](float x, float y) { return (std::abs(x - c.x) + std::abs(y - c.y) - radius) * 0.70710678f; };
}

// A regular hexagon with flat top and bottom; `radius` is centre to corner.
inline auto Hexagon(Point c, float radius) {
  return [=](float x, float y) {
    const float px = std::abs(x - c.x), py = std::abs(y - c.y);
    const float apothem = radius * 0.8660254f;
    return std::max(py - apothem, (px * 0.8660254f + py * 0.5f) - apothem);
  };
}

// A convex polygon, corners in either winding order.
inline auto Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](float x, float y) {
    float d = -1e9f;
    float area = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      area += a.x * b.y - b.x * a.y;
    }
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      const float ex = b.x - a.x, ey = b.y - a.y;
      const float len = std::hypot(ex, ey);
      if (len <= 0) continue;
      // Outward normal distance of the point from this edge.
      d = std::max(d, sign * ((x - a.x) * ey - (y - a.y) * ex) / len);
    }
    return d;
  };
}

// A thick line with round ends.
inline auto Segment(Point a, Point b, float halfWidth) {
  return [=](float x, float y) {
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
    return std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)) - halfWidth;
  };
}

}  // namespace genassets
