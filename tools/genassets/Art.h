#pragma once
// The sample art, one function per kind of picture. Everything is drawn
// from shapes and the pixel digits; nothing is taken from anywhere.

#include <array>
#include <string>
#include <string_view>

#include "tools/genassets/Canvas.h"
#include "tools/genassets/Catalog.h"
#include "tools/genassets/Shapes.h"

namespace genassets {

// The shape that stands for a unit kind: disc soldier, crowned disc hero,
// square building, diamond crystal, hexagon arsenal tower, chest treasure,
// ring magic.
enum class UnitShape { Disc, CrownedDisc, Square, Diamond, Hexagon, Chest, Ring };
UnitShape ShapeOf(const UnitEntry& unit);
const char* ShapeName(UnitShape shape);

struct Skin {
  const char* name;
  Rgba colour;
};
// Blue for the own side, red for the enemy, gold for the neutral treasure side.
const std::array<Skin, 3>& Skins();

constexpr int kUnitSize = 128;
constexpr int kCardWidth = 160, kCardHeight = 205;  // the card slot's size

void DrawUnitShape(Canvas& canvas, UnitShape shape, Point centre, float radius, Rgba colour);
Canvas UnitSprite(const UnitEntry& unit, Rgba skin);

Rgba CardTypeColour(int cardType);
Canvas CardFace(const CardEntry& card, UnitShape shape);
Canvas CardBackground(int cardType);
Canvas CostBubble(int cost);
Canvas CardBack();

// A dialogue button, stretched over its rectangle (its label is a text).
constexpr int kButtonWidth = 240, kButtonHeight = 80;
Canvas ButtonFace(Rgba colour);

Canvas BarBack();
Canvas BarFill(Rgba colour);
Canvas RingDecal(Rgba colour, bool filled);

Canvas SolidBar(Rgba colour);
Canvas MaterialSwatch(Rgba colour);
// "atk_damage_up", "atk_damage_down", "defence_down", "move_up".
Canvas AttributeIcon(std::string_view name);

Canvas BulletDot();
Canvas BulletArrow();
Canvas BulletBeam();

// The buff glyphs, by file name (without "buff_").
const std::array<const char*, 10>& BuffGlyphs();
Canvas BuffTile(const std::string& glyph);

// The battle screen's buttons: "battle_button" (the round face) and the
// icons drawn over it, by file name.
const std::array<const char*, 12>& BattleIconNames();
Canvas BattleIcon(std::string_view name);

// Flipbook sheets: frames left to right, one row per skin.
struct FlipbookPlan {
  const char* name;
  int frames;
  bool loop;
};
const std::array<FlipbookPlan, 4>& Flipbooks();
constexpr int kFrameSize = 64;
Canvas FlipbookSheet(const FlipbookPlan& book);

// The units' skeletons (Skeletons.cpp): a sheet of one kUnitSize cell per
// side (blue, red, gold rows) and its flipbook: "stand", "run", "attack",
// "attack2", "yun", "die", "die1", "animation".
constexpr int kSkeletonPixelsPerUnit = 56;
constexpr float kSkeletonFoot = 0.09f;  // the shapes' lowest point, from the cell's bottom
Canvas SkeletonSheet(const UnitEntry& unit);
std::string SkeletonFlipbook(const std::string& sheetFile);
// The burst every hit effect and heal burst plays ("animation", "die1").
constexpr int kBurstCell = 64, kBurstFrames = 8;
Canvas BurstSheet();
std::string BurstFlipbook(const std::string& sheetFile);

}  // namespace genassets
