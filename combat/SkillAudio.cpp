#include "combat/SkillAudio.h"

namespace HotFix_Common {

SkillAudio::SkillAudio(const Json& cell, TableWhere where) {
  const Json a = JsonCells::NestedArray(cell, where);
  // A float product, as the original computed it: 30 frames give 0.9999 s.
  m_fAtTime = static_cast<float>(JsonCells::IntAt(a, 0, where)) * 0.03333f;
  m_strAudio = JsonCells::TextAt(a, 1, where);
}

SkillAudio::SkillAudio(std::string_view text) : SkillAudio(Json(std::string(text)), TableWhere{}) {}

}  // namespace HotFix_Common
