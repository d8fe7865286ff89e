// Text laid out with the client's CJK font: boxes, colours, alignment,
// advances, wrapping, the atlas, and a font that is not there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/view/support/LogCapture.h"
#include "view/text/TrueTypeFont.h"

namespace view {
namespace {

// Starts inside out, so the first glyph replaces all four bounds through min and max. With no
// glyphs the bounds stay inverted and Empty() is true.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  float Cx() const { return (x0 + x1) / 2; }
  float Cy() const { return (y0 + y1) / 2; }
};

Box BoundsOf(const std::vector<GlyphQuad>& glyphs) {
  Box b;
  for (const GlyphQuad& g : glyphs) {
    b.x0 = std::min(b.x0, g.x0), b.y0 = std::min(b.y0, g.y0);
    b.x1 = std::max(b.x1, g.x1), b.y1 = std::max(b.y1, g.y1);
  }
  return b;
}

class Text : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests can use m_font without
  // checking it.
  void SetUp() override {
    std::string error;
    m_font = TrueTypeFont::Open(Font::DefaultPath(), m_textures, &error);
    ASSERT_TRUE(m_font) << error << " (the set-up script installs fonts-wqy-microhei)";
  }
  std::vector<GlyphQuad> Lay(std::string_view text, TextStyle style = {}, float w = 400, float h = 200) {
    std::vector<GlyphQuad> out;
    m_font->Layout(text, style, w, h, out);
    return out;
  }
  // Opaque pixels of the page under a glyph's uv rectangle.
  int InkUnder(const GlyphQuad& g) const {
    // A page missing from the registry gives -1, which fails every "more than 10" check instead of
    // passing for a blank glyph.
    const Image* page = m_textures.Get(g.page);
    if (!page) return -1;
    int ink = 0;
    // Scales the uv rectangle back to whole pixels, with the right and bottom ends excluded. The +
    // 3 picks the alpha byte of each four-byte pixel, and each comparison adds 0 or 1.
    for (int y = static_cast<int>(g.uv.v0 * page->height); y < static_cast<int>(g.uv.v1 * page->height); ++y)
      for (int x = static_cast<int>(g.uv.u0 * page->width); x < static_cast<int>(g.uv.u1 * page->width); ++x)
        ink += page->rgba[(static_cast<std::size_t>(y) * page->width + x) * 4 + 3] > 128;
    return ink;
  }
  // Declared before the font, which is opened on this registry, so that it is destroyed after the
  // font.
  TextureRegistry m_textures;
  std::unique_ptr<TrueTypeFont> m_font;
};

TEST_F(Text, TheBattlesChineseTextsRenderIntoTheAtlas) {
  for (const char* text : {"确定", "确定要退出战斗吗？"}) {
    const std::vector<GlyphQuad> glyphs = Lay(text);
    const Box box = BoundsOf(glyphs);
    ASSERT_FALSE(box.Empty()) << text;
    // Each glyph's uv rectangle covers inked pixels of its page.
    for (const GlyphQuad& g : glyphs) EXPECT_GT(InkUnder(g), 10) << text;
  }
  // Counts glyphs, not bytes: each of these characters takes three bytes in UTF-8, so the first
  // string is six bytes long and still gives two quads.
  EXPECT_EQ(Lay("确定").size(), 2u);
  EXPECT_EQ(Lay("确定要退出战斗吗？").size(), 9u);
}

TEST_F(Text, ColourTagsColourTheRightGlyphs) {
  TextStyle style;
  style.colour = Color{1, 1, 1, 1};
  const std::vector<GlyphQuad> glyphs = Lay("a<color=#ff0000>确 定</color>b", style);
  ASSERT_EQ(glyphs.size(), 4u);  // the space draws nothing
  EXPECT_EQ(glyphs[0].colour, (Color{1, 1, 1, 1}));
  EXPECT_EQ(glyphs[1].colour, (Color{1, 0, 0, 1}));
  EXPECT_EQ(glyphs[2].colour, (Color{1, 0, 0, 1}));
  EXPECT_EQ(glyphs[3].colour, (Color{1, 1, 1, 1}));
  // The tags take no room: the same text untagged lies in the same places.
  const std::vector<GlyphQuad> plain = Lay("a确 定b", style);
  ASSERT_EQ(plain.size(), 4u);
  // Compared exactly: both strings should go through the same positions, so even a one-pixel shift
  // would mean that a tag took up room.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(plain[i].x0, glyphs[i].x0);
}

