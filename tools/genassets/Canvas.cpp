/*
 * Composites straight-alpha float colours into a row-major pixel buffer and converts the result to
 * 8-bit RGBA. Shape fills reach the buffer through Blend one pixel at a time, so later shapes lie
 * over earlier ones, while Paste overwrites. Both clip to the canvas, so callers may draw past its
 * edges.
 */
#include "tools/genassets/Canvas.h"

#include <cmath>

namespace genassets {

Rgba Mix(Rgba a, Rgba b, float t) {
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Darker(Rgba c, float factor) { return Rgba{c.r * factor, c.g * factor, c.b * factor, c.a}; }

Rgba Lighter(Rgba c, float towardsWhite) { return Mix(c, Rgba{1, 1, 1, c.a}, towardsWhite); }

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Canvas::Blend(int x, int y, Rgba colour, float coverage) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  Rgba& dst = m_pixels[static_cast<std::size_t>(y) * m_width + x];
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  const float out = a + dst.a * (1 - a);
  // Nothing is visible in either layer here, and the divisions below would be by zero.
  if (out <= 0) return;
  // Dividing by the new alpha keeps the colour straight: half-covered white gives grey 0.5 on
  // opaque black, but stays white with alpha 0.5 on an empty pixel.
  dst.r = (colour.r * a + dst.r * dst.a * (1 - a)) / out;
  dst.g = (colour.g * a + dst.g * dst.a * (1 - a)) / out;
  dst.b = (colour.b * a + dst.b * dst.a * (1 - a)) / out;
  dst.a = out;
}

void Canvas::Paste(const Canvas& source, int x, int y) {
  for (int sy = 0; sy < source.m_height; ++sy)
    for (int sx = 0; sx < source.m_width; ++sx) {
      const int tx = x + sx, ty = y + sy;
      if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height) continue;
      // Alpha is copied too, so transparent source pixels erase what was here.
      m_pixels[static_cast<std::size_t>(ty) * m_width + tx] = source.m_pixels[static_cast<std::size_t>(sy) * source.m_width + sx];
    }
}

view::Image Canvas::ToImage() const {
  view::Image image;
  image.width = m_width;
  image.height = m_height;
  image.rgba.reserve(m_pixels.size() * 4);
  // Clamped before rounding so the cast cannot wrap; 0.5 becomes 127.5, then 128.
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (const Rgba& p : m_pixels) {
    image.rgba.push_back(byte(p.r));
    image.rgba.push_back(byte(p.g));
    image.rgba.push_back(byte(p.b));
    image.rgba.push_back(byte(p.a));
  }
  return image;
}

}  // namespace genassets
