/*
 * Reads single pixels from a four-channel image stored row by row, and builds a tolerance check
 * and a sampled count on that read.
 */
#include "tests/view/support/Pixels.h"

#include <cstdlib>

namespace view::testing {

Rgba PixelAt(const Image& image, int x, int y) {
  // A probe outside the image yields -1 in each channel instead of indexing the buffer, and a
  // failed check prints those values.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return Rgba{-1, -1, -1, -1};
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return Rgba{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

::testing::AssertionResult NearColour(const Image& image, int x, int y, Rgba expected, int tolerance,
                                      bool withAlpha) {
  const Rgba got = PixelAt(image, x, y);
  // Channels are compared one by one, not summed: with tolerance 6, an expected 100 accepts 94 to
  // 106.
  const bool near = std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
                    std::abs(got.b - expected.b) <= tolerance &&
                    (!withAlpha || std::abs(got.a - expected.a) <= tolerance);
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got << ", expected " << expected
                                       << " within " << tolerance;
}

// Steps by two both ways, so a fully matching 10 x 10 rectangle counts 25, not 100.
int CountNear(const Image& image, int x0, int y0, int x1, int y1, Rgba colour, int tolerance) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      const Rgba p = PixelAt(image, x, y);
      n += std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
           std::abs(p.b - colour.b) <= tolerance;
    }
  return n;
}

}  // namespace view::testing
