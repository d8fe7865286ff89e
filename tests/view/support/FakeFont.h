#pragma once
// A font for tests: every character (UTF-8 code point) is one box of half
// the size wide and the size high, on the page given at construction, so a
// test can count and place glyphs exactly. Understands "<color=#rrggbb>" and
// "</color>" and the alignments; lines break only at '\n'.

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
  int layouts = 0;  // how many times Layout ran

 private:
  view::TextureId m_page;
};

}  // namespace viewtest
