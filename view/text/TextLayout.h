#pragma once
// Text: glyphs rasterised with stb_truetype into atlas pages of the texture
// registry, laid out in a box. "<color=#rrggbb>" ... "</color>" tags change
// the colour of what they enclose. UTF-8 in; Chinese renders from a CJK font.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/core/Math.h"
#include "view/render/Textures.h"

namespace view {

enum class TextAlign : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// One glyph, in box pixels: origin at the box's top-left, y down.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  UvRect uv;
  TextureId page;
  Color colour;
};

struct TextStyle {
  float size = 24;  // pixels
  TextAlign align = TextAlign::UpperLeft;
  Color colour;
  float lineSpacing = 1.0f;
  bool wrap = true;
};

class Font {
 public:
  // None (one logged line) when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path, TextureRegistry& textures);
  // The font the client uses: WenQuanYi Micro Hei where installed, else
  // $OSTRELLE_FONT.
  static std::string DefaultPath();

  virtual ~Font() = default;
  // Appends the glyphs of `text` laid out in a box of the given size.
  virtual void Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                      std::vector<GlyphQuad>& out) = 0;
  // The summed advances of the text's glyphs at `size` (tags excluded).
  virtual float Advance(std::string_view text, float size) = 0;
  // Moves on whenever an atlas page grows: glyph quads laid out before then
  // hold stale uvs and want laying out again.
  virtual std::uint32_t AtlasGeneration() const { return 0; }
};

}  // namespace view
