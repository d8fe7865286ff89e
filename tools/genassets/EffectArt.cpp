// Buttons, bars, ground decals, bullets and buff glyph tiles.

#include <cmath>
#include <string>

#include "tools/genassets/Art.h"

namespace genassets {

Canvas ButtonFace(Rgba colour) {
  Canvas canvas(kButtonWidth, kButtonHeight);
  const Point centre{kButtonWidth / 2.0f, kButtonHeight / 2.0f};
  // Half sizes one pixel short of the canvas leave room for the soft edge.
  canvas.FillRimmed(Box(centre, kButtonWidth / 2.0f - 1, kButtonHeight / 2.0f - 1, 14), colour, 4);
  return canvas;
}

Canvas BarBack() {
  Canvas canvas(128, 16);
  canvas.FillRimmed(Box({64, 8}, 63, 7, 3), Rgb(40, 40, 44, 0.85f), 2);
  return canvas;
}

Canvas BarFill(Rgba colour) {
  Canvas canvas(128, 16);
  // One pixel smaller on each side than the box of BarBack, so the dark rim still shows around a
  // full bar.
  canvas.Fill(Box({64, 8}, 62, 6, 2), colour);
  // A faint highlight above the middle line, from y 3 to 7, blended over the fill.
  canvas.Fill(Box({64, 5}, 60, 2, 1), Rgba{1, 1, 1, 0.3f});
  return canvas;
}

Canvas RingDecal(Rgba colour, bool filled) {
  Canvas canvas(256, 256);
  // The colour's own alpha is replaced by 0.2 here, while the ring keeps it. The disc goes first
  // so that the ring covers its edge.
  if (filled) canvas.Fill(Disc({128, 128}, 118), Rgba{colour.r, colour.g, colour.b, 0.2f});
  canvas.Fill(Ring({128, 128}, 120, 5), colour);
  return canvas;
}

Canvas BulletDot() {
  Canvas canvas(16, 16);
  // The half-transparent halo goes down first; the opaque core then replaces its middle.
  canvas.Fill(Disc({8, 8}, 7), Rgb(255, 220, 120, 0.5f));
  canvas.Fill(Disc({8, 8}, 4), Rgb(255, 250, 220));
  return canvas;
}

// Points along +x.
Canvas BulletArrow() {
  Canvas canvas(32, 8);
  canvas.Fill(Segment({3, 4}, {24, 4}, 1.1f), Rgb(150, 100, 50));
  // The head starts at x 22 and the shaft ends at 24, so the overlap hides the joint.
  canvas.Fill(Polygon({{22, 0.5f}, {31.5f, 4}, {22, 7.5f}}), Rgb(200, 200, 210));
  canvas.Fill(Polygon({{1, 1}, {6, 4}, {1, 7}}), Rgb(230, 230, 230));
  return canvas;
}

// A horizontal strip meant to be stretched along the beam, drawn additively.
Canvas BulletBeam() {
  Canvas canvas(64, 16);
  // The half width of 32 fills the 64-pixel canvas, so the ends are not faded and stretching
  // leaves no soft gap there. Two rows above and below stay empty.
  canvas.Fill(Box({32, 8}, 32, 6), Rgb(90, 160, 255, 0.45f));
  canvas.Fill(Box({32, 8}, 32, 2.5f), Rgb(230, 245, 255));
  return canvas;
}

const std::array<const char*, 10>& BuffGlyphs() {
  // These names must match the comparisons in BuffTile, where a name without a branch of its own
  // is drawn as stealth.
  static const std::array<const char*, 10> glyphs = {"shield", "haste", "slow",  "stun",  "poison",
                                                     "heal",   "attack", "freeze", "burn", "stealth"};
  return glyphs;
}

Canvas BuffTile(const std::string& glyph) {
  Canvas c(32, 32);
  c.Fill(Box({16, 16}, 15, 15, 5), Rgb(20, 24, 32, 0.75f));
  const Point m{16, 16};
  if (glyph == "shield") {
    c.Fill(Polygon({{16, 5}, {26, 9}, {24, 20}, {16, 27}, {8, 20}, {6, 9}}), Rgb(120, 180, 255));
  } else if (glyph == "haste" || glyph == "slow") {
    const Rgba colour = glyph == "haste" ? Rgb(110, 230, 110) : Rgb(250, 160, 60);
    const float dir = glyph == "haste" ? -1.0f : 1.0f;  // chevrons point up for haste
    for (float y : {12.0f, 20.0f}) {
      // Since y grows downwards, a dir of -1 puts the tip above the ends: for y 12 this stroke
      // runs from (8, 16) to (16, 8). With a dir of 1 it runs from (8, 8) to (16, 16).
      c.Fill(Segment({8, y - dir * 4}, {16, y + dir * 4}, 2), colour);
      c.Fill(Segment({16, y + dir * 4}, {24, y - dir * 4}, 2), colour);
    }
  } else if (glyph == "stun") {
    const Rgba yellow = Rgb(255, 220, 60);
    // Two opposed triangles overlap into a six-pointed star.
    c.Fill(Polygon({{16, 4}, {26, 22}, {6, 22}}), yellow);
    c.Fill(Polygon({{16, 28}, {6, 10}, {26, 10}}), yellow);
  } else if (glyph == "poison") {
    // The disc and the triangle merge into a drop; both are opaque, so their overlap does not
    // show.
    c.Fill(Disc({16, 19}, 7), Rgb(120, 220, 80));
    c.Fill(Polygon({{16, 4}, {22.5f, 16}, {9.5f, 16}}), Rgb(120, 220, 80));
  } else if (glyph == "heal") {
    c.Fill(Box(m, 3, 10), Rgb(90, 230, 120));
    c.Fill(Box(m, 10, 3), Rgb(90, 230, 120));
  } else if (glyph == "attack") {
    c.Fill(Segment({9, 23}, {24, 8}, 2.2f), Rgb(220, 220, 230));
    c.Fill(Segment({9, 16}, {16, 23}, 1.6f), Rgb(230, 180, 60));
  } else if (glyph == "freeze") {
    for (int k = 0; k < 3; ++k) {
      // Steps of 60 degrees: three lines through the centre make six arms. For k = 1 the line runs
      // from about (10.5, 6.5) to (21.5, 25.5).
      const float a = static_cast<float>(k) * 1.0471976f;
      c.Fill(Segment({16 - 11 * std::cos(a), 16 - 11 * std::sin(a)}, {16 + 11 * std::cos(a), 16 + 11 * std::sin(a)}, 1.6f),
             Rgb(170, 230, 255));
    }
  } else if (glyph == "burn") {
    c.Fill(Polygon({{16, 3}, {25, 19}, {16, 28}, {7, 19}}), Rgb(250, 120, 40));
    // The bright inner flame has to follow the outer one, which would hide it.
    c.Fill(Polygon({{16, 12}, {21, 21}, {16, 26}, {11, 21}}), Rgb(255, 220, 90));
  } else {  // stealth
    // Both shapes are translucent but lie apart, so no pixel is blended twice into a brighter
    // patch.
    c.Fill(Ring(m, 10, 1.5f), Rgb(200, 200, 220, 0.7f));
    c.Fill(Disc(m, 3), Rgb(200, 200, 220, 0.7f));
  }
  return c;
}

}  // namespace genassets

