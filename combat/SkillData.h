#pragma once
// The running state of one skill of a unit: its cool-down, the clock of the
// cast in progress, its target rules and its picture.
//
// A cast runs from start to Stop: the clock advances by the logic step times
// the unit's attack speed, each top-level rule acts at its hit times, and the
// cast ends when the clock reaches the skill's total time. What a rule finds
// and does is SkillTargetData's.

#include <memory>
#include <vector>

#include "battle/Common.h"
#include "battle/TargetObject.h"
#include "battle/defs/SkillTypes.h"
#include "battle/scene/Scene.h"

namespace HotFix_Common {

class BattleUnitObject;
class CardLevelEffect;
class Player;
class SkillBase;
class SkillTargetData;

class SkillData {
 public:
  // row: one skill of the unit's template (the unit keeps the template
  // alive); cardLevelEffect: the card level the unit was made with, or none.
  SkillData(BattleUnitObject* unit, const SkillBase* row, const CardLevelEffect* cardLevelEffect);
  ~SkillData();
  SkillData(const SkillData&) = delete;
  SkillData& operator=(const SkillData&) = delete;

  BattleUnitObject* m_unit = nullptr;
  const SkillBase* m_basicData = nullptr;
  bool m_bCompleted = false;
  Fix64 m_fixAttackDistance;
  std::vector<std::unique_ptr<SkillTargetData>> m_skillTargets;  // top-level rules, row order
  Fix64 m_fixAccumilatedTime;
  Fix64 m_fixTotalTime;
  bool m_bAudioPlayed = false;
  bool m_bSkillSkinShowed = false;
  SceneObjectHandle m_skillView;
  // Unit clock time from which the skill may be cast again.
  Fix64 m_fixNext = Fix64::NegativeInfinity;
  int m_fixBaseCooldown = 0;  // whole seconds after level bonuses
  BattleUnitObject* m_startTarget = nullptr;
  Fix64 m_fixSkillBefore;

  // A new cast: clears the flags and the clock, starts the cool-down of a
  // skill that has one, then starts every top-level rule.
  void start(const TargetObject* target, Player* replaceMaker);
  // One logic step of the cast (called while the skill is the unit's current one).
  void updateLogic(Fix64 dt);
  // Completed; pending hits dropped; the unit's OnSkillEnd notice.
  void Stop();
  bool canRelease() const;
  void StartCoolDown();
  // The break mask is not 0 and holds every bit of type.
  bool checkBreak(BreakType type) const;
  // A reset-on-break skill whose mask holds type starts its cool-down anew.
  void resetCooldown(BreakType type);
  // Every top-level rule's hurt index back to 0.
  void Clear();
  void Destory();
  SkillTargetData* getMainTarget() const;
  void InitSkillAnimation();

  BattleUnitObject* Unit() const { return m_unit; }
  bool Completed() const { return m_bCompleted; }
  const SkillBase* basicData() const { return m_basicData; }
  Fix64 AttackDistance() const { return m_fixAttackDistance; }
  void setAttackDistance(Fix64 distance) { m_fixAttackDistance = distance; }
  Fix64 fixAccumilatedTime() const { return m_fixAccumilatedTime; }
  Fix64 TotalTime() const { return m_fixTotalTime; }
  Fix64 next() const { return m_fixNext; }
  int cooldown() const { return m_fixBaseCooldown; }
  BattleUnitObject* StartTarget() const { return m_startTarget; }
  void setStartTarget(BattleUnitObject* target) { m_startTarget = target; }
  Fix64 SkillBefore() const { return m_fixSkillBefore; }

 private:
  // The unit's m_fixDuration: the clock cool-downs are counted on.
  Fix64 unitClock() const;
  // Once the clock reaches the view settings' delay: the picture counts as
  // shown and, with a skin and views, is placed and played.
  void showSkillPictureIfDue();
};

}  // namespace HotFix_Common
