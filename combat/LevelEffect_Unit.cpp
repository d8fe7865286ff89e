/*
 * Reads a unit bonus from a table cell, converting the distance ids as it goes.
 */
#include "combat/LevelEffect_Unit.h"

#include "battle/GameData.h"

namespace HotFix_Common {

LevelEffect_Unit::LevelEffect_Unit(const Json& cell, TableWhere where) {
  const Json a = JsonCells::NestedArray(cell, where);
  m_id = JsonCells::IntAt(a, 0, where);
  const int value = JsonCells::IntAt(a, 1, where);
  // The value becomes Fix64 before the division, so fractions survive: 5 with a ratio of 2 would
  // give 2.5.
  m_value = (m_id == 17 || m_id == 18) ? Fix64(value) / GameData::g_nDistanceRatio : Fix64(value);
}

LevelEffect_Unit::LevelEffect_Unit(std::string_view text) : LevelEffect_Unit(Json(std::string(text)), TableWhere{}) {}

}  // namespace HotFix_Common