namespace genassets {

// Solid to its edges, so a bar stretched to a fraction ends exactly there.
Canvas SolidBar(Rgba colour) {
  Canvas canvas(64, 8);
  // A constant distance of -1 gives coverage 1 at every pixel, so no edge is softened.
  canvas.Fill([](float, float) { return -1.0f; }, colour);
  canvas.Fill(Box({32, 2}, 32, 1), Rgba{1, 1, 1, 0.25f});
  return canvas;
}

Canvas MaterialSwatch(Rgba colour) {
  Canvas canvas(16, 16);
  canvas.Fill(Box({8, 8}, 8, 8), Lighter(colour, 0.6f));
  // Two pixels smaller on each side, which leaves the lighter colour as a border.
  canvas.Fill(Box({8, 8}, 6, 6), colour);
  return canvas;
}

// Arrows up or down over a sword, a shield or a boot.
Canvas AttributeIcon(std::string_view name) {
  Canvas c(48, 48);
  // Only the "_up" ending is tested, so any other name gets a red arrow pointing down. The picture
  // goes by prefix, with the boot as the fallback: "atk_damage_up" is a sword with a green arrow
  // pointing up.
  const bool up = name.ends_with("_up");
  const Rgba arrow = up ? Rgb(90, 220, 100) : Rgb(230, 80, 60);
  c.Fill(Disc({24, 24}, 23), Rgb(30, 30, 40, 0.8f));
  if (name.starts_with("atk")) {
    c.Fill(Segment({12, 36}, {32, 14}, 3), Rgb(220, 220, 230));
    c.Fill(Segment({12, 26}, {22, 36}, 2.2f), Rgb(230, 180, 60));
  } else if (name.starts_with("defence")) {
    c.Fill(Polygon({{24, 8}, {36, 13}, {34, 28}, {24, 38}, {14, 28}, {12, 13}}), Rgb(120, 180, 255));
  } else {
    c.Fill(Box({20, 22}, 5, 12, 2), Rgb(190, 140, 90));
    c.Fill(Box({25, 33}, 10, 4, 2), Rgb(190, 140, 90));
  }
  const float dir = up ? -1.0f : 1.0f;
  // For up, the tip is at y 14 and the base at 26, with the stem from 25 to 35; for down, the tip
  // is at 34, the base at 22 and the stem from 13 to 23. The one-pixel overlap joins them.
  c.Fill(Polygon({{36, 24 + dir * 10}, {44, 24 - dir * 2}, {28, 24 - dir * 2}}), arrow);
  c.Fill(Box({36, 24 - dir * 6}, 2.5f, 5), arrow);
  return c;
}

}  // namespace genassets
