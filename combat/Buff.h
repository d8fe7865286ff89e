#pragma once
// A timed effect that a buff rule leaves on a unit: a table of effect values
// that the unit's queries read, status counters raised while it lasts, an
// optional periodic hit and its pictures. Halo derives from it.
//
// Buffs belong to the battle's arena; the unit lists them and purges ended
// ones after its update.

#include <memory>
#include <vector>

#include "battle/Common.h"
#include "battle/OrderedMap.h"

namespace HotFix_Common {

class BattleUnitObject;
class BuffView;
class HurtObject;
class SkillTargetData;

class Buff {
 public:
  // rule: the run-time rule that made it; target: the unit it sits on (none
  // for a halo). Raises a status counter for every effect 99 of the rule.
  Buff(SkillTargetData* rule, BattleUnitObject* target);
  virtual ~Buff();
  Buff(const Buff&) = delete;
  Buff& operator=(const Buff&) = delete;

  SkillTargetData* m_skillTarget = nullptr;
  BattleUnitObject* m_target = nullptr;
  // The record delivered at each interval; made with the hit execution.
  std::shared_ptr<HurtObject> m_hurtObject;
  Fix64 m_fixTotalTime;  // 0: unlimited
  Fix64 m_fixInterval;   // 0: no periodic hit
  Fix64 m_fixTime;
  Fix64 m_fixIntervalNext;
  bool m_bIsEnd = false;
  int m_nOverlayTimes = 0;
  OrderedMap<int, Fix64> m_effects;
  std::vector<std::shared_ptr<BuffView>> m_listBuffView;

  virtual void updateLogic(Fix64 dt);
  void eventOnInterval();
  // Stacking rule 2: values reset to the row's, time restarts, count + 1.
  void overlay();
  // Stacking rule 3: the row's values added, time restarts.
  void OverlayAndReset();
  // Ended; the status counters fall again; the pictures go.
  void Stop();
  // Ended, nothing else.
  void End() { m_bIsEnd = true; }
  bool isEnd() const { return m_bIsEnd; }
  // A shield charge (effect 25) swallows the whole hit and returns 0; any
  // other buff returns the damage unchanged.
  Fix64 negativeHurt(Fix64 damage);
  // 0 when absent; effect 3 includes effect 41.
  Fix64 GetEffectValue(int effectId) const;
  bool ContainEffect(int effectId) const { return m_effects.contains(effectId); }
  bool CanRemoveDebuff() const { return m_bCanRemoveDebuff; }
  void AddView(std::shared_ptr<BuffView> view);
  void RemoveView();

  SkillTargetData* skillTargetData() const { return m_skillTarget; }
  BattleUnitObject* Target() const { return m_target; }
  void setTarget(BattleUnitObject* target) { m_target = target; }
  int OverlayTimes() const { return m_nOverlayTimes; }
  int buffId() const;
  int OverlayId() const;

 protected:
  // The periodic record's debuff flag: the row's hit effects hold id 44.
  bool m_bCanRemoveDebuff = false;
};

}  // namespace HotFix_Common
