#pragma once
// The relation rules of one relation id ("Json/basic_ai_relation.json"): a
// computer card that, once placed, calls a partner card to follow it.

#include <map>
#include <memory>
#include <vector>

#include "ai/AICardRelation_Card.h"
#include "battle/defs/JsonCells.h"

namespace HotFix_Common {

class AICardRelation {
 public:
  AICardRelation(int relationId, const Json& rows, const TableWhere& where);

  int m_nId = 0;
  // In file order. Cards hold pointers to these rows; the rows live as long
  // as the table that holds this record.
  std::vector<AICardRelation_Card> CardRelationList;
};

using AICardRelationPtr = std::shared_ptr<const AICardRelation>;

// The whole table: relation id (decimal text) -> its rules.
std::map<int, AICardRelationPtr> ParseCardRelationTable(const Json& table, const TableWhere& file);

}  // namespace HotFix_Common
