#pragma once
// A card level's bonus to a skill: which skill catalogue and which target rule
// it applies to, the effect id and an integer amount.

#include <string>
#include <string_view>

#include "battle/defs/JsonCells.h"
#include "combat/HitEffect.h"

namespace HotFix_Common {

class LevelEffect_Skill {
 public:
  int m_type = 0;    // the skill catalogue the bonus applies to
  int m_target = 0;  // the m_stTargetId of the target rule
  int m_id = 0;      // effect id
  int m_value = 0;

  LevelEffect_Skill() = default;
  // [type, target, id, value], integers.
  LevelEffect_Skill(const Json& cell, TableWhere where);
  explicit LevelEffect_Skill(std::string_view text);
  // A copy; a missing source leaves every field 0.
  explicit LevelEffect_Skill(const LevelEffect_Skill* other);
  // Type 1, target 1, the effect's id and the integer part of its value.
  explicit LevelEffect_Skill(const HitEffect& effect);

  friend bool operator==(const LevelEffect_Skill&, const LevelEffect_Skill&) = default;
};

}  // namespace HotFix_Common