TEST_F(Text, AlignmentMovesTheBoxWithinItsFrame) {
  const float w = 500, h = 300;
  TextStyle style;
  style.size = 40;
  style.align = TextAlign::UpperLeft;
  const Box reference = BoundsOf(Lay("确定", style, w, h));
  // This is the width of the ink, not of the advances that alignment works with, which is why the
  // horizontal tolerance below is wider than the vertical one.
  const float textW = reference.x1 - reference.x0;
  const float blockH = 40;  // one line: ascent to descent
  // Shifts follow from the room left over. With h = 300 and a 40 px line, the middle rows move
  // down by (300 - 40) / 2 = 130 and the lower rows by 260.
  const struct {
    TextAlign align;
    float dx, dy;  // expected shift from upper-left
  } cases[] = {
      {TextAlign::UpperLeft, 0, 0},
      {TextAlign::UpperCenter, (w - textW) / 2, 0},
      {TextAlign::UpperRight, w - textW, 0},
      {TextAlign::MiddleLeft, 0, (h - blockH) / 2},
      {TextAlign::MiddleCenter, (w - textW) / 2, (h - blockH) / 2},
      {TextAlign::MiddleRight, w - textW, (h - blockH) / 2},
      {TextAlign::LowerLeft, 0, h - blockH},
      {TextAlign::LowerCenter, (w - textW) / 2, h - blockH},
      {TextAlign::LowerRight, w - textW, h - blockH},
  };
  for (const auto& c : cases) {
    style.align = c.align;
    const Box box = BoundsOf(Lay("确定", style, w, h));
    // Glyphs snap to whole pixels, and the ink is narrower than the advances.
    EXPECT_NEAR(box.x0 - reference.x0, c.dx, 3.0f) << static_cast<int>(c.align);
    EXPECT_NEAR(box.y0 - reference.y0, c.dy, 1.0f) << static_cast<int>(c.align);
  }
}

TEST_F(Text, AdvanceIsTheSumOfGlyphAdvancesPlusKerning) {
  for (float size : {12.0f, 24.0f, 33.5f}) {
    for (const char* pair : {"ab", "AV", "To", "确定"}) {
      std::string_view s(pair);
      // Splits between the two characters, not in the middle of one. A two-byte string is a Latin
      // pair, cut after byte 1; the Chinese pair has six bytes and is cut after byte 3.
      const std::size_t split = s.size() == 2 ? 1 : 3;
      const std::string left(s.substr(0, split)), right(s.substr(split));
      const char32_t a = split == 1 ? static_cast<char32_t>(s[0]) : U'确';
      const char32_t b = split == 1 ? static_cast<char32_t>(s[1]) : U'定';
      EXPECT_FLOAT_EQ(m_font->Advance(pair, size),
                      m_font->Advance(left, size) + m_font->Advance(right, size) + m_font->Kerning(a, b, size))
          << pair << " at " << size;
    }
    EXPECT_FLOAT_EQ(m_font->Advance("<color=#ff0000>ab</color>", size), m_font->Advance("ab", size));
    // The join between the two halves adds one more pair, b followed by a, so its kerning is
    // counted once. The sums are added in a different order, hence a tolerance in place of
    // EXPECT_FLOAT_EQ.
    EXPECT_NEAR(m_font->Advance("abab", size) , 2 * m_font->Advance("ab", size) + m_font->Kerning('b', 'a', size), 1e-3);
  }
  EXPECT_GT(m_font->Advance("确定", 24), 40.0f) << "two full-width characters at 24 px";
  EXPECT_EQ(m_font->Advance("", 24), 0.0f);
  EXPECT_EQ(m_font->Advance("ab", 0), 0.0f);
  // Size zero and NaN must both give a plain 0, since a NaN returned here would spread into every
  // position computed from it.
  EXPECT_EQ(m_font->Advance("ab", std::nanf("")), 0.0f);
}

