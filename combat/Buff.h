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
#include "combat/HitSkin.h"
#include "combat/HurtObject.h"

namespace HotFix_Common {

class BattleUnitObject;
class BuffView;
class SkillTargetData;
class StateVisitor;

class Buff {
 public:
  // rule: the run-time rule that made it; target: the unit it sits on (none
  // for a halo). Raises a status counter for every effect 99 of the rule and
  // makes the periodic record for the target.
  Buff(SkillTargetData* rule, BattleUnitObject* target);
  virtual ~Buff();
  Buff(const Buff&) = delete;
  Buff& operator=(const Buff&) = delete;

  SkillTargetData* m_skillTarget = nullptr;
  BattleUnitObject* m_target = nullptr;
  HurtObject m_hurtObject;  // delivered at each interval
  Fix64 m_fixTotalTime;     // 0: unlimited
  Fix64 m_fixInterval;      // 0: no periodic hit
  Fix64 m_fixTime;
  Fix64 m_fixIntervalNext;
  bool m_bIsEnd = false;
  int m_nOverlayTimes = 0;
  OrderedMap<int, Fix64> m_effects;
  std::vector<std::shared_ptr<BuffView>> m_listBuffView;

  virtual void updateLogic(Fix64 dt);
  // The periodic record reaches the target.
  void eventOnInterval();
  // Stacking rule 2: values reset to the row's, time restarts, count + 1.
  void overlay();
  // Stacking rule 3: the row's values added, time restarts.
  void OverlayAndReset();
  // Ended; the status counters this buff raised fall again; the pictures
  // go. Once only: stopping a buff that a stop already ended changes
  // nothing, so no counter falls twice.
  void Stop();
  // Ended, nothing else.
  void End() { m_bIsEnd = true; }
  bool isEnd() const { return m_bIsEnd; }
  // A shield charge (effect 25) swallows the whole hit and returns 0; any
  // other buff, and an ended one, returns the damage unchanged.
  Fix64 negativeHurt(Fix64 damage);
  // 0 when absent; effect 3 includes effect 41.
  Fix64 GetEffectValue(int effectId) const;
  bool ContainEffect(int effectId) const { return m_effects.contains(effectId); }
  // The periodic record carries the debuff flag (effect 44).
  bool CanRemoveDebuff() const { return m_hurtObject.m_bCanRemoveDebuff; }
  // A picture of a buff skin for this buff on the unit's view; none for a
  // skin without a name or of another type, and none headless.
  std::shared_ptr<BuffView> CreateView(const HitSkin& skin, BattleUnitObject* unit);
  void AddView(std::shared_ptr<BuffView> view);
  void RemoveView();

  SkillTargetData* skillTargetData() const { return m_skillTarget; }
  BattleUnitObject* Target() const { return m_target; }
  void setTarget(BattleUnitObject* target) { m_target = target; }
  int OverlayTimes() const { return m_nOverlayTimes; }
  int buffId() const;
  int OverlayId() const;
  // The rule's hit skins.
  const std::vector<HitSkin>& Skin() const;
  const std::vector<std::shared_ptr<BuffView>>& View() const { return m_listBuffView; }

  // Times, end flag, refresh count and effect values, for the digest.
  virtual void VisitState(StateVisitor& visitor) const;

 protected:
  // The status numbers this buff raised on its target, so that its end
  // lowers exactly those, once.
  std::vector<int> m_listRaisedStatus;
};

}  // namespace HotFix_Common
