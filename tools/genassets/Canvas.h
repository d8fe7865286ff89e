#pragma once
// A small RGBA canvas for drawing the sample art: shapes are filled from
// signed distance functions (negative inside, in pixels), which gives
// anti-aliased edges for free: a pixel's coverage is 0.5 - distance.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "view/render/Textures.h"

namespace genassets {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight alpha
};

constexpr Rgba Rgb(int r, int g, int b, float a = 1) {
  return Rgba{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

Rgba Mix(Rgba a, Rgba b, float t);
Rgba Darker(Rgba c, float factor = 0.55f);
Rgba Lighter(Rgba c, float towardsWhite = 0.5f);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // "Over" compositing of a colour at a pixel with a coverage 0..1.
  void Blend(int x, int y, Rgba colour, float coverage);
  // Fills where `distance(x, y)` (sampled at pixel centres) is below zero.
  template <class Sdf>
  void Fill(const Sdf& distance, Rgba colour) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) {
        const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0) Blend(x, y, colour, coverage);
      }
  }
  // Fills a shape with a dark rim of `rim` pixels inside its edge.
  template <class Sdf>
  void FillRimmed(const Sdf& distance, Rgba colour, float rim) {
    Fill(distance, Darker(colour));
    Fill([&](float x, float y) { return distance(x, y) + rim; }, colour);
  }
  // Copies `source` with its top-left corner at (x, y), pixels outside dropped.
  void Paste(const Canvas& source, int x, int y);
  view::Image ToImage() const;

 private:
  int m_width, m_height;
  std::vector<Rgba> m_pixels;
};

}  // namespace genassets
