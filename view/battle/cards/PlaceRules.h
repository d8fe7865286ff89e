#pragma once
// What a released card does: the slot's own range test, the map's word, the
// player's permit, turned into one outcome. A drop becomes at most one
// placement command; every other outcome leaves the battle untouched.
//
// The ground point becomes the simulation's numbers one axis at a time:
// world x and world z (the battle's ground axes; the view's world is the
// simulation's, unscaled) each multiplied by 4096 in float and truncated
// toward zero, as Fix64's float conversion does.

#include <optional>

#include "battle/Common.h"
#include "view/core/Math.h"

namespace HotFix_Common {
class CardData;
class Player;
class PlayerLocal;
}  // namespace HotFix_Common

namespace view::battle {

using LockStep::Fix64;

enum class DropOutcome {
  Placed,       // the player took the placement: one operation goes out
  Cancelled,    // released over the cancel area, or cancelled by the bar
  NoCard,       // the card is no longer in the hand
  HeroDead,     // outside catalogue 6 a dead hero places nothing
  NoGround,     // the ray met no ground
  OutOfRange,   // the slot's range test refused the point
  MapRefused,   // the map refused the placement
  NotAccepted,  // the player's permit refused it (energy, one pending placement)
};
const char* DropOutcomeName(DropOutcome outcome);

struct FixPoint {
  Fix64 x, z;
};
FixPoint ToFixPoint(Vec3 ground);

// The slot's range test. Outside catalogue 6: within the player's place
// radius of the hero (the magic radius for magic cards), and on the path
// grid. Catalogue 6: inside the player's place band, not beyond the own
// side's front (troop 1), on a walkable and buildable grid node.
bool CheckPositionInRange(const HotFix_Common::Player& player, const HotFix_Common::CardData& card, Fix64 x,
                          Fix64 z);

// Whether the card is still one of the player's hand.
bool InHand(const HotFix_Common::Player& player, const HotFix_Common::CardData* card);

struct DropResult {
  DropOutcome outcome = DropOutcome::Cancelled;
  std::optional<Vec3> ground;     // where the ray met the ground, when it did
  std::optional<FixPoint> point;  // the same as the simulation's numbers
};

// The release of `card` at ground point `ground` (none: the ray missed).
// Only Placed has called PlaceCardCommand successfully.
DropResult Drop(HotFix_Common::PlayerLocal& player, HotFix_Common::CardData* card, std::optional<Vec3> ground,
                bool cancel);

}  // namespace view::battle
