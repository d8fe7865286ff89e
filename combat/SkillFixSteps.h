#pragma once
// The steps of one rule action that have rules of their own: movement
// (effect 27), the copy of a target (29), the change of owner (31), the
// conversion of skill 138 and the units and cards a rule makes. Only
// SkillFix calls them.

#include <vector>

#include "battle/Common.h"
#include "battle/TargetObject.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;
class SkillTargetData;

namespace skillfix {

// Effect 27 with the effect's value: 1 the caster jumps to the target, 2 the
// caster charges a building or pulls anything else to itself, 3 the target
// is thrown to a random walkable point near it; other values do nothing.
void Move(BattleUnitObject& caster, BattleUnitObject& target, Fix64 value);

// Effect 29: a copy of the target for the caster's side. False when the
// whole action must end here (a mimic meeting a mimic, or a crystal).
bool Copy(BattleUnitObject& caster, BattleUnitObject& target, Fix64 value);

// Effect 31: the target goes over to the caster's player.
void ChangeOwner(BattleUnitObject& caster, BattleUnitObject& target);

// Skill 138: cheap enemy soldiers change sides (only the first effect 34
// of the rule counts; no other effect applies).
void Enthrall(SkillTargetData& rule, BattleUnitObject& caster, const std::vector<TargetObject>& targets);

// The rule's units and cards, at the first target's position.
void MakeUnits(SkillTargetData& rule, BattleUnitObject& caster, const std::vector<TargetObject>& targets,
               Player* replaceMaker);

// A target is placed: position with stop, last position, a hero's drawn
// position, no path.
void PlaceTarget(BattleUnitObject& target, const FixVector3& position);

}  // namespace skillfix
}  // namespace HotFix_Common
