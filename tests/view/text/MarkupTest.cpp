// Colour tags and UTF-8 decoding, as the layout reads text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/text/Markup.h"

namespace view {
namespace {

// The alpha of 0.8 shows where a colour's alpha comes from: a six-digit or named colour keeps 0.8,
// while an eight-digit one brings its own, as 40 hex gives 64 / 255.
constexpr Color kBase{0.5f, 0.5f, 0.5f, 0.8f};
constexpr Color kRed{1, 0, 0, 0.8f};
constexpr Color kGreen{0, 1, 0, 0.8f};

std::u32string Codes(const std::vector<StyledChar>& chars) {
  std::u32string s;
  for (const StyledChar& c : chars) s += c.code;
  return s;
}

TEST(Markup, ColourTagsColourWhatTheyEnclose) {
  const struct {
    const char* text;
    std::u32string codes;
    // One colour for each character that comes out. A tag left as text counts in full:
    // <color=crimson> is 15 characters, and the r after it makes 16.
    std::vector<Color> colours;
  } cases[] = {
      {"a<color=#ff0000>b</color>c", U"abc", {kBase, kRed, kBase}},
      {"<color=#FF0000>x<color=#00ff00>y</color>z</color>w", U"xyzw", {kRed, kGreen, kRed, kBase}},
      {"<color=#ff000040>h</color>", U"h", {Color{1, 0, 0, 64.0f / 255}}},
      {"<color=#ff0000>unclosed", U"unclosed", std::vector<Color>(8, kRed)},
      {"stray</color>x", U"strayx", std::vector<Color>(6, kBase)},
      // Not a tag we know: shown as it stands.
      {"<color=crimson>r", U"<color=crimson>r", std::vector<Color>(16, kBase)},
      {"<color=Red>r", U"<color=Red>r", std::vector<Color>(12, kBase)},
      // The names rich text knows, with the base's alpha.
      {"<color=red>r</color><color=white>w</color>", U"rw", {kRed, Color{1, 1, 1, 0.8f}}},
      {"<color=blue>-3</color>", U"-3", {Color{0, 0, 1, 0.8f}, Color{0, 0, 1, 0.8f}}},
      {"<color=green>+</color>", U"+", {Color{0, 128.0f / 255, 0, 0.8f}}},
      {"<color=#12345>q", U"<color=#12345>q", std::vector<Color>(15, kBase)},
      {"<b>b</b>", U"<b>b</b>", std::vector<Color>(8, kBase)},
      {"<color=#ff0000", U"<color=#ff0000", std::vector<Color>(14, kBase)},
      {"<color=#ff0000>确定</color>", U"确定", {kRed, kRed}},
  };
  // Shared by all cases, so the size checks also show that ParseMarkup replaces the earlier
  // contents and does not append to them.
  std::vector<StyledChar> out;
  for (const auto& c : cases) {
    ParseMarkup(c.text, kBase, out);
    EXPECT_EQ(Codes(out), c.codes) << c.text;
    ASSERT_EQ(out.size(), c.colours.size()) << c.text;
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].colour, c.colours[i]) << c.text << " #" << i;
  }
}

// Closing tags restore the colour that was in force before their opening tag, so y gets the base
// colour back only after all forty levels are undone.
TEST(Markup, DeepNestingPairsUpAgain) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "<color=#00ff00>";
  text += "x";
  for (int i = 0; i < 40; ++i) text += "</color>";
  text += "y";
  std::vector<StyledChar> out;
  ParseMarkup(text, kBase, out);
  ASSERT_EQ(Codes(out), U"xy");
  EXPECT_EQ(out[0].colour, kGreen);
  EXPECT_EQ(out[1].colour, kBase);
}

// In the broken sequences each rejected byte gives its own U+FFFD: two for the cut-short
// character, three for the surrogate, four past the end of the range. The literal "a\xff" "b" is
// in two pieces because a hex escape would otherwise take the b as another digit.
TEST(Markup, BrokenUtf8ReadsAsReplacementCharacters) {
  const struct {
    std::string bytes;
    std::u32string codes;
  } cases[] = {
      {"\xe7\xa1\xae", U"确"},
      {"\xf0\x9f\x98\x80", U"\U0001F600"},
      {"a\xff" "b", U"a\uFFFDb"},
      {"\xe7\xa1", U"\uFFFD\uFFFD"},            // cut short
      {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  std::vector<StyledChar> out;
  for (const auto& c : cases) {
    ParseMarkup(c.bytes, kBase, out);
    EXPECT_EQ(Codes(out), c.codes);
  }
}

}  // namespace
}  // namespace view
