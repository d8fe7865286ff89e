/*
 * Opens a TrueType font with stb_truetype, keeps its glyphs as bitmaps in atlas pages and lays
 * text out as quads over them. Layout parses the markup into m_chars, rasterises the glyphs,
 * breaks the text into m_lines and then emits quads. Those two members are scratch space: the next
 * Layout overwrites both, and Advance overwrites m_chars. Metrics are cached per code point in
 * font units, bitmaps per glyph and whole pixel size.
 */
#include "view/text/TrueTypeFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace view {
namespace {

// The CJK fonts we ship are a few megabytes; nothing sane is this big.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;
constexpr int kPad = 1;  // transparent gap around every glyph, for filtering

// U+3000 is the full-width space. It also lies in IsWide's range, so breakLines tests for a space
// separately.
bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000; }

// Ideographs, kana, full-width forms: a line may break on either side.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing punctuation never starts a line.
bool IsClosing(char32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF1F: case 0xFF01: case 0xFF1A: case 0xFF1B:
    case 0xFF09: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case ',': case '.': case '!':
    case '?': case ':': case ';': case ')':
      return true;
    default:
      return false;
  }
}

// Control characters other than the line break take no room and draw nothing.
bool Skipped(char32_t c) { return c < 0x20 && c != '\n'; }

}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::Open(const std::string& path, TextureRegistry& textures,
                                                 std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = "font " + path + ": " + why;
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("is missing or not a file");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return fail("cannot be read (" + ec.message() + ")");
  // Checked before the read, so an oversized file is never pulled into memory.
  if (size > kMaxFontBytes) return fail("is larger than allowed");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 12) return fail("is not a font");
  // A collection (.ttc) holds several faces: the first is ours.
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return fail("is not a font");
  // stb_truetype keeps a pointer to the font bytes, so they move into the object before InitFont
  // sees them, and m_data must stay unchanged as long as m_info is used.
  std::unique_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(data), textures));
  if (!stbtt_InitFont(font->m_info.get(), font->m_data.data(), offset)) return fail("is not a font");
  stbtt_GetFontVMetrics(font->m_info.get(), &font->m_ascent, &font->m_descent, &font->m_lineGap);
  // scaleFor divides by this difference, so zero or less is refused here.
  if (font->m_ascent - font->m_descent <= 0) return fail("has no usable line metrics");
  return font;
}

TrueTypeFont::TrueTypeFont(std::vector<unsigned char> data, TextureRegistry& textures)
    : m_data(std::move(data)), m_info(std::make_unique<stbtt_fontinfo>()), m_textures(textures) {}

TrueTypeFont::~TrueTypeFont() = default;

// Maps font units to pixels so that ascent to descent spans the size: ascent 1600 and descent -400
// at size 24 give 24 / 2000 = 0.012.
float TrueTypeFont::scaleFor(float size) const {
  return size / static_cast<float>(m_ascent - m_descent);
}

float TrueTypeFont::LineHeight(float size, float lineSpacing) const {
  return static_cast<float>(m_ascent - m_descent + m_lineGap) * scaleFor(size) * lineSpacing;
}

// Values stay unscaled, so one entry serves every size. A code point the font lacks gets glyph 0
// and is cached like the others.
const TrueTypeFont::Metrics& TrueTypeFont::metrics(char32_t code) {
  auto it = m_metrics.find(code);
  if (it != m_metrics.end()) return it->second;
  Metrics m;
  m.glyph = stbtt_FindGlyphIndex(m_info.get(), static_cast<int>(code));
  int lsb = 0;
  stbtt_GetGlyphHMetrics(m_info.get(), m.glyph, &m.advance, &lsb);
  return m_metrics.emplace(code, m).first->second;
}

float TrueTypeFont::kerningGlyphs(int left, int right, float scale) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(m_info.get(), left, right)) * scale;
}

