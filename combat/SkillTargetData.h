#pragma once
// One target rule of a skill at run time: the rule's numbers after the card
// level's bonuses, its pending hit times during a cast, its child rules, the
// targets it locked when the cast began and the bullets it keeps for reuse.
//
// The cast's clock and the hit times are here; which units a rule finds and
// what an action does to them (damage, buffs, made units) come with the
// combat rules and replace getTargets and doAction.

#include <memory>
#include <vector>

#include "battle/Common.h"
#include "battle/OrderedMap.h"
#include "battle/TargetObject.h"
#include "combat/HitEffect.h"

namespace HotFix_Common {

class BulletObject;
class Player;
class SkillData;
class SkillTargetBase;

class SkillTargetData {
 public:
  // Card level bonuses of one rule: effect id to summed amount, in the order
  // the bonuses came.
  using BonusMap = OrderedMap<int, int>;

  SkillTargetData(SkillData* skill, const SkillTargetBase* rule, const BonusMap* bonus);
  ~SkillTargetData();
  SkillTargetData(const SkillTargetData&) = delete;
  SkillTargetData& operator=(const SkillTargetData&) = delete;

  SkillData* m_skill = nullptr;
  const SkillTargetBase* m_skillTargetBase = nullptr;  // a row of the unit's template
  std::vector<HitEffect> m_listEffects;                // copies, never the row's records
  int m_nHurtIndex = 0;                                // actions since the last start
  std::vector<Fix64> m_listHurt;                       // pending hit times, earliest first
  std::vector<std::unique_ptr<SkillTargetData>> m_listChildren;
  Fix64 m_fixTargetDis;
  Fix64 m_fixDuration;
  Fix64 m_fixInterval;
  Fix64 m_fixAttackIdx;
  std::vector<TargetObject> m_listLockedTargets;
  std::vector<BulletObject*> m_cacheBullets;

  void AddChildTarget(std::unique_ptr<SkillTargetData> child);
  // Locks the targets (not for a magic caster), resets the hurt index, then
  // acts at once (attack index 0) or queues attack index + each hit time.
  void start(const TargetObject* target, Player* replaceMaker);
  // Pending hits dropped.
  void stop();
  void Clear();
  void Destory();
  // Every pending hit time later by dt.
  void LateHurtTime(Fix64 dt);
  // At most one pending hit that the clock has reached: removed, then acted.
  void tick(Fix64 elapsed);
  std::vector<TargetObject> getTargets();
  // One action on the rule's targets; counts towards the hurt index.
  void doAction(const TargetObject* target, Player* replaceMaker);

  bool checkTargetArmor(int armor) const;
  bool checkRace(int race) const;
  bool checkEffectiveArmor(int armor) const;
  // Armour 0 never passes; mask 0 takes any other armour; else every bit of
  // the armour must lie in the mask.
  static bool CheckTargetArmor(int armor, int skillTargetArmor);
  // Race 0 of the rule takes every race.
  static bool CheckRace(int race, int skillTargetRace);

  SkillData* Skill() const { return m_skill; }
  const SkillTargetBase* skillTargetBase() const { return m_skillTargetBase; }
  const std::vector<HitEffect>& Effects() const { return m_listEffects; }
  int HurtIndex() const { return m_nHurtIndex; }
  void setHurtIndex(int index) { m_nHurtIndex = index; }
  Fix64 TargetDistance() const { return m_fixTargetDis; }
  // The rule's own distance for fan and circle shapes (even 0), else the
  // skill's reach.
  Fix64 AttackDistance() const;
  Fix64 Duration() const { return m_fixDuration; }
  Fix64 Interval() const { return m_fixInterval; }
  const std::vector<TargetObject>& ListLockedTargets() const { return m_listLockedTargets; }
};

}  // namespace HotFix_Common
