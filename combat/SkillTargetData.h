#pragma once
// One target rule of a skill at run time: the rule's numbers after the card
// level's bonuses, its pending hit times during a cast, its child rules, the
// targets it locked when the cast began and the bullets it keeps for reuse.
//
// getTargets is the skill target search (range, shape, filters); what one
// action does to the targets it finds is SkillFix's.

#include <memory>
#include <vector>

#include "battle/Common.h"
#include "battle/OrderedMap.h"
#include "battle/TargetObject.h"
#include "battle/defs/CardBase.h"
#include "combat/HitEffect.h"
#include "combat/HurtObject.h"
#include "combat/MakeUnitBase.h"

namespace HotFix_Common {

class BattleUnitObject;
class BulletObject;
class LineBulletObject;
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
  // The units the rule hits now, in troop, player and unit order: the troop
  // manager's candidates within the reach, the shape, then the effective
  // race and armour. A list of its own (the manager reuses its result).
  // A line needs the cast's start target and a fan the caster's locked
  // unit: without one the search raises LockStep::NullReferenceError.
  std::vector<TargetObject> getTargets();
  // The same into `out` (its capacity reused), written only when the search
  // completes.
  void getTargets(std::vector<TargetObject>& out);
  // One action on the rule's targets (SkillFix::doAction).
  void doAction(const TargetObject* target, Player* replaceMaker);
  // A hurt record of this rule for a target, or none (SkillFix).
  HurtObject makeHurtObject(const std::vector<HitEffect>& effects, BattleUnitObject* target);
  // The children act, in order, on the target of parent's action (none: no
  // target), each as its target type says; never for a replacing player.
  void DoChildAction(const TargetObject* target, SkillTargetData* parent);
  // Halos are made by the action itself.
  void createHalo() {}
  // A random card for made units; in single rooms it counts the player's
  // box picks. None when the catalogue has no such card.
  CardBasePtr GetRandomCard(MakeUnitRace race, MakeUnitCardType cardType, Player* player);

  // Ended bullets of exactly that kind, for reuse; none when there is none.
  BulletObject* GetFreeBullet() const;
  LineBulletObject* GetFreeLineBullet() const;
  void CacheBullet(BulletObject* bullet) { m_cacheBullets.push_back(bullet); }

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
