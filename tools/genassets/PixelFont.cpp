/*
 * Draws digit strings as filled squares, one for each set bit of a glyph's bitmap. A centred
 * request becomes a top-left corner by way of the text's width, then is drawn in one pass, or in
 * two with an outline: a swollen copy first, the plain digits over it. Nothing is kept between
 * calls.
 */
#include "tools/genassets/PixelFont.h"

namespace genassets {
namespace {

// Rows top to bottom, the high bit of five the leftmost column.
constexpr unsigned char kDigits[10][kGlyphHeight] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
};

void Square(Canvas& canvas, int x, int y, int size, Rgba colour) {
  for (int dy = 0; dy < size; ++dy)
    for (int dx = 0; dx < size; ++dx) canvas.Blend(x + dx, y + dy, colour, 1);
}

// The mask 0x10 >> col runs from the leftmost column, 0x10, to the rightmost, 0x01. `grow` widens
// a square on its four sides. x moves on after a skipped character too, which leaves its gap.
void DrawPass(Canvas& canvas, std::string_view digits, int x, int y, int scale, Rgba colour, int grow) {
  for (char c : digits) {
    if (c >= '0' && c <= '9')
      for (int row = 0; row < kGlyphHeight; ++row)
        for (int col = 0; col < kGlyphWidth; ++col)
          if (kDigits[c - '0'][row] & (0x10 >> col))
            Square(canvas, x + col * scale - grow, y + row * scale - grow, scale + 2 * grow, colour);
    x += (kGlyphWidth + 1) * scale;
  }
}

}  // namespace

int TextWidth(std::string_view digits, int scale) {
  if (digits.empty()) return 0;
  // The last digit has no gap after it: two digits at scale 2 give 2 * 6 * 2 - 2 = 22.
  return static_cast<int>(digits.size()) * (kGlyphWidth + 1) * scale - scale;
}

void DrawDigits(Canvas& canvas, std::string_view digits, int x, int y, int scale, Rgba colour, const Rgba* outline) {
  if (outline) DrawPass(canvas, digits, x, y, scale, *outline, scale > 1 ? scale / 2 : 1);
  DrawPass(canvas, digits, x, y, scale, colour, 0);
}

void DrawDigitsCentred(Canvas& canvas, std::string_view digits, int cx, int cy, int scale, Rgba colour,
                       const Rgba* outline) {
  DrawDigits(canvas, digits, cx - TextWidth(digits, scale) / 2, cy - kGlyphHeight * scale / 2, scale, colour,
             outline);
}

}  // namespace genassets
