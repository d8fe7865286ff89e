/*
 * Reads one condition from its array: ten fixed cells, then effect pairs to the end. It then
 * builds the cache key once, so later lookups only append the finished string to the side's name.
 */
#include "ai/AISelectCondition.h"

#include "ai/AITableCells.h"

namespace HotFix_Common {

AISelectCondition::AISelectCondition(const Json& cells, const TableWhere& where) {
  using C = AITableCells;
  JsonCells::Array(cells, where);
  Type = static_cast<AIIncludeType>(C::IntAt(cells, 0, where));
  Side = static_cast<AISelectSide>(C::IntAt(cells, 1, where));
  aISelectRange = static_cast<AISelectRange>(C::IntAt(cells, 2, where));
  Catalog = C::IntAt(cells, 3, where);
  Sort = C::IntAt(cells, 4, where);
  OwnId = C::IntAt(cells, 5, where);
  NumberSign = static_cast<AISelectSign>(C::IntAt(cells, 6, where));
  Number = C::FixFromFloatAt(cells, 7, where);
  PointSign = static_cast<AISelectSign>(C::IntAt(cells, 8, where));
  Point = C::FixFromFloatAt(cells, 9, where);
  // The effect pairs follow; half a pair is a broken row, not "no effect".
  if ((cells.size() - 10) % 2 != 0)
    throw TableError(where.at(cells.size() - 1), "an effect sign without its effect id");
  for (std::size_t i = 10; i + 1 < cells.size(); i += 2)
    Effects.emplace_back(static_cast<AIEffectSign>(C::IntAt(cells, i, where)), C::IntAt(cells, i + 1, where));

  // Appended piece by piece: gcc 12 misreads "_" + string chains at -O3.
  const auto add = [this](const std::string& part) {
    // The separator keeps neighbouring numbers apart: Catalog 1 with Sort 12 gives _1_12, but 11
    // with 2 gives _11_2.
    m_strKey += '_';
    m_strKey += part;
  };
  add(EnumName(aISelectRange));
  add(std::to_string(Catalog));
  add(std::to_string(Sort));
  add(std::to_string(OwnId));
  // The bounds are part of the key but their signs are not, so conditions differing only in sign
  // share a count, which Check then judges separately.
  add(Number.ToString());
  add(Point.ToString());
  for (const AISelectEffect& e : Effects) {
    add(std::to_string(e.EffectId));
    add(EnumName(e.EffectSign));
  }
}

}  // namespace HotFix_Common
