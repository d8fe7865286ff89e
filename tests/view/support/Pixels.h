#pragma once
// Pixel probes: a colour read at a known place, compared with a tolerance
// (llvmpipe and filtering round differently by a step or two).

#include <gtest/gtest.h>

#include <ostream>

#include "view/render/Textures.h"

namespace view::testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
  friend std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  }
};

Rgba PixelAt(const Image& image, int x, int y);
// Compares red, green and blue (alpha too when `withAlpha`).
::testing::AssertionResult NearColour(const Image& image, int x, int y, Rgba expected, int tolerance = 6,
                                      bool withAlpha = false);

// How many pixels of the rectangle [x0, x1) x [y0, y1), every second one
// each way, are near the colour (red, green and blue).
int CountNear(const Image& image, int x0, int y0, int x1, int y1, Rgba colour, int tolerance);

}  // namespace view::testing