TEST_F(Text, ALineIsAsWideAsItsAdvance) {
  TextStyle style;
  style.align = TextAlign::UpperRight;
  const float width = 600;
  const char* text = "Hello, 确定";
  const std::vector<GlyphQuad> right = Lay(text, style, width);
  style.align = TextAlign::UpperLeft;
  const std::vector<GlyphQuad> left = Lay(text, style, width);
  // The checks below index the first glyph of both layouts, and comparing them makes sense only if
  // both drew the same glyphs.
  ASSERT_EQ(right.size(), left.size());
  // Right alignment shifts by exactly the room the advance leaves (give or take snapping).
  EXPECT_NEAR(right[0].x0 - left[0].x0, width - m_font->Advance(text, style.size), 1.0f);
}

TEST_F(Text, WrappingKeepsLinesInsideTheBox) {
  TextStyle style;
  style.size = 20;
  const float width = 120;
  const struct {
    const char* text;
    // A lower bound, not an exact count, so the test does not depend on the precise advances of
    // the font.
    std::size_t minLines;
  } cases[] = {
      {"the quick brown fox jumps over the lazy dog", 3},
      {"确定要退出战斗吗？确定要退出战斗吗？", 2},
      {"averyveryverylongwordwithoutanyspaceatall", 2},
  };
  for (const auto& c : cases) {
    const std::vector<GlyphQuad> glyphs = Lay(c.text, style, width, 400);
    ASSERT_FALSE(glyphs.empty());
    // Collects one entry per line, using glyph bottoms. A bottom within half the text size of a
    // kept one, 10 px here, belongs to the same line, so descenders such as those of q and y do
    // not count as lines of their own.
    std::vector<float> tops;
    for (const GlyphQuad& g : glyphs) {
      // One pixel of slack for glyphs snapped to whole pixels.
      EXPECT_LE(g.x1, width + 1) << c.text;
      const float top = std::round(g.y1);
      if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::abs(t - top) < style.size / 2; }))
        tops.push_back(top);
    }
    EXPECT_GE(tops.size(), c.minLines) << c.text;
  }
  // Without wrapping the same text stays on one line and runs past the box.
  style.wrap = false;
  const Box one = BoundsOf(Lay("the quick brown fox jumps over the lazy dog", style, width, 400));
  EXPECT_GT(one.x1, width);
  // At size 20 the ink must span less than 30 px from top to bottom, which two stacked lines would
  // exceed.
  EXPECT_LT(one.y1 - one.y0, style.size * 1.5f);
}

TEST_F(Text, ClosingPunctuationNeverStartsALine) {
  TextStyle style;
  style.size = 20;
  // Find a width that would put the question mark first on the second line.
  const float width = m_font->Advance("确定要退出战斗吗", style.size) + 1;
  const std::vector<GlyphQuad> glyphs = Lay("确定要退出战斗吗？", style, width, 200);
  ASSERT_EQ(glyphs.size(), 9u);
  const float firstLine = glyphs.front().y1;
  EXPECT_GT(glyphs[8].y1, firstLine) << "the mark wrapped";
  EXPECT_GT(glyphs[7].y1, firstLine) << "and took the character before it along";
}

TEST_F(Text, LineBreaksStackLinesByTheLineHeight) {
  TextStyle style;
  style.size = 30;
  style.lineSpacing = 1.5f;
  const std::vector<GlyphQuad> glyphs = Lay("确\n定", style);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_NEAR(glyphs[1].y0 - glyphs[0].y0, m_font->LineHeight(30, 1.5f), 1.0f);
  EXPECT_NEAR(glyphs[1].x0, glyphs[0].x0, 1.0f);
}

