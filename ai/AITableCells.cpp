/*
 * Checks the JSON kind of a cell and leaves parsing its text to JsonCells, except for object keys,
 * which are parsed here.
 */
#include "ai/AITableCells.h"

#include <charconv>
#include <cstdint>

namespace HotFix_Common {

int AITableCells::Int(const Json& cell, const TableWhere& where) {
  // A JSON float is refused even when it is whole, such as 3.0.
  if (cell.is_string() || cell.is_number_integer()) return JsonCells::IntFromText(cell, where);
  throw TableError(where, "expected an integer or its text, found " + JsonCells::KindName(cell));
}

Fix64 AITableCells::FixFromFloat(const Json& cell, const TableWhere& where) {
  return Fix64(JsonCells::FloatFromText(cell, where));
}

Json AITableCells::List(const Json& cell, TableWhere& where) {
  if (cell.is_array()) return cell;
  if (JsonCells::IsEmpty(cell)) return Json::array();
  return JsonCells::NestedArray(cell, where);
}

int AITableCells::Key(std::string_view key, const TableWhere& where) {
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12a";
  // "+5" fails too, while "007" reads as 7.
  if (key.empty() || ec != std::errc() || end != key.data() + key.size())
    throw TableError(where, "key \"" + std::string(key) + "\" is not a decimal integer");
  return v;
}

}  // namespace HotFix_Common
