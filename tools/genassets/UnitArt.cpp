/*
 * Draws a unit as a simple shape in its side's colour with its id printed on it. The unit's id and
 * kind pick the shape, the shape's parts are painted back to front in sizes relative to the
 * radius, and the id goes on last. The side colours come from one shared table, whose order other
 * code relies on.
 */
#include <cmath>
#include <string>

#include "tools/genassets/Art.h"
#include "tools/genassets/PixelFont.h"

namespace genassets {
namespace {

// Unit kinds as the tables number them.
constexpr int kSoldier = 1, kBuilding = 2, kMagic = 3, kHero = 4, kTreasure = 5, kArsenalTower = 7;
constexpr int kCrystalUnitId = 2001;  // a building by kind, drawn as the crystal

const Rgba kWhite = Rgb(255, 255, 255);
const Rgba kInk = Rgb(20, 20, 28);

}  // namespace

UnitShape ShapeOf(const UnitEntry& unit) {
  // Tested before the kind: by its kind the crystal is a building and would come out as a square.
  if (unit.id == kCrystalUnitId) return UnitShape::Diamond;
  switch (unit.type) {
    case kSoldier: return UnitShape::Disc;
    case kHero: return UnitShape::CrownedDisc;
    case kMagic: return UnitShape::Ring;
    case kTreasure: return UnitShape::Chest;
    case kArsenalTower: return UnitShape::Hexagon;
    case kBuilding:
    default: return UnitShape::Square;
  }
}

const char* ShapeName(UnitShape shape) {
  switch (shape) {
    case UnitShape::Disc: return "disc";
    case UnitShape::CrownedDisc: return "crowned disc";
    case UnitShape::Square: return "square";
    case UnitShape::Diamond: return "diamond";
    case UnitShape::Hexagon: return "hexagon";
    case UnitShape::Chest: return "chest";
    case UnitShape::Ring: return "ring";
  }
  return "square";
}

// The order is a contract: skeleton sheets and their flipbooks number their rows by it, and the
// generator picks blue as [0], red as [1] and gold as [2].
const std::array<Skin, 3>& Skins() {
  static const std::array<Skin, 3> skins = {
      Skin{"blue", Rgb(58, 120, 230)}, Skin{"red", Rgb(214, 58, 58)}, Skin{"gold", Rgb(232, 182, 40)}};
  return skins;
}

// Shapes scale with `radius` (52 on a unit sprite); the centre of a disc,
// square, diamond and hexagon is always plain skin colour.
void DrawUnitShape(Canvas& canvas, UnitShape shape, Point c, float radius, Rgba colour) {
  const float s = radius / 52.0f;
  // A radius of 52 gives s = 1 and a rim of 4; at radius 13 the rim would be 1, so the floor of 2
  // holds.
  const float rim = std::max(2.0f, 4.0f * s);
  switch (shape) {
    case UnitShape::Disc:
      canvas.FillRimmed(Disc(c, radius), colour, rim);
      canvas.Fill(Disc({c.x - 18 * s, c.y - 20 * s}, 10 * s), Rgba{1, 1, 1, 0.35f});
      break;
    case UnitShape::CrownedDisc: {
      // Moved down and shrunk by the same 8 * s, the body keeps its lowest point at c.y + radius
      // and makes room for the crown.
      const Point body{c.x, c.y + 8 * s};
      canvas.FillRimmed(Disc(body, radius - 8 * s), colour, rim);
      const Rgba crown = Rgb(255, 226, 110);
      canvas.FillRimmed(Box({c.x, c.y - 30 * s}, 24 * s, 6 * s, 2 * s), crown, rim * 0.6f);
      for (float dx : {-24.0f, 0.0f, 24.0f}) {
        const float tip = dx == 0 ? 58 : 50;
        canvas.FillRimmed(Polygon({{c.x + (dx - 9) * s, c.y - 32 * s}, {c.x + (dx + 9) * s, c.y - 32 * s},
                                   {c.x + dx * s, c.y - tip * s}}),
                          crown, rim * 0.6f);
      }
      break;
    }
    case UnitShape::Square:
      canvas.FillRimmed(Box(c, radius * 0.92f, radius * 0.92f, 8 * s), colour, rim);
      // Each battlement reaches 2 * s below the wall's top edge, so no gap shows between them.
      for (float dx : {-32.0f, 0.0f, 32.0f})
        canvas.FillRimmed(Box({c.x + dx * s, c.y - radius * 0.92f - 4 * s}, 8 * s, 6 * s, 1.5f * s), colour, rim * 0.6f);
      break;
    case UnitShape::Diamond:
      canvas.FillRimmed(Diamond(c, radius * 1.1f), colour, rim);
      canvas.Fill(Polygon({{c.x - 16 * s, c.y - 30 * s}, {c.x, c.y - 50 * s}, {c.x - 4 * s, c.y - 22 * s}}),
                  Rgba{1, 1, 1, 0.45f});
      break;
    case UnitShape::Hexagon:
      canvas.FillRimmed(Hexagon(c, radius * 1.1f), colour, rim);
      canvas.Fill(Ring(c, radius * 0.62f, 2.5f * s), Darker(colour, 0.75f));
      break;
    case UnitShape::Chest: {
      // Around c.y the body spans -18 to 46, the lid -37 to -11 and the clasp -18 to 2 (times s),
      // so the clasp, drawn last, covers the seam.
      canvas.FillRimmed(Box({c.x, c.y + 14 * s}, radius * 0.96f, 32 * s, 6 * s), colour, rim);
      canvas.FillRimmed(Box({c.x, c.y - 24 * s}, radius * 0.96f, 13 * s, 8 * s), Lighter(colour, 0.25f), rim);
      canvas.FillRimmed(Box({c.x, c.y - 8 * s}, 8 * s, 10 * s, 2 * s), Rgb(250, 230, 150), rim * 0.6f);
      break;
    }
    case UnitShape::Ring:
      canvas.FillRimmed(Ring(c, radius * 0.86f, 9 * s), colour, rim * 0.7f);
      for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * 1.5707963f + 0.785398f;
        canvas.Fill(Disc({c.x + std::cos(a) * radius * 0.86f, c.y + std::sin(a) * radius * 0.86f}, 5 * s),
                    Lighter(colour, 0.6f));
      }
      break;
  }
}

Canvas UnitSprite(const UnitEntry& unit, Rgba skin) {
  Canvas canvas(kUnitSize, kUnitSize);
  const UnitShape shape = ShapeOf(unit);
  DrawUnitShape(canvas, shape, {64, 64}, 52, skin);
  // The id sits below the centre, so the centre shows the skin.
  const int y = shape == UnitShape::Chest ? 90 : 94;
  // At scale 2 the digits are 14 pixels high: around 94 they cover rows 87 to 100.
  DrawDigitsCentred(canvas, std::to_string(unit.id), 64, y, 2, kWhite, &kInk);
  return canvas;
}

}  // namespace genassets