float TrueTypeFont::Kerning(char32_t left, char32_t right, float size) {
  // Written as a negation so that NaN is turned away too.
  if (!(size > 0)) return 0;
  const int a = metrics(left).glyph;
  const int b = metrics(right).glyph;
  return kerningGlyphs(a, b, scaleFor(size));
}

void TrueTypeFont::openPage() {
  Image page;
  page.width = kPageWidth;
  page.height = kFirstPageHeight;
  page.rgba.resize(static_cast<std::size_t>(kPageWidth) * kFirstPageHeight * 4);
  // White with zero alpha: bitmap later writes only the alpha, so filtering at a glyph's edge does
  // not mix in black.
  for (std::size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
  // Both lists grow together, so one index names the same page in each.
  m_pageIds.push_back(m_textures.Add("", std::move(page)));
  m_pages.push_back(Page{kFirstPageHeight, 0, 0, 0});
}

// Shelf packing on the last page: a row fills left to right; a glyph that
// does not fit opens the next row; a page out of rows doubles its height or,
// at its largest, gives way to a new page.
bool TrueTypeFont::place(int w, int h, Bitmap& where) {
  const int pw = w + kPad, ph = h + kPad;
  // A glyph too big for even an empty page at full height must be refused here, or the loop below
  // would open pages without end.
  if (pw > kPageWidth || ph > kMaxPageHeight) return false;
  if (m_pages.empty()) openPage();
  for (;;) {
    Page& page = m_pages.back();
    if (page.shelfX + pw > kPageWidth) {
      page.shelfY += page.shelfHeight;
      page.shelfX = 0;
      page.shelfHeight = 0;
    }
    // A taller glyph may deepen the open row while the page has height left: with shelfY 100 and
    // shelfHeight 20, a ph of 30 needs 130 rows.
    if (page.shelfY + std::max(page.shelfHeight, ph) <= page.height) {
      where.page = static_cast<std::uint16_t>(m_pages.size() - 1);
      where.x = static_cast<std::uint16_t>(page.shelfX);
      where.y = static_cast<std::uint16_t>(page.shelfY);
      page.shelfX += pw;
      page.shelfHeight = std::max(page.shelfHeight, ph);
      return true;
    }
    if (page.height < kMaxPageHeight) {
      Image* image = m_textures.Edit(m_pageIds.back());
      if (!image) return false;
      const int grown = page.height * 2;
      // Rows run top to bottom, so growing appends rows and keeps every glyph.
      const std::size_t old = image->rgba.size();
      image->rgba.resize(static_cast<std::size_t>(kPageWidth) * grown * 4);
      for (std::size_t i = old; i < image->rgba.size(); i += 4)
        image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255, image->rgba[i + 3] = 0;
      image->height = grown;
      page.height = grown;
      // v is y divided by the page height, so a glyph at y 128 moves from 0.5 on 256 rows to 0.25
      // on 512.
      ++m_generation;
      continue;
    }
    openPage();
  }
}

const TrueTypeFont::Bitmap& TrueTypeFont::bitmap(int glyph, int rasterSize) {
  // The size takes the low 16 bits and the glyph those above, so sizes must stay under 65536:
  // glyph 3 at 24 gives 3 * 65536 + 24 = 196632.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 16) |
                            static_cast<std::uint64_t>(rasterSize);
  auto it = m_bitmaps.find(key);
  if (it != m_bitmaps.end()) return it->second;

  Bitmap b;
  const float scale = scaleFor(static_cast<float>(rasterSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(m_info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // An empty outline, or a glyph that place turns down, skips the drawing but is cached all the
  // same, so later layouts do not try it again.
  if (w > 0 && h > 0 && place(w, h, b)) {
    m_raster.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(m_info.get(), m_raster.data(), w, h, w, scale, scale, glyph);
    if (Image* page = m_textures.Edit(m_pageIds[b.page])) {
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
          page->rgba[(static_cast<std::size_t>(b.y + row) * kPageWidth + b.x + col) * 4 + 3] =
              m_raster[static_cast<std::size_t>(row) * w + col];
    }
    b.w = static_cast<std::uint16_t>(w);
    b.h = static_cast<std::uint16_t>(h);
    // Offsets from the pen position and the baseline, y down, so a glyph standing above the
    // baseline has a negative top.
    b.left = static_cast<std::int16_t>(x0);
    b.top = static_cast<std::int16_t>(y0);
  }
  return m_bitmaps.emplace(key, b).first->second;
}

float TrueTypeFont::measure(std::size_t begin, std::size_t end, float scale) {
  float x = 0;
  int previous = -1;
  for (std::size_t i = begin; i < end; ++i) {
    const char32_t c = m_chars[i].code;
    if (Skipped(c)) continue;
    if (c == '\n') {
      // No kerning across a line break. The sum itself runs on, so text with several lines
      // measures as all of them end to end.
      previous = -1;
      continue;
    }
    const Metrics& m = metrics(c);
    if (previous >= 0) x += kerningGlyphs(previous, m.glyph, scale);
    x += static_cast<float>(m.advance) * scale;
    previous = m.glyph;
  }
  return x;
}

float TrueTypeFont::Advance(std::string_view text, float size) {
  if (!(size > 0) || !std::isfinite(size)) return 0;
  // Parsing only strips the tags here; the colour is never looked at.
  ParseMarkup(text, Color{}, m_chars);
  return measure(0, m_chars.size(), scaleFor(size));
}

// Greedy lines: a line ends at a line break, or, when wrapping, before the
// first character that would cross the box's right edge, going back to the
// last place a line may break (after a space, on either side of a wide
// character, never before closing punctuation). Spaces at a wrap are dropped.
void TrueTypeFont::breakLines(float scale, float boxWidth, bool wrap) {
  m_lines.clear();
  const std::size_t n = m_chars.size();
  const bool wraps = wrap && boxWidth > 0;
  auto trimEnd = [&](std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(m_chars[end - 1].code)) --end;
    return end;
  };
  std::size_t begin = 0;
  for (;;) {
    float x = 0;
    int previous = -1;
    std::size_t breakAt = 0;  // 0: no break place on this line yet
    std::size_t i = begin;
    bool wrapped = false;
    for (; i < n; ++i) {
      const char32_t c = m_chars[i].code;
      if (c == '\n') break;
      if (Skipped(c)) continue;
      const Metrics& m = metrics(c);
      const float advance = static_cast<float>(m.advance) * scale + (previous >= 0 ? kerningGlyphs(previous, m.glyph, scale) : 0);
      if (i > begin && !IsSpace(c) && (IsWide(c) || IsWide(m_chars[i - 1].code)) && !IsClosing(c)) breakAt = i;
      // Needing i > begin leaves at least one character on each wrapped line, so a box narrower
      // than a glyph still makes progress. In "ab cd" with every advance 10 and a box of 45, d
      // would reach 50: the line ends at the break place 3, trimmed to 2, and the next starts at
      // c. Spaces may hang over the edge.
      if (wraps && i > begin && !IsSpace(c) && x + advance > boxWidth) {
        const std::size_t end = (breakAt > begin) ? breakAt : i;
        m_lines.push_back(Line{begin, trimEnd(begin, end), 0});
        begin = end;
        while (begin < n && IsSpace(m_chars[begin].code)) ++begin;
        wrapped = true;
        break;
      }
      if (IsSpace(c)) breakAt = i + 1;
      x += advance;
      previous = m.glyph;
    }
    if (wrapped) continue;
    // Runs for the end of the text as well as for a line break, so m_lines is never empty, which
    // Layout's size() - 1 relies on. "a" with a line break after it gives a second, empty line.
    m_lines.push_back(Line{begin, i, 0});
    if (i >= n) break;
    begin = i + 1;  // past the line break
  }
  // Measured after trimming, so spaces dropped at a wrap do not shift centred or right-aligned
  // lines.
  for (Line& line : m_lines) line.width = measure(line.begin, line.end, scale);
}

void TrueTypeFont::Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                          std::vector<GlyphQuad>& out) {
  const float size = style.size;
  if (!(size > 0) || !std::isfinite(size) || text.empty()) return;

  // A page that the registry lost (cleared under us) resets the atlas.
  for (std::size_t p = 0; p < m_pages.size(); ++p) {
    const Image* image = m_textures.Get(m_pageIds[p]);
    if (!image || image->width != kPageWidth || image->height != m_pages[p].height) {
      // Cached bitmaps name pages by index, so they must go with the pages. Metrics depend on the
      // font alone and stay.
      m_pages.clear();
      m_pageIds.clear();
      m_bitmaps.clear();
      ++m_generation;
      break;
    }
  }

  ParseMarkup(text, style.colour, m_chars);
  const float scale = scaleFor(size);
  // Bitmaps come in whole sizes and toBox stretches them to the wanted one: 18.4 is rasterised at
  // 18 and scaled by about 1.022. Advances use the exact size.
  const int rasterSize = std::clamp(static_cast<int>(std::lround(size)), 1, kMaxRasterSize);
  const float toBox = size / static_cast<float>(rasterSize);

  // Rasterise first: a page that grows changes the uvs of every glyph on it,
  // so none is computed until all glyphs of this text are in.
  for (const StyledChar& c : m_chars)
    if (c.code != '\n' && !Skipped(c.code) && !IsSpace(c.code)) bitmap(metrics(c.code).glyph, rasterSize);

  breakLines(scale, boxWidth, style.wrap);

  const float lineHeight = LineHeight(size, style.lineSpacing);
  const float blockHeight = static_cast<float>(m_lines.size() - 1) * lineHeight + size;
  // Relies on TextAlign listing its values in rows of three: LowerCenter is 7, so column 1 and row
  // 2.
  const auto align = static_cast<int>(style.align);
  const int column = align % 3, row = align / 3;  // left/centre/right, upper/middle/lower
  float top = 0;
  if (row == 1) top = (boxHeight - blockHeight) * 0.5f;
  if (row == 2) top = boxHeight - blockHeight;

  for (std::size_t l = 0; l < m_lines.size(); ++l) {
    const Line& line = m_lines[l];
    float x = 0;
    if (column == 1) x = (boxWidth - line.width) * 0.5f;
    if (column == 2) x = boxWidth - line.width;
    const float baseline = std::round(top + static_cast<float>(l) * lineHeight + static_cast<float>(m_ascent) * scale);
    int previous = -1;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const StyledChar& c = m_chars[i];
      if (Skipped(c.code)) continue;
      const Metrics& m = metrics(c.code);
      if (previous >= 0) x += kerningGlyphs(previous, m.glyph, scale);
      previous = m.glyph;
      const Bitmap& b = bitmap(m.glyph, rasterSize);
      if (b.w > 0 && !IsSpace(c.code)) {
        const float pageHeight = static_cast<float>(m_pages[b.page].height);
        GlyphQuad q;
        // Only the quad is rounded to whole pixels; x keeps its fraction, so rounding errors do
        // not add up along the line.
        q.x0 = std::round(x) + static_cast<float>(b.left) * toBox;
        q.y0 = baseline + static_cast<float>(b.top) * toBox;
        q.x1 = q.x0 + static_cast<float>(b.w) * toBox;
        q.y1 = q.y0 + static_cast<float>(b.h) * toBox;
        q.uv = UvRect{static_cast<float>(b.x) / kPageWidth, static_cast<float>(b.y) / pageHeight,
                      static_cast<float>(b.x + b.w) / kPageWidth, static_cast<float>(b.y + b.h) / pageHeight};
        q.page = m_pageIds[b.page];
        q.colour = c.colour;
        out.push_back(q);
      }
      // Characters without a quad, such as spaces, still move the pen.
      x += static_cast<float>(m.advance) * scale;
    }
  }
}

}  // namespace view
