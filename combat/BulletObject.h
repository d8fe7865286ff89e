#pragma once
// A bullet in flight: fired by a unit's skill rule at a target, it applies
// the rule's hit when it arrives.
//
// For now only what the units touch: a unit marks the bullets flying at it
// as having no effect when it dies (m_bUneffect of BaseObject), and a skill
// rule keeps finished bullets for reuse. The flight itself comes with the
// combat rules.

#include "battle/BaseObject.h"
#include "battle/TargetObject.h"

namespace HotFix_Common {

class BattleUnitObject;
class SkillTargetData;

class BulletObject : public BaseObject {
 public:
  SkillTargetData* m_skillTargetData = nullptr;
  BattleUnitObject* m_maker = nullptr;
  TargetObject m_target;
  bool m_bSplited = false;
  bool m_bEnd = false;  // finished; the rule may fire it again

  bool End() const { return m_bEnd; }
  bool Splited() const { return m_bSplited; }
};

}  // namespace HotFix_Common
