/*
 * Reads one row of the rule table into a card-selection rule, cell by cell in fixed column order.
 * The row's id is taken early and added to the location passed to the later reads. Conditions and
 * id lists may be nested arrays, whose elements are each read with a location of their own.
 */
#include "ai/AISelectCard.h"

#include "ai/AITableCells.h"

namespace HotFix_Common {
namespace {

// A list of card ids, each element an integer or its text.
std::vector<int> idList(const Json& row, std::size_t column, const TableWhere& where, bool skipZeros) {
  const TableWhere w = where.at(column);
  const Json list = AITableCells::ListAt(row, column, where);
  std::vector<int> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int id = AITableCells::Int(list[i], w.at(i));
    if (skipZeros && id == 0) continue;
    ids.push_back(id);
  }
  return ids;
}

}  // namespace

AISelectCard::AISelectCard(const Json& row, TableWhere where) {
  using C = AITableCells;
  JsonCells::Array(row, where);
  AI = C::IntAt(row, 0, where);
  Id = C::IntAt(row, 1, where);
  where = where.withId(Id);

  const TableWhere cw = where.at(2);
  const Json conditions = C::ListAt(row, 2, where);
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    TableWhere w = cw.at(i);
    // A condition may itself be given as text.
    const Json cells = C::List(conditions[i], w);
    aISelectConditions.emplace_back(cells, w);
  }
  CardCatalog = C::IntAt(row, 3, where);
  CardSort = C::IntAt(row, 4, where);
  // Zeros are dropped here, so [0, 12, 0] gives [12] and [0] gives an empty list, which allows any
  // card.
  CardIds = idList(row, 5, where, true);
  Orders = idList(row, 6, where, false);
  Position = C::IntAt(row, 7, where);
  ChangeCard = C::IntAt(row, 8, where);
  Energy = C::IntAt(row, 9, where);
  raceType = static_cast<RaceType>(C::IntAt(row, 10, where));
  Desc = JsonCells::TextAt(row, 11, where);
}

}  // namespace HotFix_Common
