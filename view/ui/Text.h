#pragma once
// A UI text: laid out by the frame's font in the node's rectangle. The
// layout is kept until the text, its style, its rectangle, its colour, the
// font or the font's atlas (a page grew: the uvs moved) change, so a steady
// label costs no layout per frame; a fade (alpha only) keeps it too.

#include <cstdint>
#include <string>
#include <vector>

#include "view/text/TextLayout.h"
#include "view/ui/Graphic.h"

namespace view {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string text) : Text() { m_text = std::move(text); }

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  TextStyle style;

  // The laid-out glyphs in box pixels (valid after a frame was built).
  const std::vector<GlyphQuad>& Glyphs() const { return m_glyphs; }

  void Prepare(const DrawEntity& entity, Font* font) override;
  void Emit(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const override;

 private:
  std::string m_text;
  // What the glyphs were laid out for.
  std::string m_laidText;
  TextStyle m_laidStyle;
  Vec2 m_laidSize;
  Color m_laidColour;
  Font* m_laidFont = nullptr;
  std::uint32_t m_laidAtlas = 0;
  bool m_laid = false;
  std::vector<GlyphQuad> m_glyphs;
};

}  // namespace view
