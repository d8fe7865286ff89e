#pragma once
// A bullet that flies in a fixed direction for its rule's reach and hits the
// first enemy of its maker it passes close to; it hits nobody when it flies
// out. Fans and splits are made of them.

#include <vector>

#include "combat/BulletObject.h"

namespace HotFix_Common {

class LineBulletObject : public BulletObject {
 public:
  // Units this bullet never hits. Firing a cached bullet again appends to
  // the list without emptying it, so units excluded by an earlier flight stay
  // excluded: every client keeps that list alike.
  std::vector<BattleUnitObject*> m_listExclude;

  // A fresh flight from `position` (y kept) along `direction`, no target,
  // with the hit rules' copy of `hurt`.
  void Create(SkillTargetData* skillTargetData, BattleUnitObject* maker, const FixVector3& position,
              const FixVector3& direction, Fix64 speed, const HurtObject& hurt, BattleUnitObject* excludeUnit);

  // Flies one step; hits the nearest enemy when the step passes it.
  void OnLogic(Fix64 dt) override;
  // Ends; the view is told whom it hit (none when it flew out).
  void OnEnd(BattleUnitObject* target) override;
  bool CanShowAnimation() const override { return true; }

  void VisitState(StateVisitor& visitor) const override;

  // The largest distance from the step's line at which a target is hit,
  // before its width: the float 0.45 converted (raw 1843).
  static constexpr Fix64 HitDistance = Fix64::FromRaw(1843);
};

}  // namespace HotFix_Common
