/*
 * Reads an effect from an array of two integers: [5, 30] gives id 5 and the fixed-point value 30.
 */
#include "combat/HitEffect.h"

namespace HotFix_Common {

HitEffect::HitEffect(const Json& cell, TableWhere where) {
  const Json a = JsonCells::NestedArray(cell, where);
  m_id = JsonCells::IntAt(a, 0, where);
  m_value = Fix64(JsonCells::IntAt(a, 1, where));
}

HitEffect::HitEffect(std::string_view text) : HitEffect(Json(std::string(text)), TableWhere{}) {}

}  // namespace HotFix_Common
