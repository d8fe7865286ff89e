/*
 * Turns a string into textured quads in two steps: Prepare lays the glyphs out and keeps them
 * while its inputs stay the same, and Emit turns the kept glyphs into draw items. Emit adds
 * nothing until a Prepare with both a font and a rectangle has run.
 */
#include "view/ui/Text.h"

namespace view {

namespace {
// Each style field that affects layout has to be compared here, otherwise a change to it leaves
// the old glyphs in place.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.align == b.align && a.colour == b.colour && a.lineSpacing == b.lineSpacing &&
         a.wrap == b.wrap;
}
}  // namespace

void Text::Prepare(const DrawEntity& entity, Font* font) {
  if (!font || !entity.rect) {
    m_glyphs.clear();
    m_laid = false;
    return;
  }
  const Color rgb{colour.r, colour.g, colour.b, 1};
  const std::uint32_t atlas = font->AtlasGeneration();
  if (m_laid && m_laidFont == font && m_laidAtlas == atlas && m_laidText == m_text && SameStyle(m_laidStyle, style) &&
      m_laidSize == entity.rect->size && m_laidColour == rgb)
    return;
  m_laidText = m_text;
  m_laidStyle = style;
  m_laidSize = entity.rect->size;
  m_laidColour = rgb;
  m_laidFont = font;
  m_laid = true;
  TextStyle laid = style;
  // Untagged glyphs take the text's colour; tags replace it. Alpha is the
  // graphic's and applies at drawing, so fading keeps the layout.
  laid.colour = style.colour * rgb;
  laid.colour.a = 1;
  m_glyphs.clear();
  font->Layout(m_text, laid, entity.rect->size.x, entity.rect->size.y, m_glyphs);
  m_laidAtlas = font->AtlasGeneration();  // this layout may have grown a page itself
}

void Text::Emit(const DrawContext& context, const DrawEntity& entity, std::vector<DrawItem>& out) const {
  if (!entity.rect || !m_laid) return;
  const Vec2 min = RectMin(*entity.rect);
  const float top = min.y + entity.rect->size.y;
  const float alpha = colour.a * style.colour.a;
  for (const GlyphQuad& g : m_glyphs) {
    DrawItem& item = NewItem(context, entity, out);
    item.texture = g.page;
    item.colour = g.colour;
    item.colour.a *= alpha;
    // Glyph y runs down from the top of the box, local y runs up, so the lower corner comes from
    // y1. With top 20, y0 5 and y1 15 the quad spans y 5 to 15.
    const Vec3 corner = TransformPoint(entity.world, {min.x + g.x0, top - g.y1, 0});
    const Vec3 right = TransformVector(entity.world, {g.x1 - g.x0, 0, 0});
    const Vec3 up = TransformVector(entity.world, {0, g.y1 - g.y0, 0});
    item.quad = MakeQuad(corner, right, up, g.uv);
  }
}

}  // namespace view
