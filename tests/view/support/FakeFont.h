#pragma once
// A font for tests: every character (UTF-8 code point) is one box of half
// the size wide and the size high, on the page given at construction, so a
// test can count and place glyphs exactly. Understands "<color=#rrggbb>" and
// "</color>" and the alignments; lines break only at '\n'. With growAtlas,
// laying out a text with a character not seen before moves the atlas
// generation, as a real font's growing page does.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "view/text/TextLayout.h"

namespace viewtest {

class FakeFont : public view::Font {
 public:
  explicit FakeFont(view::TextureId page = view::TextureId{7}) : m_page(page) {}
  void Layout(std::string_view text, const view::TextStyle& style, float boxWidth, float boxHeight,
              std::vector<view::GlyphQuad>& out) override;
  float Advance(std::string_view text, float size) override;
  std::uint32_t AtlasGeneration() const override { return m_generation; }
  int layouts = 0;  // how many times Layout ran
  bool growAtlas = false;

 private:
  view::TextureId m_page;
  std::uint32_t m_generation = 0;
  std::string m_seen;
};

}  // namespace viewtest
