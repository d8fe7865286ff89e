#pragma once
// One skill of a unit row: when it fires, how long a cast lasts, its
// cooldown, reach and interruption rules, and its target rules (the first is
// the main one).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Common.h"
#include "battle/defs/JsonCells.h"
#include "battle/defs/SkillTypes.h"
#include "combat/SkillAudio.h"
#include "combat/SkillControllerData.h"
#include "combat/SkillTargetBase.h"

namespace HotFix_Common {

class SkillBase {
 public:
  static constexpr std::size_t kColumns = 13;

  int m_skillId = 0;
  std::string m_skillName;
  int m_skillCatalog = 0;
  SkillTriggerType m_skillTrigger = SkillTriggerType::None;
  std::optional<SkillControllerData> m_skillControllerData;  // none for an empty cell
  Fix64 m_skillTotalFrames;                                  // seconds of one cast
  std::optional<SkillAudio> m_skillAudio;                    // none for an empty cell
  int m_skillCoolDown = 0;                                   // whole seconds; 0 or less: none
  CDType m_skillCDType = CDType::Delay;
  Fix64 m_skillAtkDistance;  // 0: the unit's attack range
  int m_skillBreakType = 0;  // mask of BreakType bits
  BreakCD m_skillBreakCD = BreakCD::Default;
  std::vector<SkillTargetBase> m_skillTargets;

  // One skill row; its column 12 must hold a list (which may be empty).
  SkillBase(const Json& row, TableWhere where);
  explicit SkillBase(std::string_view text);

  // The first target rule; IndexOutOfRangeError for a skill without rules.
  const SkillTargetBase& getMainTarget() const;

  int skillId() const { return m_skillId; }
  const std::string& skillName() const { return m_skillName; }
  int skillCatalog() const { return m_skillCatalog; }
  SkillTriggerType skillTrigger() const { return m_skillTrigger; }
  const SkillControllerData* skillControllerData() const {
    return m_skillControllerData ? &*m_skillControllerData : nullptr;
  }
  Fix64 skillTotalFrames() const { return m_skillTotalFrames; }
  const SkillAudio* skillAudio() const { return m_skillAudio ? &*m_skillAudio : nullptr; }
  int skillCoolDown() const { return m_skillCoolDown; }
  CDType skillCDType() const { return m_skillCDType; }
  int skillBreakType() const { return m_skillBreakType; }
  BreakCD skillBreakCD() const { return m_skillBreakCD; }
  Fix64 skillAtkDistance() const { return m_skillAtkDistance; }
  const std::vector<SkillTargetBase>& skillTargets() const { return m_skillTargets; }
};

}  // namespace HotFix_Common
