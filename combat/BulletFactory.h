#pragma once
// The bullets in flight (GameData::g_bulletFactory) and how shots are made:
// straight bullets at each target, fans of line bullets, and the bullets a
// shot splits into when it hits.
//
// The list does not own its bullets: a bullet belongs to the battle's arena
// and stays in its rule's cache for reuse, so a list entry stays valid until
// the battle is cleared. The same bullet may sit in the list twice (a split
// can take a cached bullet that ended earlier in the same pass and is still
// listed); it then moves and hits twice per frame, as every client does.

#include <vector>

#include "battle/Common.h"
#include "battle/TargetObject.h"

namespace HotFix_Common {

class BattleUnitObject;
class BulletObject;
class HurtObject;
class LineBulletObject;
class SkillTargetData;
class StateVisitor;

class BulletFactory {
 public:
  // Every flying bullet, in creation order.
  static inline std::vector<BulletObject*> g_listBullets;

  // The shot of a bullet rule: a fan of line bullets for a split skin, else
  // one bullet at each living target, each with its own copy of `hurtObject`.
  // Nothing for no targets.
  static void CreateBullet(SkillTargetData* skillTarget, BattleUnitObject* maker,
                           const std::vector<TargetObject>& targets, const HurtObject& hurtObject);
  // A hit splits into line bullets turned by each angle of the skin's
  // hit-split list from `direction`.
  static void CreateHitSplitBullet(SkillTargetData* skillTarget, const FixVector3& position,
                                   const FixVector3& direction, Fix64 speed, BattleUnitObject* maker,
                                   const HurtObject& hurt, BattleUnitObject* excludeUnit);
  // A hit splits into bullets at the nearest enemies around `position`, and
  // line bullets for the entries left over.
  static void CreateNearestHitSplitBullet(SkillTargetData* skillTarget, const FixVector3& position,
                                          const FixVector3& direction, Fix64 speed, BattleUnitObject* maker,
                                          const HurtObject& hurt, BattleUnitObject* excludeUnit);

  // At battle start: the list is emptied.
  void Clear();
  // One logic frame: every bullet moves and hits (bullets made during the
  // pass move in it too), then the finished ones leave the list.
  void updateLogic(Fix64 dt);
  void updateRenderPosition(float interpolation);

  // The listed bullets in list order (a bullet listed twice shows twice).
  void VisitState(StateVisitor& visitor) const;
};

}  // namespace HotFix_Common
