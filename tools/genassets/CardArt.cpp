/*
 * Draws the card pictures from shapes and digits, with no image files read. Background and face
 * share one frame tinted by card type, so the two match in size and colour. Each picture is built
 * from back to front, and a later shape covers an earlier one.
 */
#include <algorithm>
#include <string>

#include "tools/genassets/Art.h"
#include "tools/genassets/PixelFont.h"

namespace genassets {
namespace {

const Rgba kWhite = Rgb(255, 255, 255);
const Rgba kInk = Rgb(20, 20, 28);
const Rgba kEnergy = Rgb(60, 160, 255);
const Point kCardCentre{kCardWidth / 2.0f, kCardHeight / 2.0f};

void Frame(Canvas& canvas, Rgba colour) {
  canvas.FillRimmed(Box(kCardCentre, kCardWidth / 2.0f - 2, kCardHeight / 2.0f - 2, 12), colour, 5);
  // A darker panel for the picture; CardFace centres its unit two pixels lower, at y 94.
  canvas.Fill(Box({kCardCentre.x, 92}, 62, 58, 8), Darker(colour, 0.7f));
}

}  // namespace

// Soldier cards steel blue, buildings brown, magic purple, heroes gold.
Rgba CardTypeColour(int cardType) {
  switch (cardType) {
    case 1: return Rgb(70, 110, 160);
    case 2: return Rgb(140, 96, 60);
    case 3: return Rgb(120, 70, 170);
    case 4: return Rgb(200, 150, 40);
    default: return Rgb(110, 110, 110);
  }
}

Canvas CardBackground(int cardType) {
  Canvas canvas(kCardWidth, kCardHeight);
  Frame(canvas, CardTypeColour(cardType));
  return canvas;
}

Canvas CostBubble(int cost) {
  Canvas canvas(48, 48);
  canvas.FillRimmed(Disc({24, 24}, 22), kEnergy, 3);
  // The clamp keeps the text to two digits at most, and two digits are drawn at a smaller scale to
  // fit the disc: 7 is drawn at 4, 12 at 2. A cost of 120 shows as 99.
  DrawDigitsCentred(canvas, std::to_string(std::clamp(cost, 0, 99)), 24, 24, cost >= 10 ? 2 : 4, kWhite, &kInk);
  return canvas;
}

Canvas CardFace(const CardEntry& card, UnitShape shape) {
  Canvas canvas(kCardWidth, kCardHeight);
  Frame(canvas, CardTypeColour(card.type));
  // Drawn after the frame, which would otherwise cover it, and before the cost disc, which may
  // overlap it.
  DrawUnitShape(canvas, shape, {kCardCentre.x, 94}, 40, Skins()[0].colour);
  canvas.FillRimmed(Disc({28, 28}, 20), kEnergy, 3);
  DrawDigitsCentred(canvas, std::to_string(std::clamp(card.cost, 0, 99)), 28, 28, card.cost >= 10 ? 2 : 3, kWhite,
                    &kInk);
  DrawDigitsCentred(canvas, std::to_string(card.id), kCardWidth / 2, 178, 2, kWhite, &kInk);
  return canvas;
}

Canvas CardBack() {
  Canvas canvas(kCardWidth, kCardHeight);
  const Rgba back = Rgb(50, 60, 90);
  canvas.FillRimmed(Box(kCardCentre, kCardWidth / 2.0f - 2, kCardHeight / 2.0f - 2, 12), back, 5);
  // The smaller diamond in the card's own colour covers the middle of this one, leaving a light
  // outline.
  canvas.Fill(Diamond(kCardCentre, 50), Lighter(back, 0.3f));
  canvas.Fill(Diamond(kCardCentre, 30), back);
  return canvas;
}

}  // namespace genassets
