#pragma once
// What a unit's view shows, decided from the unit alone: the looping
// animation and the facing of its state, the placement tint, the bars' fill,
// the growth with its maximum hit points, and the marks' choices (the hurt
// text's style, the heal burst by amount, the attribute icon by effect).
// Pure functions of what the simulation holds, so tables test them without
// a scene.

#include <optional>
#include <string>

#include "battle/Common.h"
#include "view/core/Math.h"

namespace HotFix_Common {
class BattleUnitObject;
class HitEffect;
enum class InPlaceZone : int;
}  // namespace HotFix_Common

namespace view::battle {

// The local player's hero outside a replay: its view reads the predicted
// speed and facing of the hero rather than the logic ones.
bool IsLocalHero(const HotFix_Common::BattleUnitObject& unit);

struct UnitPose {
  // The looping animation to play ("stand", "run", "yun"), none while a
  // skill runs or a building is dazed.
  const char* loop = nullptr;
  // The facing the state asks for: +1 or -1, none to keep the last one
  // (a facing straight along z, a killed unit, a unit that never turns).
  std::optional<float> facing;
};
UnitPose PoseOf(const HotFix_Common::BattleUnitObject& unit);

// (0, 1, 0) in the friendly place zone, (1, 0, 0) in the enemy's, white
// outside; alpha as given.
Color PlaceTint(HotFix_Common::InPlaceZone zone, float alpha);

// Hit points over maximum; 0 for a killed unit and for a maximum of 0 or
// less (an empty bar, where the quotient would divide by zero).
float HpBarValue(const HotFix_Common::BattleUnitObject& unit);
// What is left of the life time, 1 - lived / base; none without a life time.
std::optional<float> DurationBarValue(const HotFix_Common::BattleUnitObject& unit);
// The visual's scale after `steps` growth steps: 5 % of the base a step.
float GrowthScale(int steps, float unitScale);
constexpr int kMaxGrowthSteps = 10;

// "FloatText1" for healing (above 0), "FloatTextDamage" otherwise.
const char* HurtTextStyle(HotFix_Common::Fix64 amount);
// The amount as the text shows it: truncated toward zero.
int HurtTextValue(HotFix_Common::Fix64 amount);
// "huixue-1" up to 50, "huixue-3" from 300, "huixue-2" between.
const char* HealBurst(int hp);
// The icon of an attribute change, or none for effects that show nothing.
const char* AttributeIcon(const HotFix_Common::HitEffect& effect);
// "<color=white>" (a gain) or "<color=#6f3607>", the value, "</color>".
std::string AttributeText(HotFix_Common::Fix64 value);
// "<color=green>+N</color>" for a gain, "<color=blue>N</color>" otherwise.
std::string EnergyText(int value);

}  // namespace view::battle
