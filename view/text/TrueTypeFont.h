#pragma once
// A TrueType font (or the first face of a collection) read with
// stb_truetype. Glyphs are rasterised the first time a size needs them into
// atlas pages of the texture registry: white, with the coverage in alpha.
// A full page grows downwards (doubling its height up to kMaxPageHeight);
// after that a new page opens.
//
// Lines advance by (ascent - descent + line gap) x lineSpacing; the pen
// moves by each glyph's advance plus the font's kerning for the pair, and
// Advance() measures the same sum, so a laid-out line is as wide as its
// Advance().

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "view/text/Markup.h"
#include "view/text/TextLayout.h"

struct stbtt_fontinfo;

namespace view {

class TrueTypeFont final : public Font {
 public:
  static constexpr int kPageWidth = 1024;
  static constexpr int kFirstPageHeight = 128;
  static constexpr int kMaxPageHeight = 1024;
  // Bigger text is drawn from glyphs rasterised at this size, scaled up.
  static constexpr int kMaxRasterSize = 256;

  // None with `error` set when the file cannot be read or is not a font.
  static std::unique_ptr<TrueTypeFont> Open(const std::string& path, TextureRegistry& textures, std::string* error);
  ~TrueTypeFont() override;

  void Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
              std::vector<GlyphQuad>& out) override;
  float Advance(std::string_view text, float size) override;
  std::uint32_t AtlasGeneration() const override { return m_generation; }

  // The kerning the pen adds between two characters at a size.
  float Kerning(char32_t left, char32_t right, float size);
  float LineHeight(float size, float lineSpacing = 1.0f) const;
  std::span<const TextureId> Pages() const { return m_pageIds; }

 private:
  struct Metrics {
    int glyph = 0;
    int advance = 0;  // font units
  };
  struct Bitmap {
    std::uint16_t page = 0;
    std::uint16_t x = 0, y = 0, w = 0, h = 0;
    std::int16_t left = 0, top = 0;  // offset from the pen on the baseline, raster pixels
  };
  struct Page {
    int height = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0;
  };

  TrueTypeFont(std::vector<unsigned char> data, TextureRegistry& textures);
  const Metrics& metrics(char32_t code);
  const Bitmap& bitmap(int glyph, int rasterSize);
  bool place(int w, int h, Bitmap& where);
  void openPage();
  float scaleFor(float size) const;
  float kerningGlyphs(int left, int right, float scale) const;
  float measure(std::size_t begin, std::size_t end, float scale);
  void breakLines(float scale, float boxWidth, bool wrap);

  std::vector<unsigned char> m_data;
  std::unique_ptr<stbtt_fontinfo> m_info;
  TextureRegistry& m_textures;
  int m_ascent = 0, m_descent = 0, m_lineGap = 0;
  std::unordered_map<char32_t, Metrics> m_metrics;
  std::unordered_map<std::uint64_t, Bitmap> m_bitmaps;  // (glyph, raster size)
  std::vector<Page> m_pages;
  std::vector<TextureId> m_pageIds;
  std::uint32_t m_generation = 0;
  // Scratch kept between calls: laying out allocates nothing once warm.
  std::vector<StyledChar> m_chars;
  std::vector<Line> m_lines;
  std::vector<unsigned char> m_raster;
};

}  // namespace view
