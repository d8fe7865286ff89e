#include "combat/LevelEffect_Skill.h"

namespace HotFix_Common {

LevelEffect_Skill::LevelEffect_Skill(const Json& cell, TableWhere where) {
  const Json a = JsonCells::NestedArray(cell, where);
  m_type = JsonCells::IntAt(a, 0, where);
  m_target = JsonCells::IntAt(a, 1, where);
  m_id = JsonCells::IntAt(a, 2, where);
  m_value = JsonCells::IntAt(a, 3, where);
}

LevelEffect_Skill::LevelEffect_Skill(std::string_view text)
    : LevelEffect_Skill(Json(std::string(text)), TableWhere{}) {}

LevelEffect_Skill::LevelEffect_Skill(const LevelEffect_Skill* other) {
  if (other) *this = *other;
}

// The integer part goes through the float conversion of Fix64, as every
// Fix64-to-int conversion does.
LevelEffect_Skill::LevelEffect_Skill(const HitEffect& effect)
    : m_type(1), m_target(1), m_id(effect.m_id), m_value(static_cast<int>(effect.m_value)) {}

}  // namespace HotFix_Common
