#pragma once
// What happens when a target rule acts: the targets of this action, a
// bullet or the rule's effects per target, the units and cards it makes and
// its child rules. Static operations only.

#include <vector>

#include "battle/Common.h"
#include "combat/HitEffect.h"
#include "combat/HurtObject.h"

namespace HotFix_Common {

class BattleUnitObject;
class Player;
class SkillTargetData;
class TargetObject;

class SkillFix {
 public:
  SkillFix() = delete;

  // One action of a rule. target: the unit the action is aimed at (none: the
  // rule's locked targets or its own search); replaceMaker: the player a
  // treasure's skill acts for (none otherwise).
  static void doAction(SkillTargetData* skillTargetData, const TargetObject* targetObject, Player* replaceMaker);

  // A hurt record of the rule for a target (none: the damage terms that need
  // a target add nothing): damage terms summed, the caster's buffs and
  // effects applied, every other effect carried along.
  static HurtObject makeHurtObject(SkillTargetData* skillTargetData, const std::vector<HitEffect>& effects,
                                   BattleUnitObject* target);
};

}  // namespace HotFix_Common
