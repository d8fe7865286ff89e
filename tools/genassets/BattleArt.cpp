// The battle screen's button art: a round button face and white glyphs
// drawn over it (pause, play, fast forward with the speed, close, help,
// info, surrender flag, settings gear, the score list).

#include <cmath>
#include <numbers>
#include <string>

#include "tools/genassets/Art.h"
#include "tools/genassets/PixelFont.h"
#include "tools/genassets/TipArt.h"

namespace genassets {
namespace {

// The glyph coordinates below are plain pixel numbers for a 96 by 96 canvas, and kMid is its
// centre. Changing this size alone would leave them all off centre.
constexpr int kIcon = 96;
constexpr Rgba kGlyph = Rgb(245, 245, 240);
const Point kMid{48, 48};

// Both triangles have the same shape, the second shifted 26 pixels to the right. Taking half the
// text's width off 78 centres the digit on that column.
void FastForward(Canvas& c, int speed) {
  c.Fill(Polygon({{18, 26}, {46, 44}, {18, 62}}), kGlyph);
  c.Fill(Polygon({{44, 26}, {72, 44}, {44, 62}}), kGlyph);
  const std::string digit = std::to_string(speed);
  const int scale = 3;
  DrawDigits(c, digit, 78 - TextWidth(digit, scale) / 2, 62, scale, kGlyph);
}

// The hook of a question mark as short strokes along an arc, then its stem
// and dot (y grows downwards).
void QuestionMark(Canvas& c) {
  // The arc starts at the left end, angle pi, and turns by 0.14 pi per stroke up to 2.4 pi. As y
  // grows downwards, it runs from (34, 36) over the top at y 22 and round to about (52, 49), where
  // the stem takes over.
  const Point centre{48, 36};
  Point last{centre.x - 14, centre.y};
  for (int i = 1; i <= 10; ++i) {
    const float a = std::numbers::pi_v<float> * (1.0f + 1.4f * static_cast<float>(i) / 10.0f);
    const Point next{centre.x + 14 * std::cos(a), centre.y + 14 * std::sin(a)};
    c.Fill(Segment(last, next, 5), kGlyph);
    // Each stroke begins where the previous one ended, which keeps the hook free of gaps.
    last = next;
  }
  c.Fill(Segment(last, {48, 58}, 5), kGlyph);
  c.Fill(Disc({48, 72}, 5), kGlyph);
}

void Gear(Canvas& c) {
  c.Fill(Ring(kMid, 18, 7), kGlyph);
  // Eight teeth stand 45 degrees apart, each reaching from radius 22 to 32: tooth 0 runs from (70,
  // 48) to (80, 48), tooth 2 from (48, 70) to (48, 80).
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    const Point from{48 + 22 * std::cos(a), 48 + 22 * std::sin(a)};
    const Point to{48 + 32 * std::cos(a), 48 + 32 * std::sin(a)};
    c.Fill(Segment(from, to, 5), kGlyph);
  }
}

}  // namespace

// Each name here has a branch in BattleIcon, the three fast-forward names sharing one. A name
// added without a branch would yield a canvas with nothing drawn on it.
const std::array<const char*, 12>& BattleIconNames() {
  static const std::array<const char*, 12> names = {
      "battle_button", "battle_pause", "battle_play",      "battle_fastforward1", "battle_fastforward2",
      "battle_fastforward3", "battle_close", "battle_help", "battle_info",         "battle_surrender",
      "battle_setup",  "battle_detail"};
  return names;
}

Canvas BattleIcon(std::string_view name) {
  Canvas c(kIcon, kIcon);
  if (name == "battle_button") {
    c.FillRimmed(Disc(kMid, 46), Rgb(36, 44, 56, 0.92f), 4);
    c.Fill(Ring(kMid, 44, 1.5f), Rgb(200, 190, 160, 0.9f));
  } else if (name == "battle_pause") {
    c.Fill(Box({36, 48}, 7, 22, 2), kGlyph);
    c.Fill(Box({60, 48}, 7, 22, 2), kGlyph);
  } else if (name == "battle_play") {
    c.Fill(Polygon({{32, 24}, {72, 48}, {32, 72}}), kGlyph);
  } else if (name.starts_with("battle_fastforward")) {
    // The speed is the name's last character, so "battle_fastforward2" gives 2. This works for a
    // single digit, and the name must end in one.
    FastForward(c, name.back() - '0');
  } else if (name == "battle_close") {
    c.Fill(Segment({28, 28}, {68, 68}, 6), kGlyph);
    c.Fill(Segment({68, 28}, {28, 68}, 6), kGlyph);
  } else if (name == "battle_help") {
    QuestionMark(c);
  } else if (name == "battle_info") {
    c.Fill(Disc({48, 26}, 6), kGlyph);
    c.Fill(Box({48, 56}, 6, 18, 2), kGlyph);
  } else if (name == "battle_surrender") {
    c.Fill(Segment({30, 20}, {30, 78}, 3.5f), kGlyph);
    c.Fill(Polygon({{33, 22}, {72, 32}, {33, 48}}), kGlyph);
  } else if (name == "battle_setup") {
    Gear(c);
  } else if (name == "battle_detail") {
    // The rows lie at y 30, 48 and 66, evenly around the canvas centre.
    for (int row = 0; row < 3; ++row) {
      const float y = 30 + 18 * static_cast<float>(row);
      c.Fill(Disc({26, y}, 4), kGlyph);
      c.Fill(Box({54, y}, 20, 4, 2), kGlyph);
    }
  }
  return c;
}

}  // namespace genassets

// ---- Image tips ----

namespace genassets {

const std::array<const char*, 8>& TipNames() {
  static const std::array<const char*, 8> names = {"bt_tips_1", "bt_tips_2", "bt_tips_3", "bt_tips_4",
                                                   "bt_tips_5", "bt_tips_6", "bt_surrender_1", "bt_surrender_2"};
  return names;
}

Canvas TipBanner(std::string_view name) {
  Canvas c(360, 72);
  c.FillRimmed(Box({180, 36}, 178, 34, 14), Rgb(28, 32, 40, 0.9f), 3);
  // The prefix alone picks the colour and the symbol, so a new surrender tip needs no change here.
  const bool surrender = name.starts_with("bt_surrender");
  const Rgba mark = surrender ? Rgb(235, 90, 80) : Rgb(250, 200, 70);
  // A warning triangle for the refusals, the flag for a surrender.
  if (surrender) {
    c.Fill(Segment({42, 14}, {42, 58}, 3), mark);
    c.Fill(Polygon({{45, 16}, {74, 24}, {45, 36}}), mark);
  } else {
    c.Fill(Polygon({{50, 12}, {74, 58}, {26, 58}}), mark);
    // Drawn after the triangle and in the banner's own red, green and blue values, so that the
    // exclamation mark looks cut out of it.
    c.Fill(Box({50, 38}, 3, 11, 1), Rgb(28, 32, 40));
    c.Fill(Disc({50, 52}, 3), Rgb(28, 32, 40));
  }
  // Searching from the end finds the last underscore: "bt_tips_4" gives "4". A name without one
  // would be passed on whole, because npos + 1 wraps to 0.
  const std::string_view number = name.substr(name.rfind('_') + 1);
  DrawDigits(c, number, 200 - TextWidth(number, 5) / 2, 18, 5, Rgb(245, 245, 240));
  return c;
}

}  // namespace genassets
