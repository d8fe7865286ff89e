/*
 * Turns a text into one box per character for tests. A parser strips the colour tags and pairs
 * each character with the colour open at that point; layout then splits the result at newlines and
 * aligns each line on its own. Measuring uses the same parser, so tags add no width there either.
 */
#include "tests/view/support/FakeFont.h"

#include <cstdlib>
#include <string>

namespace viewtest {

namespace {

struct Char {
  bool newline = false;
  view::Color colour;
};

// The characters of a text with their colours; tags removed.
std::vector<Char> Characters(std::string_view text, view::Color base) {
  std::vector<Char> out;
  // The base colour stays at the bottom, so an unmatched closing tag leaves a colour to read.
  std::vector<view::Color> stack{base};
  for (std::size_t i = 0; i < text.size();) {
    // Eight characters of prefix, six hex digits and '>' make 15. A tag that doesn't fit this
    // falls through and is laid out as plain characters.
    if (text.compare(i, 8, "<color=#") == 0 && i + 15 <= text.size() && text[i + 14] == '>') {
      const unsigned long v = std::strtoul(std::string(text.substr(i + 8, 6)).c_str(), nullptr, 16);
      stack.push_back({((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, 1});
      i += 15;
      continue;
    }
    if (text.compare(i, 8, "</color>") == 0) {
      if (stack.size() > 1) stack.pop_back();
      i += 8;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: "确" starts with 0xE7, so three bytes become one box.
    const std::size_t len = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    out.push_back({text[i] == '\n', stack.back()});
    i += len;
  }
  return out;
}

}  // namespace

// Appends to `out` without clearing it.
void FakeFont::Layout(std::string_view text, const view::TextStyle& style, float boxWidth, float boxHeight,
                      std::vector<view::GlyphQuad>& out) {
  ++layouts;
  if (growAtlas)
    for (char c : text)
      if (m_seen.find(c) == std::string::npos) {
        m_seen.push_back(c);
        ++m_generation;
      }
  const auto chars = Characters(text, style.colour);
  const float w = style.size / 2, h = style.size;
  std::vector<std::vector<const Char*>> lines(1);
  for (const Char& c : chars) {
    if (c.newline) lines.emplace_back();
    else lines.back().push_back(&c);
  }
  // Alignment values count row by row, three columns each: 4 gives column 1, row 1, centred both
  // ways.
  const int column = static_cast<int>(style.align) % 3, row = static_cast<int>(style.align) / 3;
  const float total = h * style.lineSpacing * static_cast<float>(lines.size());
  const float top = row == 0 ? 0 : row == 1 ? (boxHeight - total) / 2 : boxHeight - total;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const float width = w * static_cast<float>(lines[l].size());
    const float left = column == 0 ? 0 : column == 1 ? (boxWidth - width) / 2 : boxWidth - width;
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      view::GlyphQuad g;
      g.x0 = left + w * static_cast<float>(i);
      g.x1 = g.x0 + w;
      g.y0 = top + h * style.lineSpacing * static_cast<float>(l);
      g.y1 = g.y0 + h;
      g.page = m_page;
      g.colour = lines[l][i]->colour;
      out.push_back(g);
    }
  }
}

float FakeFont::Advance(std::string_view text, float size) {
  return size / 2 * static_cast<float>(Characters(text, {}).size());
}

}  // namespace viewtest
