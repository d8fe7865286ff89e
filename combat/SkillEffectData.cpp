/*
 * Keeps the rules behind one effect value, each tagged with the sign it arrived with, so the
 * current value's sign can select a rule.
 */
#include "combat/SkillEffectData.h"

#include "battle/ports/BuffView.h"
#include "combat/SkillTargetBase.h"

namespace HotFix_Common {

SkillEffectData::SkillEffectData(Fix64 value, const SkillTargetBase* rule) : Value(value) {
  if (rule) SkillTargets.push_back({rule, value > Fix64::Zero});
}

void SkillEffectData::AddSkill(Fix64 value, const SkillTargetBase* rule) {
  // Ids are compared, not pointers; a null rule matches nothing and is added every time.
  for (const SkillTargetWrap& wrap : SkillTargets)
    if (wrap.Base && rule && wrap.Base->m_nId == rule->m_nId) return;
  SkillTargets.push_back({rule, value > Fix64::Zero});
}

const SkillTargetBase* SkillEffectData::GetActiveSkill() const {
  // Zero counts as not positive: at Value 0, a wrap added with -3 matches, one added with 5
  // doesn't.
  const bool positive = Value > Fix64::Zero;
  for (const SkillTargetWrap& wrap : SkillTargets)
    if (wrap.PlusOrMinus == positive) return wrap.Base;
  return SkillTargets.empty() ? nullptr : SkillTargets.front().Base;
}

void SkillEffectData::Clear() {
  // Must precede the clearing below, since the wrap count sets the number of Remove calls.
  if (View)
    for (std::size_t i = 0; i < SkillTargets.size(); ++i) View->Remove();
  SkillTargets.clear();
  Value = Fix64::Zero;
}

}  // namespace HotFix_Common
