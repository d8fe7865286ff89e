// A label's width: the whole-pixel advance of each character at the font
// size, through the text layer's font.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/util/StringUtils.h"

namespace {

// ASCII advances 0.55 of the size, anything wider 1.02 of it; tags count
// as characters here since the label's text is measured as it stands.
class FakeFont final : public view::Font {
 public:
  void Layout(std::string_view, const view::TextStyle&, float, float, std::vector<view::GlyphQuad>&) override {}
  float Advance(std::string_view text, float size) override {
    asked.emplace_back(text);
    lastSize = size;
    return static_cast<unsigned char>(text[0]) < 0x80 ? 0.55f * size : 1.02f * size;
  }
  std::vector<std::string> asked;
  float lastSize = 0;
};

TEST(StringUtils, TheWidthIsTheSumOfWholePixelAdvancesPerCharacter) {
  FakeFont font;
  const struct {
    const char* text;
    int size;
    int width;
  } cases[] = {
      {"", 24, 0},
      {"abc", 24, 3 * 13},              // 13.2 each, whole pixels: 13
      {"ab", 25, 2 * 14},               // 13.75 rounds to 14 per character, not 27.5 for both
      {"金币", 20, 2 * 20},              // 20.4 each
      {"x金", 20, 11 + 20},
      {"\xF0\x9F\x98\x80", 20, 20},     // one character beyond 16 bits: one glyph
      {"a\xFF" "b", 20, 11 + 20 + 11},  // a stray byte: the replacement character
  };
  for (const auto& c : cases) EXPECT_EQ(app::StringUtils::getTotalLength(font, c.text, c.size), c.width) << c.text;
  font.asked.clear();
  app::StringUtils::getTotalLength(font, "x金", 18);
  EXPECT_EQ(font.asked, (std::vector<std::string>{"x", "金"}));
  EXPECT_EQ(font.lastSize, 18.0f);
}

}  // namespace
