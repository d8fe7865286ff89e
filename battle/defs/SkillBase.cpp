/*
 * Fills one skill from a table row read by position, where a cell that cannot be read throws
 * before the object exists. Optional cells stay unset when empty, while the target list is
 * required and each of its rules is built with the skill's id.
 */
#include "battle/defs/SkillBase.h"

#include "battle/GameData.h"

namespace HotFix_Common {

SkillBase::SkillBase(const Json& cell, TableWhere where) {
  using C = JsonCells;
  // NestedArray counts a re-parse of text in where, and the positions derived from it below carry
  // that count into the nested cells.
  const Json row = C::NestedArray(cell, where);
  m_skillId = C::IntAt(row, 0, where);
  m_skillName = C::TextAt(row, 1, where);
  m_skillCatalog = C::IntAt(row, 2, where);
  m_skillTrigger = static_cast<SkillTriggerType>(C::IntAt(row, 3, where));
  if (const Json& ctrl = C::At(row, 4, where); !C::IsEmpty(ctrl)) m_skillControllerData.emplace(ctrl, where.at(4));
  m_skillTotalFrames = Fix64(C::FloatAt(row, 5, where));
  if (const Json& audio = C::At(row, 6, where); !C::IsEmpty(audio)) m_skillAudio.emplace(audio, where.at(6));
  m_skillCoolDown = C::IntAt(row, 7, where);
  m_skillCDType = static_cast<CDType>(C::IntAt(row, 8, where));
  m_skillAtkDistance = Fix64(C::IntAt(row, 9, where)) / GameData::g_nDistanceRatio;
  m_skillBreakType = C::IntAt(row, 10, where);
  m_skillBreakCD = static_cast<BreakCD>(C::IntAt(row, 11, where));
  TableWhere tw = where.at(12);
  const Json targets = C::NestedArray(C::At(row, 12, where), tw);
  m_skillTargets.reserve(targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) m_skillTargets.emplace_back(m_skillId, targets[i], tw.at(i));
}

// The text is wrapped as a JSON string, not parsed here; NestedArray in the main constructor does
// that.
SkillBase::SkillBase(std::string_view text) : SkillBase(Json(std::string(text)), TableWhere{}) {}

const SkillTargetBase& SkillBase::getMainTarget() const { return LockStep::checkedIndex(m_skillTargets, 0); }

}  // namespace HotFix_Common
