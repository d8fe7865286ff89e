#pragma once
// Digits in a 5x7 pixel font of our own, scaled up in whole pixels: unit
// ids and card costs printed on the sample art, legible at a glance.

#include <string_view>

#include "tools/genassets/Canvas.h"

namespace genassets {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// Width in pixels of `digits` at `scale` (one pixel column between digits).
int TextWidth(std::string_view digits, int scale);
// Draws the digits with their top-left at (x, y); characters other than
// 0-9 leave a gap. An `outline` colour draws a one-scale-pixel rim first.
void DrawDigits(Canvas& canvas, std::string_view digits, int x, int y, int scale, Rgba colour,
                const Rgba* outline = nullptr);
// Centred on (cx, cy).
void DrawDigitsCentred(Canvas& canvas, std::string_view digits, int cx, int cy, int scale, Rgba colour,
                       const Rgba* outline = nullptr);

}  // namespace genassets
