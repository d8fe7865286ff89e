/*
 * Turns the relation table's JSON into records keyed by relation id, passing the position of each
 * row along so that errors can name it.
 */
#include "ai/AICardRelation.h"

#include "ai/AITableCells.h"

namespace HotFix_Common {

AICardRelation::AICardRelation(int relationId, const Json& rows, const TableWhere& where) : m_nId(relationId) {
  JsonCells::Array(rows, where);
  // The list is filled completely here and the table shares the record as const, so pointers to
  // its rows are not upset by later growth.
  CardRelationList.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TableWhere w = where.at(i);
    JsonCells::Array(rows[i], w);
    AICardRelation_Card& row = CardRelationList.emplace_back();
    row.CardId = AITableCells::IntAt(rows[i], 0, w);
    row.RelationCardId = AITableCells::IntAt(rows[i], 1, w);
    row.distance = AITableCells::IntAt(rows[i], 2, w);
    row.position = AITableCells::IntAt(rows[i], 3, w);
  }
}

std::map<int, AICardRelationPtr> ParseCardRelationTable(const Json& table, const TableWhere& file) {
  if (!table.is_object()) throw TableError(file, "expected an object, found " + JsonCells::KindName(table));
  std::map<int, AICardRelationPtr> relations;
  for (const auto& [key, rows] : table.items()) {
    const TableWhere where = file.at(key);
    const int id = AITableCells::Key(key, where);
    // Should two keys read as the same id, the later one walked replaces the earlier record.
    relations.insert_or_assign(id, std::make_shared<const AICardRelation>(id, rows, where));
  }
  return relations;
}

}  // namespace HotFix_Common
