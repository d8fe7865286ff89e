// Frame sheets for the flipbooks that stand in for skeletal animation:
// a unit that bobs, one that squashes, a flash and a shrink-and-fade.

#include <cmath>
#include <cstring>

#include "tools/genassets/Art.h"

namespace genassets {
namespace {

constexpr float kTau = 6.2831853f;

// A disc stretched by (sx, sy); close enough to a true ellipse distance at
// these small stretches.
auto Ellipse(Point c, float radius, float sx, float sy) {
  return [=](float x, float y) {
    return (std::hypot((x - c.x) / sx, (y - c.y) / sy) - radius) * std::min(sx, sy);
  };
}

void DrawFrame(Canvas& canvas, const FlipbookPlan& book, int frame, Rgba skin, float ox, float oy) {
  const float t = static_cast<float>(frame) / static_cast<float>(book.frames);  // 0 .. <1
  const float cx = ox + kFrameSize / 2.0f;
  if (std::strcmp(book.name, "bob") == 0) {
    const float lift = 5 * std::sin(kTau * t);
    canvas.FillRimmed(Disc({cx, oy + 36 - lift}, 20), skin, 3);
  } else if (std::strcmp(book.name, "squash") == 0) {
    const float k = 0.18f * std::sin(kTau * t);
    const float sx = 1 + k, sy = 1 - k;
    canvas.FillRimmed(Ellipse({cx, oy + 56 - 20 * sy}, 20, sx, sy), skin, 3);
  } else if (std::strcmp(book.name, "flash") == 0) {
    const float r = 8 + 20 * t;
    const Rgba glow = Lighter(skin, 0.7f);
    canvas.Fill(Disc({cx, oy + 32}, r), Rgba{glow.r, glow.g, glow.b, 1 - t});
    canvas.Fill(Disc({cx, oy + 32}, r * 0.5f), Rgba{1, 1, 1, 1 - t});
  } else {  // shrink-fade
    const float r = 22 * (1 - t);
    if (r > 0.5f) canvas.Fill(Disc({cx, oy + 32}, r), Rgba{skin.r, skin.g, skin.b, 1 - t});
  }
}

}  // namespace

const std::array<FlipbookPlan, 4>& Flipbooks() {
  static const std::array<FlipbookPlan, 4> books = {
      FlipbookPlan{"bob", 8, true}, FlipbookPlan{"squash", 8, true}, FlipbookPlan{"flash", 6, false},
      FlipbookPlan{"shrink-fade", 8, false}};
  return books;
}

Canvas FlipbookSheet(const FlipbookPlan& book) {
  const auto& skins = Skins();
  Canvas canvas(kFrameSize * book.frames, kFrameSize * static_cast<int>(skins.size()));
  for (std::size_t row = 0; row < skins.size(); ++row)
    for (int f = 0; f < book.frames; ++f)
      DrawFrame(canvas, book, f, skins[row].colour, static_cast<float>(f * kFrameSize),
                static_cast<float>(static_cast<int>(row) * kFrameSize));
  return canvas;
}

}  // namespace genassets
