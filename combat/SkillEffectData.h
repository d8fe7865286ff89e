#pragma once
// The record a unit keeps of one effect id that skills have put on it: the
// current value (a multiplier for percentage ids), the rules that applied it
// and the picture that shows it.

#include <memory>
#include <vector>

#include "battle/Common.h"

namespace HotFix_Common {

class BuffView;
class SkillTargetBase;

class SkillEffectData {
 public:
  struct SkillTargetWrap {
    const SkillTargetBase* Base = nullptr;
    bool PlusOrMinus = false;  // the value it was added with was above 0
  };

  // With a rule, one wrap of it.
  SkillEffectData(Fix64 value, const SkillTargetBase* rule);

  Fix64 Value;
  std::vector<SkillTargetWrap> SkillTargets;
  std::shared_ptr<BuffView> View;  // none headless

  // Nothing when a wrap's rule belongs to the same skill; else a new wrap.
  void AddSkill(Fix64 value, const SkillTargetBase* rule);
  // The first wrap whose sign matches the current value, else the first
  // wrap, else none: the view picks its picture by it.
  const SkillTargetBase* GetActiveSkill() const;
  // The view's use count falls once per wrap; no wraps, value 0.
  void Clear();
};

}  // namespace HotFix_Common
