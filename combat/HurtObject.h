#pragma once
// One hit on its way to a unit: the amount (below 0 harms, above 0 heals),
// who dealt it, through which rule, the rule's hurt type bits and the rule's
// effects that are not damage terms. SkillFix::makeHurtObject builds it,
// start() delivers it (with splash and the units it makes where it lands),
// and the unit's doHurt resolves it.
//
// A plain value: it refers to units and rules by non-owning pointers, which
// stay valid for the battle (the arena owns them).

#include <string>
#include <utility>
#include <vector>

#include "battle/Common.h"
#include "combat/HitEffect.h"

namespace HotFix_Common {

class BattleUnitObject;
class SkillTargetData;
class TargetObject;

class HurtObject {
 public:
  HurtObject() = default;

  // The copy a splash target or a bullet takes: damage, maker, target, rule,
  // hurt type, effects and sound of `other`, but no splash radius and no
  // debuff flag (so a copy never splashes again). The ordinary C++ copy
  // keeps every field; this is the hit rules' copy.
  static HurtObject Copy(const HurtObject& other);

  Fix64 m_fixDamage;
  BattleUnitObject* m_maker = nullptr;  // set for rules of catalogue Skill only
  BattleUnitObject* m_target = nullptr;
  SkillTargetData* m_skillTarget = nullptr;
  int m_hurtType = 0;  // HurtType bits of the rule
  Fix64 m_nExplode;    // splash radius; 0: none
  // The rule's effects that are not damage terms, in order. The records
  // never change after the rule is built, so a copy of them is the same as
  // the rule's own.
  std::vector<HitEffect> m_listEffect;
  std::string m_strAudio;
  bool m_bCanRemoveDebuff = false;  // the effects held id 44

  // The target of the record (none: no target) becomes the target, then the
  // record is delivered.
  void start(const TargetObject* targetObject);
  // Delivers to the current target: nothing without a rule; a hit that is
  // not 0 on a living target (a buff rule first leaves its buff); the hit
  // reaction; splash over the maker's enemies; the units the rule makes
  // where the record lands.
  void start();
  // The rule's hit sound and the hit skins' scale on the target's view.
  void ShowHurtAnimation();
  // With the debuff flag, the target's debuffs go.
  void RemoveDebuff();

  Fix64 Damage() const { return m_fixDamage; }
  void setDamage(Fix64 damage) { m_fixDamage = damage; }
  BattleUnitObject* Maker() const { return m_maker; }
  void setMaker(BattleUnitObject* maker) { m_maker = maker; }
  BattleUnitObject* Target() const { return m_target; }
  void setTarget(BattleUnitObject* target) { m_target = target; }
  SkillTargetData* SkillTarget() const { return m_skillTarget; }
  void setSkillTarget(SkillTargetData* rule) { m_skillTarget = rule; }
  int hurtType() const { return m_hurtType; }
  void setHurtType(int hurtType) { m_hurtType = hurtType; }
  Fix64 Explode() const { return m_nExplode; }
  void setExplode(Fix64 explode) { m_nExplode = explode; }
  const std::vector<HitEffect>& listEffect() const { return m_listEffect; }
  const std::string& Audio() const { return m_strAudio; }
  void setAudio(std::string audio) { m_strAudio = std::move(audio); }
  bool CanRemoveDebuff() const { return m_bCanRemoveDebuff; }
  void setCanRemoveDebuff(bool value) { m_bCanRemoveDebuff = value; }

  // "damage: ..., maker: ..., target: ..., skill: ..., hurtType: ...,
  // Explode: ..., listEffect: ..." (maker, target and skill when present).
  std::string ToString() const;
};

}  // namespace HotFix_Common