TEST_F(Text, AFullPageGrowsThenGivesWayToANewOne) {
  TextStyle style;
  style.size = 120;
  std::string many;
  // Every character in this range takes three bytes in UTF-8. U+4E00 becomes E4 B8 80: 0xE0 | 4,
  // 0x80 | 0x38, 0x80 | 0. The fourth array element ends the string for the append.
  for (char32_t c = 0x4E00; c < 0x4E00 + 160; ++c) {  // 160 distinct ideographs
    char utf8[4] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F)), 0};
    many += utf8;
  }
  // Read before the layout, because the test looks for a change made during that single call.
  const std::uint32_t before = m_font->AtlasGeneration();
  const std::vector<GlyphQuad> glyphs = Lay(many, style, 4000, 4000);
  EXPECT_GT(m_font->AtlasGeneration(), before) << "the first page grew";
  EXPECT_GE(m_font->Pages().size(), 2u) << "and a second page opened";
  const Image* first = m_textures.Get(m_font->Pages()[0]);
  ASSERT_TRUE(first);
  // The first page must have reached its full height, so the second page was opened because there
  // was no more room to grow.
  EXPECT_EQ(first->height, TrueTypeFont::kMaxPageHeight);
  // Every uv laid out in that same call still spans its own glyph's pixels
  // on the page as it is now, and covers ink.
  for (const GlyphQuad& g : glyphs) {
    // The page is fetched after the layout, at its final height. A uv still scaled to an earlier
    // height would fail: 100 px on a 1024 px page spans 0.0977, which reads as 200 px once the
    // page is 2048 high.
    const Image* page = m_textures.Get(g.page);
    ASSERT_TRUE(page);
    EXPECT_NEAR((g.uv.v1 - g.uv.v0) * static_cast<float>(page->height), g.y1 - g.y0, 0.01f);
    EXPECT_NEAR((g.uv.u1 - g.uv.u0) * static_cast<float>(page->width), g.x1 - g.x0, 0.01f);
    EXPECT_GT(InkUnder(g), 10);
  }
}

TEST_F(Text, HugeSizesDrawFromABoundedRaster) {
  TextStyle style;
  style.size = 2000;
  const std::vector<GlyphQuad> glyphs = Lay("确", style, 4000, 4000);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_GT(glyphs[0].x1 - glyphs[0].x0, 1000.0f) << "drawn at the size asked";
  const Image* page = m_textures.Get(glyphs[0].page);
  // The quad is over 1000 px wide while its source on the page stays near kMaxRasterSize, so the
  // glyph is stretched when drawn. The extra 2 px leave room for a margin around it.
  EXPECT_LT((glyphs[0].uv.u1 - glyphs[0].uv.u0) * page->width, TrueTypeFont::kMaxRasterSize + 2.0f);
}

TEST_F(Text, NothingToDrawIsNotAnError) {
  TextStyle style;
  EXPECT_TRUE(Lay("", style).empty());
  EXPECT_TRUE(Lay("   \n  ", style).empty());
  style.size = 0;
  EXPECT_TRUE(Lay("确定", style).empty());
  style.size = -5;
  EXPECT_TRUE(Lay("确定", style).empty());
}

TEST_F(Text, ARegistryClearedUnderTheFontStartsTheAtlasAgain) {
  Lay("确定");
  // Removes the pages behind the font's back. Glyph positions remembered from the first layout
  // would now point at a page that no longer exists, so the second layout has to produce a page
  // the registry knows.
  m_textures.Clear();
  const std::vector<GlyphQuad> glyphs = Lay("确定");
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_TRUE(m_textures.Get(glyphs[0].page));
}

TEST(FontFile, AMissingOrBrokenFontLogsOneLineAndDrawsNothing) {
  const std::filesystem::path junk = std::filesystem::temp_directory_path() / "ostrelle_not_a_font.ttf";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before Load
  // reads the file.
  std::ofstream(junk, std::ios::binary) << std::string(4096, 'x');
  // Three ways to fail: a path that does not exist, a file that is no font, and a directory.
  for (const std::string& path : {std::string("/nonexistent/wqy.ttc"), junk.string(), std::string("/tmp")}) {
    testing::LogCapture log;
    TextureRegistry textures;
    EXPECT_FALSE(Font::Load(path, textures)) << path;
    // Fatal, because the next check reads Lines()[0].
    ASSERT_EQ(log.Lines().size(), 1u) << path;
    EXPECT_NE(log.Lines()[0].find(path), std::string::npos);
  }
  std::filesystem::remove(junk);
}

}  // namespace
}  // namespace view
